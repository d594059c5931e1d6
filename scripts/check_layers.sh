#!/usr/bin/env bash
# The engine's folders are stacked: each includes only itself and the
# folders below it, in the order the README's source layout gives (lowest
# first). Names every include that reaches up or into an unknown folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
order=(numbers files maps model frame threads kernels run canvas orbit)

rank() {
  local i
  for i in "${!order[@]}"; do
    if [ "${order[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo -1
}

bad=0
cd "$root/src/engine"
for dir in */; do
  dir=${dir%/}
  own=$(rank "$dir")
  if [ "$own" -lt 0 ]; then
    echo "layers: src/engine/$dir is not in the stacking order" >&2
    bad=1
    continue
  fi
  while IFS=: read -r file _ include; do
    target=$(sed -nE 's/.*"engine\/([a-z_]+)\/.*/\1/p' <<<"$include")
    other=$(rank "$target")
    if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then
      echo "layers: src/engine/$file includes engine/$target, above $dir" >&2
      bad=1
    fi
  done < <(grep -rn '#include "engine/' "$dir" || true)
done
loose=$(find . -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if [ -n "$loose" ]; then
  echo "layers: files outside the engine's folders: $loose" >&2
  bad=1
fi
[ "$bad" -eq 0 ] && echo "layers: ${#order[@]} engine folders, each including only those below it"
exit "$bad"
