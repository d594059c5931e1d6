#!/usr/bin/env bash
# Builds kernel_bench in Release (release_build.sh) and runs it; it runs
# numpy_ax.py itself (ZARN_PYTHON: an interpreter with numpy, default
# /usr/bin/python3).
# Arguments go to the benchmark: workload letters A, B, C (default all),
# --no-numpy.
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
set -euo pipefail
source "$(dirname "$0")/release_build.sh"
build_release kernel_bench
"$build/bench/kernel_bench" "$@"
