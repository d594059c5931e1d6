#!/usr/bin/env bash
# Builds zarn-responsive in Release (release_build.sh) and runs it in a
# virtual X server large enough for its 4000 x 3000 client area: a points
# run, a density run of the same n max and a density run of workload B's.
# Arguments go to the benchmark: the long runs' n max (default 1e6).
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
set -euo pipefail
source "$(dirname "$0")/release_build.sh"
build_release zarn-responsive

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 4300x3400x24" "$build/bench/zarn-responsive" "$@"
