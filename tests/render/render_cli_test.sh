#!/usr/bin/env bash
# zarn-render from the outside: bad arguments end with status 2 and a message
# (a --set value with the window's dialog's own), a good run writes a PNG of
# the asked size and reports its points, --out's extension names the format,
# an existing file is kept unless --force is given, only regular files are
# written, all of them or none; progress shows on a terminal; the counts, the density
# picture and the Lyapunov table agree with straightforward loops in Python
# (render_check.py).
set -u
render="$1"
check="$(dirname "$0")/render_check.py"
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
  # Iterates left out: plain digits from 0 to 10^9.
  "ax --size 64x48 --skip -1 --out $work/x.png"
  "ax --size 64x48 --skip +5 --out $work/x.png"
  "ax --size 64x48 --skip 1e3 --out $work/x.png"
  "ax --size 64x48 --skip 2.5 --out $work/x.png"
  "ax --size 64x48 --skip 0x10 --out $work/x.png"
  "ax --size 64x48 --skip 1000000001 --out $work/x.png"
  "ax --size 64x48 --skip 99999999999 --out $work/x.png"
  "ax --size 64x48 --skip ten --out $work/x.png"
  "ax --size 64x48 --out $work/x.png --skip"
  "ax --size 64x48 --shade dots --out $work/x.png"
  "ax --size 64x48 --shade Density --out $work/x.png"
  "ax --size 64x48 --out $work/x.png --shade"
  # The exponent belongs to the a-X graph.
  "nx --size 64x48 --lyapunov --out $work/x.png"
  "nx --size 64x48 --lyapunov-csv $work/x.csv --out $work/x.png"
  "ax --size 64x48 --out $work/x.png --lyapunov-csv"
  "ax --size 64x48 --out $work/x.png --counts"
  # Each file is written whole on its own: no name twice.
  "ax --size 64x48 --out $work/x.png --counts $work/x.png"
  "ax --size 64x48 --out $work/x.png --lyapunov-csv $work/./x.png"
  "ax --size 64x48 --out $work/x.png --counts $work/x.npy --lyapunov-csv $work/x.npy"
  "ax --size 64x48 --out $work/x.png --periods $work/sub/../x.png"
  # Tables whose rows grow with the a values are bounded (and told apart
  # below by their message).
  "ax --size 64x48 --set axAMin=0 --set axAMax=4 --set axAStep=1e-9 --set axNMax=1 --lyapunov-csv $work/x.csv --out $work/x.png"
  "ax --size 64x48 --set axAMin=3.5 --set axAMax=3.6 --set axAStep=1e-20 --periods $work/x.csv --out $work/x.png"
)
for call in "${bad_calls[@]}"; do
  # shellcheck disable=SC2086 # the rows are split into arguments on purpose
  "$render" $call >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$call' exited $status, not 2"
  grep -q '^zarn-render: ' "$work/err" || fail "'$call' gave no message on stderr"
  for file in x.png x.csv x.npy; do
    [ ! -e "$work/$file" ] || fail "'$call' wrote $file"
  done
done

# A table that would have more rows than 10^8 is refused before the run,
# with its number of rows and the limit; the picture alone is not bounded so.
# Each row: the table's option|the a range and step|the words of the refusal.
limit_cases=(
  "--lyapunov-csv|axAMin=0 axAMax=4 axAStep=1e-9|--lyapunov-csv would have 4000000000 rows"
  "--periods|axAMin=0 axAMax=4 axAStep=1e-9|--periods would have 4000000000 rows"
  "--periods|axAMin=0 axAMax=4 axAStep=3.9999999e-8|--periods would have 100000003 rows"
  "--lyapunov-csv|axAMin=3.5 axAMax=3.6 axAStep=1e-20|--lyapunov-csv would have 1e+19 rows"
  "--lyapunov-csv|axAMin=3.50000000000000000000000000001 axAMax=3.9 axAStep=1e-28|would have 4e+27 rows"
)
for row in "${limit_cases[@]}"; do
  IFS='|' read -r option fields words <<<"$row"
  sets=()
  for field in $fields; do sets+=(--set "$field"); done
  "$render" ax --size 64x48 "${sets[@]}" --set axNMax=1 "$option" "$work/limit.csv" --out "$work/limit.png" \
    >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$row' exited $status, not 2"
  grep -qF -- "$words" "$work/err" || fail "'$row' did not say \"$words\": $(head -1 "$work/err")"
  grep -qF "more than the 100000000 a table may have" "$work/err" || fail "'$row' did not give the limit"
  [ ! -e "$work/limit.csv" ] && [ ! -e "$work/limit.png" ] || fail "'$row' wrote a file"
