#!/usr/bin/env bash
# Density pictures in colour from zarn-render, from the outside: grey on the
# log scale, asked for by name, is the default picture byte for byte; on the
# equalised scale every counted pixel shows the grey of its count's rank
# among the picture's distinct counts, worked out here from the counts
# (render_check.py reads the files); in viridis the most visited pixels
# show viridis's first entry, #440154, and no counted pixel stays grey.
set -u
render="$1"
here="$(dirname "$0")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run=(ax --size 160x120 --set axAStep=0.01 --set axNMax=300 --skip 50 --shade density --quiet)
"$render" "${run[@]}" --out "$work/default.png" >/dev/null || fail "the default density picture"
"$render" "${run[@]}" --colormap grey --scale log --out "$work/grey.png" >/dev/null || fail "grey, log"
cmp -s "$work/default.png" "$work/grey.png" || fail "grey on the log scale differs from the default picture"
"$render" "${run[@]}" --scale eq --counts "$work/eq.npy" --out "$work/eq.png" >/dev/null || fail "grey, eq"
"$render" "${run[@]}" --colormap viridis --counts "$work/v.npy" --out "$work/viridis.png" >/dev/null || fail "viridis"
for bad in "--colormap jet" "--colormap Viridis" "--scale linear" "--scale"; do
  # shellcheck disable=SC2086
  "$render" "${run[@]}" $bad --out "$work/bad.png" >/dev/null 2>&1
  [ $? = 2 ] || fail "status not 2 for $bad"
done

python3 - "$here" "$work" <<'PY' || fail "the colour pictures against their counts"
import bisect, sys
sys.path.insert(0, sys.argv[1])
from render_check import read_npy, read_png
work = sys.argv[2]
_, _, counts = read_npy(work + "/eq.npy")
_, _, eq = read_png(work + "/eq.png")
distinct = sorted({c for row in counts for c in row if c})
assert len(distinct) > 10, distinct
for r, row in enumerate(counts):
    for c, count in enumerate(row):
        if count:
            rank = bisect.bisect_right(distinct, count)
            level = int(255 * (1 - rank / len(distinct)) + 0.5)
            assert eq[r][c] == (level,) * 3, (r, c, count, eq[r][c], level)
_, _, counts = read_npy(work + "/v.npy")
_, _, viridis = read_png(work + "/viridis.png")
largest = max(map(max, counts))
for r, row in enumerate(counts):
    for c, count in enumerate(row):
        if count == largest:
            assert viridis[r][c] == (0x44, 0x01, 0x54), viridis[r][c]
        elif count:
            red, green, blue = viridis[r][c]
            assert not (red == green == blue), (r, c, viridis[r][c])
PY
[ "$failures" = 0 ] && echo "all density colour checks passed"
exit "$failures"
