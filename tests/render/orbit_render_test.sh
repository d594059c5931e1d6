#!/usr/bin/env bash
# zarn-render's pictures of one orbit from the outside: bad arguments end
# with status 2, each view writes a PNG of the asked size, and the
# histogram's bin counts (--counts) are exactly those of a straightforward
# loop in Python over the N-X graph's orbit, with the bins' own bounds.
set -u
render="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bad_calls=(
  "cobweb --out $work/x.png"
  "cobweb --size 64x48"
  "cobweb --size 64x48 --steps 9 --out $work/x.png"
  "series --size 64x48 --steps 10001 --out $work/x.png"
  "cobweb --size 64x48 --iterate 0 --out $work/x.png"
  "cobweb --size 64x48 --iterate 9 --out $work/x.png"
  "histogram --size 64x48 --bins 0 --out $work/x.png"
  "histogram --size 64x48 --bins 10001 --out $work/x.png"
  "histogram --size 64x48 --count-scale eq --out $work/x.png"
  "series --size 64x48 --counts $work/c.npy --out $work/x.png"
  "histogram --size 64x48 --set nxA=4.5 --out $work/x.png"
  "histogram --size 64x48 --set nxNMax=1e300 --out $work/x.png"
  "cobweb --size 64x48 --skip -1 --out $work/x.png"
  "cobweb --size 64x48 --frobnicate 1 --out $work/x.png"
  "cobweb --size 64x48 --out $work/x.png --help2"
  "cobweb --size 000001x1 --out $work/x.png"
  "cobweb --size 64x48 --out $work/x.gif"
  "series --size 64x48 --out $work/x"
  "histogram --size 64x48 --counts $work/./x.png --out $work/x.png --force"
  "histogram --size 64x48 --counts $work/sub/../x.png --out $work/x.png"
)
for call in "${bad_calls[@]}"; do
  # shellcheck disable=SC2086
  "$render" $call >/dev/null 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || fail "status $status, not 2, for: $call"
  [ -s "$work/err" ] || fail "no message for: $call"
done
[ -e "$work/x.png" ] && fail "a bad call wrote a picture"
"$render" histogram --size 64x48 --counts '' --out "$work/x.png" >/dev/null 2>"$work/err"
[ $? = 2 ] && grep -q -- '--counts needs a file name' "$work/err" || fail "an empty --counts was taken"
# The same file through a folder reached by a link.
mkdir "$work/real" && ln -s real "$work/alias"
"$render" histogram --size 64x48 --counts "$work/alias/h.png" --out "$work/real/h.png" >/dev/null 2>"$work/err"
[ $? = 2 ] && grep -q 'name the same file' "$work/err" || fail "one file by two names: $(head -1 "$work/err")"
[ -z "$(ls "$work/real")" ] || fail "one file by two names: something was written"

# The options every command shares are read by one parser: the orbit views
# refuse them with nx's words. Each row: the arguments after the command.
shared_cases=(
  "--size 000001x1 --out $work/x.png"
  "--size 64 --out $work/x.png"
  "--size 64x48 --out $work/x.png --bogus"
  "--size 64x48 --out $work/x.png --quiet --frobnicate"
  "--size 64x48 --set nxA=5 --out $work/x.png"
  "--size 64x48 --set nxFoo=1 --out $work/x.png"
  "--size 64x48 --set nxA --out $work/x.png"
  "--size 64x48 --skip -1 --out $work/x.png"
  "--size 64x48 --out"
  "--size 64x48 --out $work/x.tiff"
  "--size 64x48"
  "--out $work/x.png"
)
for row in "${shared_cases[@]}"; do
  # shellcheck disable=SC2086 # the rows are split into arguments on purpose
  "$render" nx $row >/dev/null 2>"$work/nx.err"
  nx_status=$?
  # shellcheck disable=SC2086
  "$render" cobweb $row >/dev/null 2>"$work/cobweb.err"
  cobweb_status=$?
  [ "$nx_status" = 2 ] && [ "$cobweb_status" = 2 ] || fail "'$row': nx $nx_status, cobweb $cobweb_status, not 2"
  [ "$(head -1 "$work/nx.err")" = "$(head -1 "$work/cobweb.err")" ] ||
    fail "'$row': nx said \"$(head -1 "$work/nx.err")\", cobweb \"$(head -1 "$work/cobweb.err")\""
