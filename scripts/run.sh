#!/usr/bin/env bash
# Sets the machine up (missing Debian packages only), builds Zarn and the
# programs installed with it, and starts Zarn.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
# Everything `cmake --install` needs, so that installing works right after.
bash "$root/scripts/build.sh" --target zarn_installed
exec "${BUILD_DIR:-$root/build}/src/app/zarn" "$@"
