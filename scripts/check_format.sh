#!/usr/bin/env bash
# Checks that every C++ file of the program, its tools, benchmarks and tests
# is laid out as the project's .clang-format says, and names those that are
# not. Exits non-zero when any is not; `clang-format -i FILE` lays one out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

mapfile -t files < <(find src tools bench tests -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
bad=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    bad+=("$file")
  fi
done

if [ "${#bad[@]}" -ne 0 ]; then
  echo "not laid out as .clang-format says (clang-format -i lays them out):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "layout: ${#files[@]} C++ files as .clang-format says"
