#!/usr/bin/env bash
# zarn-render from the outside: bad arguments end with status 2 and a message,
# a good run writes a PNG of the asked size and reports its points, an
# existing file is kept unless --force is given.
set -u
render="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each row: the arguments of one bad call.
bad_calls=(
  "nx --size 64x48 --set nxFoo=1 --out $work/x.png"
  "nx --size 64x48 --set nxA=abc --out $work/x.png"
  "nx --size 64x48 --set nxA= --out $work/x.png"
  "nx --size 64x48 --set nxA=inf --out $work/x.png"
  "nx --size 64x48 --set nxA=nan --out $work/x.png"
  "nx --size 64x48 --set nxA=1e400 --out $work/x.png"
  "nx --size 64x48 --set nxA=0x10 --out $work/x.png"
  "nx --size 64x48 --set nxA=3.9x --out $work/x.png"
  "nx --size 64x48 --set nxA --out $work/x.png"
  "nx --size 0x48 --out $work/x.png"
  "nx --size 64x0 --out $work/x.png"
  "nx --size 64 --out $work/x.png"
  "nx --size 64x --out $work/x.png"
  "nx --size -64x48 --out $work/x.png"
  "nx --size 64x48"
  "nx --size 64x48 --out"
  "xy --size 64x48 --out $work/x.png"
  "--size 64x48 --out $work/x.png"
  "nx ax --size 64x48 --out $work/x.png"
  "nx --out $work/x.png"
  "nx --size 64x48 --out $work/x.png --frobnicate"
  # Runs that would never end by themselves: a script must not hang.
  "ax --size 64x48 --set axAStep=0 --out $work/x.png"
  "ax --size 64x48 --set axAStep=-0.001 --out $work/x.png"
  "ax --size 64x48 --set axAStep=1e-300 --out $work/x.png"
  "ax --size 64x48 --set axNMax=1e16 --out $work/x.png"
  "nx --size 64x48 --set nxNMax=1e16 --out $work/x.png"
)
for call in "${bad_calls[@]}"; do
  # shellcheck disable=SC2086 # the rows are split into arguments on purpose
  "$render" $call >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$call' exited $status, not 2"
  grep -q '^zarn-render: ' "$work/err" || fail "'$call' gave no message on stderr"
  [ ! -e "$work/x.png" ] || fail "'$call' wrote a file"
done

png_size() { # width x height from the PNG header
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}

# Exactly the size asked for, down to a single pixel and up to the longest side.
for size in 1x1 1x16384 120x100; do
  rm -f "$work/size.png"
  "$render" ax --size "$size" --set axNMax=10 --out "$work/size.png" >"$work/out" 2>"$work/err" \
    || fail "--size $size exited $?: $(cat "$work/err")"
  [ "$(png_size "$work/size.png")" = "$size" ] || fail "--size $size wrote $(png_size "$work/size.png")"
done

# N-X with n max 100: exactly 100 points.
"$render" nx --size 200x150 --set nxNMax=100 --out "$work/nx.png" >"$work/out" 2>"$work/err" \
  || fail "nx run exited $?: $(cat "$work/err")"
grep -qx 'points: 100' "$work/out" || fail "nx points: $(cat "$work/out")"
grep -Eq '^elapsed: [0-9]+\.[0-9]{3} ms$' "$work/out" || fail "nx elapsed: $(cat "$work/out")"
[ "$(png_size "$work/nx.png")" = "200x150" ] || fail "nx.png is $(png_size "$work/nx.png")"

# a-X over 3.5 .. 3.52 in steps of 0.001 (21 values of a, the sum staying
# below 3.52) with 10 points each.
"$render" ax --size 320x240 --set axAMin=3.5 --set axAMax=3.52 --set axAStep=0.001 --set axNMax=10 \
  --out "$work/ax.png" >"$work/out" 2>"$work/err" || fail "ax run exited $?: $(cat "$work/err")"
grep -qx 'points: 210' "$work/out" || fail "ax points: $(cat "$work/out")"
[ "$(png_size "$work/ax.png")" = "320x240" ] || fail "ax.png is $(png_size "$work/ax.png")"

# An existing file is kept without --force and replaced with it.
cp "$work/nx.png" "$work/kept.png"
"$render" ax --size 320x240 --out "$work/nx.png" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "writing over an existing file exited $status, not 1"
grep -q 'exists' "$work/err" || fail "no message about the existing file: $(cat "$work/err")"
cmp -s "$work/nx.png" "$work/kept.png" || fail "the existing file was changed"
"$render" ax --size 320x240 --set axNMax=10 --out "$work/nx.png" --force >"$work/out" 2>"$work/err" \
  || fail "--force exited $?: $(cat "$work/err")"
[ "$(png_size "$work/nx.png")" = "320x240" ] || fail "--force did not replace the file"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all zarn-render checks passed"
