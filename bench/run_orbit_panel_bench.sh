#!/usr/bin/env bash
# Builds orbit-panel-bench in Release (release_build.sh) and runs it on one
# core: one update of the orbit panel per view, 10^4 steps and 10^5
# histogram iterates. Arguments go to the benchmark: [WIDTHxHEIGHT] [UPDATES].
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
set -euo pipefail
source "$(dirname "$0")/release_build.sh"
build_release orbit-panel-bench
taskset -c 0 "$build/bench/orbit-panel-bench" "$@"
