#!/usr/bin/env bash
# Builds kernel_bench in Release with the project's floating-point flags
# (-O2, -ffp-contract=off, no fast-math) and runs it; it runs numpy_ax.py
# itself (ZARN_PYTHON: an interpreter with numpy, default /usr/bin/python3).
# Arguments go to the benchmark: workload letters A, B, C (default all),
# --no-numpy.
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" -j2 kernel_bench
"$build/bench/kernel_bench" "$@"
