#!/usr/bin/env bash
# Times two builds of zarn-render against each other, taking turns (old,
# new, old, new, ...), on the whole-run workloads of the benchmark table:
# B, D, E and Bdd (B as a deep run). Prints each build's median of its own
# "elapsed", the ratio new / old, and whether the two pictures are the same
# bytes. A machine's drift hits both builds alike when they take turns.
#
#   bench/compare_builds.sh OLD_ZARN_RENDER NEW_ZARN_RENDER [WORKLOAD...]
#   TURNS  turns of each build per workload (default 15)
#
# Build each commit's zarn-render in Release first, for example
#   BUILD_DIR=/tmp/old source bench/release_build.sh; build_release zarn-render
# in a checkout of the old commit.
set -euo pipefail
[ "$#" -ge 2 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
old=$1
new=$2
shift 2
workloads=("$@")
[ "${#workloads[@]}" -gt 0 ] || workloads=(B D E Bdd)
turns=${TURNS:-15}

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args_of() {
  local b="--set axAMax=4.0 --set axAStep=0.00031578947368421053 --set axNMax=20000"
  case $1 in
    B) echo "ax --size 4000x3000 --set axAMin=2.8 $b" ;;
    D) echo "ax --size 4000x3000 --set axAMin=2.8 --set axAMax=3.56 --set axAStep=0.0002 --set axNMax=200000" ;;
    E) echo "nx --size 1000x800 --set nxA=3.5 --set nxNMax=200000000" ;;
    Bdd) echo "ax --size 4000x3000 --set axAMin=2.80000000000000000001 $b" ;;
    *) echo "unknown workload $1 (B, D, E, Bdd)" >&2; exit 2 ;;
  esac
}

elapsed() {
  "$1" $2 --quiet --force --out "$3" | sed -n 's/^elapsed: \([0-9.]*\) ms$/\1/p'
}

median() {
  sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

for w in "${workloads[@]}"; do
  args=$(args_of "$w")
  : >"$work/old.txt"
  : >"$work/new.txt"
  for ((i = 0; i < turns; i++)); do
    elapsed "$old" "$args" "$work/old.bmp" >>"$work/old.txt"
    elapsed "$new" "$args" "$work/new.bmp" >>"$work/new.txt"
  done
  o=$(median <"$work/old.txt")
  n=$(median <"$work/new.txt")
  same=$(cmp -s "$work/old.bmp" "$work/new.bmp" && echo "same picture" || echo "PICTURES DIFFER")
  awk -v w="$w" -v o="$o" -v n="$n" -v s="$same" -v t="$turns" \
    'BEGIN {printf "%-4s old %9.2f ms  new %9.2f ms  new/old %.3f  %s  (medians of %d turns)\n", w, o, n, n / o, s, t}'
done
