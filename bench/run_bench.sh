#!/usr/bin/env bash
# Builds zarn-bench in Release (release_build.sh) and runs it.
# Arguments go to the benchmark: workload letters A, B, C (default all).
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
set -euo pipefail
source "$(dirname "$0")/release_build.sh"
build_release zarn-bench

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
"$build/bench/zarn-bench" "$@"
