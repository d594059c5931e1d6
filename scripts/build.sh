#!/usr/bin/env bash
# Configures and builds Zarn into BUILD_DIR (default: build), with the
# sanitizers given in ZARN_SANITIZE (e.g. "address,undefined" or "thread").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DZARN_SANITIZE="${ZARN_SANITIZE:-}" >/dev/null
cmake --build "$build" -j "$(nproc)" "$@"