done
"$render" cobweb --size 64x48 --help >"$work/out" 2>&1 && grep -q 'usage: zarn-render cobweb' "$work/out" ||
  fail "cobweb --help: $(head -1 "$work/out")"

# Each view writes the format --out's extension names. Each row: view,
# file name and the file's first bytes in hex.
format_cases=(
  "cobweb o.jpg ffd8ff"
  "series o.bmp 424d"
  "histogram o.ppm 5036"
  "cobweb o.PNG 89504e470d0a1a0a"
)
for row in "${format_cases[@]}"; do
  read -r view name magic <<<"$row"
  "$render" "$view" --size 64x48 --quiet --out "$work/$name" >/dev/null 2>"$work/err" ||
    fail "$view --out $name: $(cat "$work/err")"
  got=$(head -c $((${#magic} / 2)) "$work/$name" | od -An -tx1 | tr -d ' \n')
  [ "$got" = "$magic" ] || fail "$view --out $name starts with $got, not $magic"
done

png_size() {
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}
for view in cobweb series histogram; do
  "$render" "$view" --size 321x203 --set nxA=3.83 --steps 40 --iterate 3 --out "$work/$view.png" >"$work/out" 2>&1 \
    || fail "$view did not write its picture: $(cat "$work/out")"
  [ "$(png_size "$work/$view.png")" = 321x203 ] || fail "$view's picture is not 321x203"
done
# An existing picture is kept without --force.
"$render" cobweb --size 64x48 --out "$work/cobweb.png" >/dev/null 2>&1 && fail "an existing picture was replaced"
[ "$(png_size "$work/cobweb.png")" = 321x203 ] || fail "the existing picture changed"

# Each row: a, X[0], n max, K, bins.
cases=(
  "3.7 0.3 10000.5 100 200"
  "4 0.3 20000 0 7"
  "3.2 0.5 3000 10 10"
  "3.9 0.5 50 60 20"
)
for row in "${cases[@]}"; do
  read -r a x0 nmax skip bins <<<"$row"
  rm -f "$work/h.png" "$work/h.npy"
  "$render" histogram --size 200x150 --set nxA="$a" --set nxX0="$x0" --set nxNMax="$nmax" --skip "$skip" \
    --bins "$bins" --counts "$work/h.npy" --out "$work/h.png" >/dev/null 2>&1 || { fail "histogram $row"; continue; }
  python3 - "$work/h.npy" "$a" "$x0" "$nmax" "$skip" "$bins" <<'PY' || fail "histogram counts of $row"
import ast, struct, sys
path, a, x0, n_max, skip, bins = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
data = open(path, "rb").read()
assert data[:8] == b"\x93NUMPY\x01\x00"
(length,) = struct.unpack("<H", data[8:10])
header = ast.literal_eval(data[10:10 + length].decode())
assert header["descr"] == "<u8" and header["shape"] == (1, bins), header
counts = list(struct.unpack("<%dQ" % bins, data[10 + length:]))
expected = [0] * bins
x, n, index = x0, 0.0, 0
while n < n_max:
    if index >= skip:
        if x == 1.0:
            expected[bins - 1] += 1
        else:
            for i in range(bins):
                if i / bins <= x < (i + 1) / bins:
                    expected[i] += 1
                    break
    x = ((1.0 - x) * a) * x
    n += 1.0
    index += 1
assert counts == expected, (counts, expected)
PY
done

[ "$failures" = 0 ] && echo "all orbit render checks passed"
exit "$failures"