done
# Just below the limit a table is made, its rows going to the file as the run
# reports them (the run is stopped here: it would take a minute).
"$render" ax --size 64x48 --set axAMin=0 --set axAMax=4 --set axAStep=4.0000001e-8 --set axNMax=1 \
  --periods "$work/limit.csv" --out "$work/limit.png" >/dev/null 2>"$work/err" &
limit_pid=$!
sleep 1
kill "$limit_pid" 2>/dev/null || fail "a table just below 10^8 rows was refused: $(cat "$work/err")"
wait "$limit_pid"
[ ! -e "$work/limit.csv" ] && [ -z "$(find "$work" -maxdepth 1 -name '.zarn-save-*')" ] ||
  fail "a stopped table left a file behind"

# Outputs that are one file by another name are refused before the run,
# whatever the names: a folder reached through a link, a hard link, "./".
# Each row: the set-up in an empty folder|--out|the other option and name.
mkdir -p "$work/same"
same_cases=(
  "mkdir real && ln -s real alias|real/o.png|--counts alias/o.png"
  "mkdir real && ln -s real alias|alias/o.png|--lyapunov-csv real/./o.png"
  "touch o.png && ln o.png hard.csv|o.png|--periods hard.csv"
  "mkdir real|real/../o.png|--counts ./o.png"
)
for row in "${same_cases[@]}"; do
  IFS='|' read -r setup out other <<<"$row"
  rm -rf "$work/same" && mkdir "$work/same"
  (cd "$work/same" && eval "$setup")
  before=$(cd "$work/same" && find . | sort)
  # shellcheck disable=SC2086 # the option and its name are two arguments
  (cd "$work/same" && "$render" ax --size 64x48 --set axNMax=10 --out "$out" $other --force) >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "same file '$row' exited $status, not 2"
  grep -q 'name the same file' "$work/err" || fail "same file '$row': $(head -1 "$work/err")"
  [ "$(cd "$work/same" && find . | sort)" = "$before" ] || fail "same file '$row' wrote a file"
done

# Ranges that hold no orbit run empty: an a max below the a min, in doubles
# or by digits beyond them, and n max at 0 or below. The tables then have
# their header and no row. Each row: the fields set.
empty_cases=(
  "axAMin=3.95000000000000000000000001"
  "axAMax=1.00164853152134814"
  "axAMin=3.95"
  "axAMin=3.9 axAMax=3.9"
  "axAMin=3.50000000000000000000000000002 axAMax=3.50000000000000000000000000001 axAStep=1e-30"
  "axNMax=0"
  "axNMax=-5"
)
for row in "${empty_cases[@]}"; do
  sets=()
  for field in $row; do sets+=(--set "$field"); done
  rm -f "$work"/empty-run.*
  "$render" ax --size 160x100 "${sets[@]}" --lyapunov-csv "$work/empty-run.l.csv" --periods "$work/empty-run.p.csv" \
    --out "$work/empty-run.png" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "empty range '$row' exited $status: $(tail -1 "$work/err")"
  grep -qx 'points: 0' "$work/out" || fail "empty range '$row': $(head -1 "$work/out")"
  [ "$(cat "$work/empty-run.l.csv" 2>&1)" = "a,lambda" ] || fail "empty range '$row': λ table $(head -2 "$work/empty-run.l.csv")"
  [ "$(cat "$work/empty-run.p.csv" 2>&1)" = "a,period" ] || fail "empty range '$row': period table $(head -2 "$work/empty-run.p.csv")"
