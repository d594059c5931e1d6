#!/usr/bin/env bash
# Builds zarn-bench in Release with the project's floating-point flags
# (-O2, -ffp-contract=off, no fast-math) in its own build folder and runs it.
# Arguments go to the benchmark: workload letters A, B, C (default all).
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" -j2 zarn-bench

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
"$build/bench/zarn-bench" "$@"
