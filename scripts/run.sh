#!/usr/bin/env bash
# Sets the machine up (missing Debian packages only), builds Zarn and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" --target zarn
exec "${BUILD_DIR:-$root/build}/src/app/zarn" "$@"