done

# SIGTERM or SIGINT during a run takes its temporary files with it: the
# tables' rows already written, the outputs not yet named.
python3 - "$render" "$work/signal" <<'PY' || fail "a signal left files behind"
import glob, os, signal, subprocess, sys, time
render, work = sys.argv[1], sys.argv[2]
bad = 0
for sig in (signal.SIGTERM, signal.SIGINT):
    folder = os.path.join(work, sig.name)
    os.makedirs(folder)
    call = [render, "ax", "--size", "200x100", "--set", "axAMin=0", "--set", "axAMax=4", "--set", "axAStep=1e-7",
            "--set", "axNMax=1", "--lyapunov-csv", folder + "/l.csv", "--periods", folder + "/p.csv",
            "--out", folder + "/o.png", "--quiet"]
    proc = subprocess.Popen(call, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 30
    grew = False
    while time.time() < deadline and proc.poll() is None:
        if any(os.path.getsize(f) > 100000 for f in glob.glob(folder + "/.zarn-save-*")):
            grew = True
            break
        time.sleep(0.02)
    if not grew:
        print("FAIL: %s: no table grew in a temporary file" % sig.name)
        bad += 1
    proc.send_signal(sig)
    status = proc.wait(60)
    if status != -sig:
        print("FAIL: %s: ended with %s, not by the signal" % (sig.name, status))
        bad += 1
    left = os.listdir(folder)
    if left:
        print("FAIL: %s left %s" % (sig.name, left))
        bad += 1
sys.exit(bad)
PY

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

# Leaving out transients, density shading, the counts and the exponents, on a
# small canvas whose every count the Python loop redoes. Each row: graph,
# size, iterates left out, and every parameter the loop needs.
count_cases=(
  "ax 160x120 10 axAMin=3.4 axAMax=3.7 axAStep=0.0025 axNMax=60 axX0=0.5 axDispXMin=0.2 axDispXMax=0.95"
  "ax 97x61 0 axAMin=2.9 axAMax=4 axAStep=0.01 axNMax=20.5 axX0=0.3 axDispXMin=0 axDispXMax=1"
  "nx 150x90 7 nxA=3.7 nxNMax=300 nxX0=0.2 nxDispXMin=0 nxDispXMax=1"
  # Over a million points: helper threads share the columns.
  "ax 400x300 5 axAMin=2 axAMax=4 axAStep=0.001 axNMax=600 axX0=0.5 axDispXMin=0 axDispXMax=1"
)
for case in "${count_cases[@]}"; do
  read -r kind size skip fields <<<"$case"
  sets=()
  for field in $fields; do sets+=(--set "$field"); done
  rm -f "$work"/case.*
  "$render" "$kind" --size "$size" "${sets[@]}" --skip "$skip" --shade density --counts "$work/case.npy" \
    --print-geometry --out "$work/case.density.png" >"$work/case.out" 2>"$work/err" \
    || fail "density '$case' exited $?: $(cat "$work/err")"
  # shellcheck disable=SC2086 # the fields are split into arguments on purpose
  python3 "$check" counts "$kind" "$size" "$skip" "$work/case.out" "$work/case.npy" $fields \
    || fail "counts of '$case'"
  "$render" "$kind" --size "$size" "${sets[@]}" --skip "$skip" --out "$work/case.points.png" >/dev/null 2>"$work/err" \
    || fail "points '$case' exited $?: $(cat "$work/err")"
  python3 "$check" density "$work/case.density.png" "$work/case.points.png" "$work/case.npy" \
    || fail "density picture of '$case'"
  # A points picture painted from its counts is the points picture itself.
  "$render" "$kind" --size "$size" "${sets[@]}" --skip "$skip" --counts "$work/case.points.npy" \
    --out "$work/case.counted.png" >/dev/null 2>"$work/err" || fail "counted '$case' exited $?: $(cat "$work/err")"
  cmp -s "$work/case.points.png" "$work/case.counted.png" || fail "'$case': --counts changed the points picture"
  cmp -s "$work/case.npy" "$work/case.points.npy" || fail "'$case': the counts depend on the shading"
done

# The points printed: orbits times the points each plots after the skip.
"$render" ax --size 320x240 --set axAMin=3.5 --set axAMax=3.52 --set axAStep=0.001 --set axNMax=10 --skip 4 \
  --out "$work/skip4.png" >"$work/out" 2>"$work/err" || fail "skip 4 exited $?: $(cat "$work/err")"
grep -qx 'points: 126' "$work/out" || fail "skip 4 points: $(cat "$work/out")"

# Leaving out every point leaves the axes alone: the picture of n max 0.
small_ax=(--size 200x150 --set axAMin=3.5 --set axAMax=3.9 --set axAStep=0.002)
"$render" ax "${small_ax[@]}" --set axNMax=0 --out "$work/empty.png" >/dev/null 2>"$work/err" \
  || fail "n max 0 exited $?: $(cat "$work/err")"
for shade in points density; do
  "$render" ax "${small_ax[@]}" --set axNMax=30 --skip 31 --shade "$shade" --out "$work/skipall.$shade.png" \
    >"$work/out" 2>"$work/err" || fail "skip 31 ($shade) exited $?: $(cat "$work/err")"
  cmp -s "$work/empty.png" "$work/skipall.$shade.png" || fail "skip beyond n max ($shade) drew more than the axes"
  grep -qx 'points: 0' "$work/out" || fail "skip beyond n max ($shade) points: $(cat "$work/out")"
done

# The exponent: the table has every orbit's a and exponent, the curve only
# comes with --lyapunov, in red, and the table alone changes no pixel.
lyap_fields="axAMin=2.9 axAMax=4 axAStep=0.005 axNMax=200 axX0=0.5 axDispXMin=0 axDispXMax=1"
lyap_sets=()
for field in $lyap_fields; do lyap_sets+=(--set "$field"); done
"$render" ax --size 240x160 "${lyap_sets[@]}" --skip 20 --out "$work/plain.png" >/dev/null 2>"$work/err" \
  || fail "plain exited $?: $(cat "$work/err")"
"$render" ax --size 240x160 "${lyap_sets[@]}" --skip 20 --lyapunov-csv "$work/table.csv" --out "$work/table.png" \
  >/dev/null 2>"$work/err" || fail "--lyapunov-csv exited $?: $(cat "$work/err")"
cmp -s "$work/plain.png" "$work/table.png" || fail "--lyapunov-csv alone changed the picture"
# shellcheck disable=SC2086 # the fields are split into arguments on purpose
python3 "$check" csv "$work/table.csv" 20 $lyap_fields || fail "the table of the exponents"
"$render" ax --size 240x160 "${lyap_sets[@]}" --skip 20 --lyapunov --out "$work/curve.png" >/dev/null 2>"$work/err" \
  || fail "--lyapunov exited $?: $(cat "$work/err")"
cmp -s "$work/plain.png" "$work/curve.png" && fail "--lyapunov drew nothing"
[ "$(python3 "$check" red "$work/plain.png")" = 0 ] || fail "the plain picture has red pixels"
[ "$(python3 "$check" red "$work/curve.png")" -gt 0 ] || fail "the --lyapunov picture has no red pixels"
# No plotted iterate: no exponent.
"$render" ax --size 240x160 "${lyap_sets[@]}" --skip 500 --lyapunov-csv "$work/none.csv" --out "$work/none.png" \
  >/dev/null 2>"$work/err" || fail "--skip 500 --lyapunov-csv exited $?: $(cat "$work/err")"
# shellcheck disable=SC2086 # the fields are split into arguments on purpose
python3 "$check" csv "$work/none.csv" 500 $lyap_fields || fail "the table without iterates"
[ "$(cut -d, -f2 "$work/none.csv" | sort -u | tr '\n' ' ')" = "lambda nan " ] || fail "skip 500 gave exponents"
# Over a million points: helper threads report their orbits in no set order,
# and the table still lists them in the order of a. The first orbit, a = 2
# from x = 1/2, stays on 1/2: its exponent is -inf.
big_fields="axAMin=2 axAMax=4 axAStep=0.001 axNMax=600 axX0=0.5 axDispXMin=0 axDispXMax=1"
big_sets=()
for field in $big_fields; do big_sets+=(--set "$field"); done
"$render" ax --size 400x300 "${big_sets[@]}" --lyapunov-csv "$work/big.csv" --out "$work/big.png" \
  >/dev/null 2>"$work/err" || fail "a large --lyapunov-csv exited $?: $(cat "$work/err")"
# shellcheck disable=SC2086 # the fields are split into arguments on purpose
python3 "$check" csv "$work/big.csv" 0 $big_fields || fail "the table of a large run"
[ "$(sed -n 2p "$work/big.csv")" = "2,-inf" ] || fail "a = 2 from 1/2: $(sed -n 2p "$work/big.csv")"

# Every file follows --out's rule: an existing one stops the run before it
# writes anything; a file that cannot be written takes back those written.
rm -f "$work"/rule.*
touch "$work/rule.npy"
"$render" ax --size 64x48 --set axNMax=10 --counts "$work/rule.npy" --out "$work/rule.png" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "an existing counts file: exit $status, not 1"
[ ! -e "$work/rule.png" ] || fail "an existing counts file: the picture was written"
[ ! -s "$work/rule.npy" ] || fail "an existing counts file was changed"
"$render" ax --size 64x48 --set axNMax=10 --lyapunov-csv "$work/no/such/folder.csv" --counts "$work/rule.2.npy" \
  --out "$work/rule.png" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "an unwritable table: exit $status, not 1"
if [ -e "$work/rule.png" ] || [ -e "$work/rule.2.npy" ]; then fail "an unwritable table left other files behind"; fi
"$render" ax --size 64x48 --set axNMax=10 --counts "$work/rule.npy" --out "$work/rule.png" --force \
  >/dev/null 2>"$work/err" || fail "--force with counts exited $?: $(cat "$work/err")"
[ -s "$work/rule.npy" ] || fail "--force did not replace the counts file"
leftovers="$(find "$work" -maxdepth 1 -name '.zarn-save-*' | wc -l)"
[ "$leftovers" -eq 0 ] || fail "$leftovers temporary file(s) left behind"

# --set takes what the window's dialog takes, within its bounds, and refuses
# the rest with the dialog's own message. Each row: assignment|message ("" when
# the value is taken).
set_cases=(
  "nxA=5|0 から 4 までの数値を入力してください。"
  "axAMin=5|0 から 4 までの数値を入力してください。"
  "axAMax=-0.5|0 から 4 までの数値を入力してください。"
  "axDispXMax=1.5|0 から 1 までの数値を入力してください。"
  "nxX0=-1e-9|0 から 1 までの数値を入力してください。"
  "axAStep=100001|0 から 100000 までの数値を入力してください。"
  "nxA=abc|数値を入力してください。"
  "nxA=+0|数値を入力してください。"
  "nxA=-0|数値を入力してください。"
  "nxA=1,5|数値を入力してください。"
  "nxA=1e400|数値を入力してください。"
  "nxA=|数値を入力してください。"
  "nxA=4|"
  "nxA=0|"
  "nxA=0.0|"
  "nxA= 3.9 |"
  "nxX0=1|"
  "nxNMax=1e6|"
  # More than 17 digits are kept, and held whole against the bounds.
  "axAMin=4.0000000000000000000000000001|0 から 4 までの数値を入力してください。"
  "nxX0=-0.000000000000000000000000000001|0 から 1 までの数値を入力してください。"
  "nxA=+0.00000000000000000000000000000|数値を入力してください。"
  "axAMin=3.50000000000000000000000000001|"
  "nxA=3.99999999999999999999999999999|"
)
for row in "${set_cases[@]}"; do
  assignment=${row%%|*}
  message=${row#*|}
  rm -f "$work/set.png"
  "$render" nx --size 64x48 --set "$assignment" --set nxNMax=100 --out "$work/set.png" >"$work/out" 2>"$work/err"
  status=$?
  if [ -z "$message" ]; then
    [ "$status" -eq 0 ] || fail "--set '$assignment' exited $status: $(cat "$work/err")"
  else
    [ "$status" -eq 2 ] || fail "--set '$assignment' exited $status, not 2"
    grep -qF "$message" "$work/err" || fail "--set '$assignment' did not say \"$message\": $(head -1 "$work/err")"
    [ ! -e "$work/set.png" ] || fail "--set '$assignment' wrote a picture"
  fi
done

# A 30-digit a min reaches the run whole: the plot's left origin prints as
# typed, beside the double bottom origin's 17-digit text.
"$render" ax --size 64x48 --set axAMin=3.50000000000000000000000000001 \
  --set axAMax=3.50000000000000000000000000101 --set axAStep=0.00000000000000000000000000001 --set axNMax=10 \
  --print-geometry --out "$work/deep.png" >"$work/out" 2>"$work/err" \
  || fail "a deep a range exited $?: $(cat "$work/err")"
grep -q ' originX=3.50000000000000000000000000001 originY=0$' "$work/out" \
  || fail "the deep a min did not reach the run: $(grep geometry "$work/out")"

# A deep a range's tables have a row for every orbit the run makes in
# double-double: a = a min + k * 1e-28 below a min + 9.5e-28 is ten orbits,
# which doubles would take for one a repeated for ever.
"$render" ax --size 64x48 --set axAMin=3.50000000000000000000000000001 \
  --set axAMax=3.500000000000000000000000000951 --set axAStep=1e-28 --set axNMax=10 \
  --periods "$work/deep-periods.csv" --lyapunov-csv "$work/deep-lambda.csv" --out "$work/deep-rows.png" \
  >"$work/out" 2>"$work/err" || fail "a deep a range with tables exited $?: $(cat "$work/err")"
for table in deep-periods deep-lambda; do
  rows=$(tail -n +2 "$work/$table.csv" | cut -d, -f1)
  [ "$(printf '%s\n' "$rows" | wc -l)" = 10 ] && [ "$(printf '%s\n' "$rows" | sort -u | wc -l)" = 10 ] \
    || fail "$table.csv has not ten distinct deep a values: $(cat "$work/$table.csv")"
  [ "$(printf '%s\n' "$rows" | head -1)" = 3.50000000000000000000000000001 ] \
    || fail "$table.csv does not start at the deep a min: $(head -2 "$work/$table.csv")"
done

# --out writes the format its extension names, where Qt can write it, and
# refuses other names. Each row: file name|the file's first bytes in hex
# ("" for a refusal; "webp" is checked apart, as its writer may be missing).
format_cases=(
  "f.png|89504e470d0a1a0a"
  "f.PNG|89504e470d0a1a0a"
  "f.jpg|ffd8ff"
  "f.jpeg|ffd8ff"
  "f.bmp|424d"
  "f.ppm|5036"
  "f.tiff|"
  "f.gif|"
  "f.txt|"
  "f|"
  "f.png.bak|"
)
for row in "${format_cases[@]}"; do
  name=${row%%|*}
  magic=${row#*|}
  rm -f "$work/$name"
  "$render" ax --size 64x48 --set axNMax=10 --out "$work/$name" >"$work/out" 2>"$work/err"
  status=$?
  if [ -n "$magic" ]; then
    [ "$status" -eq 0 ] || fail "--out $name exited $status: $(cat "$work/err")"
    got=$(head -c $((${#magic} / 2)) "$work/$name" | od -An -tx1 | tr -d ' \n')
    [ "$got" = "$magic" ] || fail "--out $name starts with $got, not $magic"
  else
    [ "$status" -eq 2 ] || fail "--out $name exited $status, not 2"
    grep -q 'png, jpg' "$work/err" || fail "--out $name: no list of the formats: $(head -1 "$work/err")"
    [ ! -e "$work/$name" ] || fail "--out $name wrote a file"
  fi
done
"$render" ax --size 64x48 --set axNMax=10 --out "$work/f.webp" >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -eq 0 ]; then
  [ "$(head -c 4 "$work/f.webp")" = RIFF ] || fail "--out f.webp wrote no WebP file"
else
  [ "$status" -eq 2 ] && grep -q 'extension names no picture format' "$work/err" ||
    fail "--out f.webp exited $status: $(cat "$work/err")"
  [ ! -e "$work/f.webp" ] || fail "a refused --out f.webp wrote a file"
fi

# --help: every option, and every field with its default and bounds.
"$render" --help >"$work/help" 2>"$work/err" || fail "--help exited $?"
for option in --size --set --skip --shade --lyapunov --lyapunov-csv --counts --print-geometry --out --force \
  --quiet --help; do
  grep -q -- "^  $option\b" "$work/help" || fail "--help does not list $option"
done
grep -q '100000000 rows' "$work/help" || fail "--help does not say the tables' limit"
help_fields=(
  "nxDispXMin default 0 0 to 1" "nxDispXMax default 1 0 to 1" "nxA default 3.9 0 to 4"
  "nxNMax default 10000 any" "nxX0 default 0.5 0 to 1" "axDispXMin default 0 0 to 1"
  "axDispXMax default 1 0 to 1" "axAMin default 3.5 0 to 4" "axAMax default 3.94 0 to 4"
  "axAStep default 0.001 0 to 100000" "axNMax default 1000 any" "axX0 default 0.5 0 to 1"
)
for row in "${help_fields[@]}"; do
  # shellcheck disable=SC2086 # the row's words are a pattern with blanks between
  pattern="^  $(echo $row | sed 's/ / +/g')"
  grep -Eq "$pattern" "$work/help" || fail "--help has no line \"$row\""
done

# Output targets: only regular files are ever written or replaced, all of a
# call's files or none. Each row: what stands at the name (made by the
# row's set-up), whether --force is given, and the words of the refusal.
same_bytes() { cmp -s "$1" "$2"; }
printf 'old picture\n' >"$work/old.bytes"
target_case() { # name setup force expect
  local name=$1 setup=$2 force=$3 expect=$4
  local dir="$work/targets/$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && eval "$setup") || { echo "skip: $name (set-up not possible here)"; return; }
  "$render" ax --size 64x48 --set axNMax=10 --out "$dir/out.png" $force >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "target $name: exit $status, not 1"
  grep -q "$expect" "$work/err" || fail "target $name: no \"$expect\" in: $(cat "$work/err")"
  [ -z "$(find "$dir" -name '.zarn-save-*')" ] || fail "target $name: temporary files left behind"
}
target_case fifo 'mkfifo out.png' --force 'is a FIFO'
target_case fifo-kept 'mkfifo out.png' '' 'is a FIFO'
[ -p "$work/targets/fifo/out.png" ] || fail "the FIFO was replaced"
if [ "$(id -u)" -eq 0 ]; then
  target_case device 'mknod out.png c 1 3' --force 'is a device'
  [ -c "$work/targets/device/out.png" ] || fail "the device node was replaced"
else
  echo "skip: device node (needs root)"
fi
target_case folder 'mkdir out.png' --force 'is a folder'
target_case symlink 'cp ../../old.bytes other.png && ln -s other.png out.png' --force 'is a symbolic link'
same_bytes "$work/targets/symlink/other.png" "$work/old.bytes" || fail "the file behind the link was changed"
[ -L "$work/targets/symlink/out.png" ] || fail "the symbolic link was replaced"
target_case dangling 'ln -s nowhere.png out.png' --force 'is a symbolic link'
[ ! -e "$work/targets/dangling/nowhere.png" ] || fail "a file was made through the dangling link"

# A later output that fails leaves every earlier one as it was: the old
# picture stays, the counts file in a missing folder gives the system's reason.
later=$work/targets/later
mkdir -p "$later"
cp "$work/old.bytes" "$later/out.png"
"$render" ax --size 64x48 --set axNMax=10 --out "$later/out.png" --counts "$later/missing/c.npy" --force \
  >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a counts file in a missing folder: exit $status, not 1"
grep -q 'could not write .*c.npy: No such file or directory' "$work/err" || fail "no reason given: $(cat "$work/err")"
same_bytes "$later/out.png" "$work/old.bytes" || fail "the old picture was replaced though the counts failed"
[ -z "$(find "$later" -name '.zarn-save-*')" ] || fail "temporary files left behind after a later failure"
# The same call with the folder there replaces both.
mkdir "$later/missing"
cp "$work/old.bytes" "$later/missing/c.npy"
"$render" ax --size 64x48 --set axNMax=10 --out "$later/out.png" --counts "$later/missing/c.npy" --force \
  >/dev/null 2>"$work/err" || fail "--force with both targets there exited $?: $(cat "$work/err")"
[ "$(png_size "$later/out.png")" = 64x48 ] || fail "--force did not replace the picture"
same_bytes "$later/missing/c.npy" "$work/old.bytes" && fail "--force did not replace the counts"

# A full file system: the counts do not fit in 64 KiB, so nothing is replaced.
full=$work/targets/full
mkdir -p "$full/small"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$full/small" 2>/dev/null; then
  cp "$work/old.bytes" "$full/out.png"
  cp "$work/old.bytes" "$full/small/c.npy"
  "$render" ax --size 400x300 --set axNMax=10 --out "$full/out.png" --counts "$full/small/c.npy" --force \
    >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "a full file system: exit $status, not 1"
  grep -q 'No space left on device' "$work/err" || fail "a full file system: $(cat "$work/err")"
  same_bytes "$full/out.png" "$work/old.bytes" || fail "a full file system: the old picture was replaced"
  same_bytes "$full/small/c.npy" "$work/old.bytes" || fail "a full file system: the old counts were changed"
  [ -z "$(find "$full" -name '.zarn-save-*')" ] || fail "a full file system: temporary files left behind"
  umount "$full/small"
else
  echo "skip: full file system (needs root and tmpfs)"
fi

# Progress: a bar with the fraction and the time left on a terminal once a
# run takes over a second; nothing with --quiet or into a pipe. A run of 1e15
# iterates is taken (up to 2^53) and stopped here after three seconds.
long_run=(nx --size 64x48 --set nxNMax=1e15 --out "$work/long.png")
if command -v script >/dev/null; then
  timeout 20 script -qec "$(printf '%q ' timeout 3 "$render" "${long_run[@]}")" /dev/null >"$work/tty" 2>&1
  grep -aEq '\[#*-*\] +[0-9]+\.[0-9] %  .* left' "$work/tty" || fail "no progress bar on a terminal: $(cat -v "$work/tty")"
  timeout 20 script -qec "$(printf '%q ' timeout 3 "$render" "${long_run[@]}" --quiet)" /dev/null >"$work/tty" 2>&1
  grep -aq 'left' "$work/tty" && fail "--quiet still showed progress"
else
  echo "skip: progress on a terminal (no script command)"
fi
timeout 3 "$render" "${long_run[@]}" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 124 ] || fail "a run of 1e15 iterates ended with $status within three seconds"
[ ! -s "$work/err" ] || fail "progress went into a pipe: $(cat -v "$work/err")"
[ ! -e "$work/long.png" ] || fail "a stopped run wrote its picture"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all zarn-render checks passed"
