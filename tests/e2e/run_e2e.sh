#!/bin/bash
# Runs Zarn's end-to-end tests against a real window.
#
#   run_e2e.sh PROGRAM [TEST_MODULE...]
#
# TEST_MODULE is a module name beside this script (test_spine) or a path to one anywhere;
# without any, every test_*.py beside this script runs.
#
# Everything the tests need is made for this run alone and taken down afterwards: a private
# X server (Xvfb on a free display, with its own cookie), fresh XDG and HOME folders, a
# session bus (dbus-run-session) and the accessibility bus on it. It needs no terminal and
# no input, so it runs the same by hand, under CTest and in CI as root.
#
# Environment:
#   ZARN_SHOTS         folder for screenshots and the output of failed program runs
#                      (default: e2e-shots in the build tree that holds PROGRAM, else $TMPDIR)
#   ZARN_E2E_TIMEOUT   seconds after which the whole run is stopped (default 300)
#
# The exit status is unittest's: 0 when every test passed.

set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Second stage, inside the session bus: start the accessibility bus, then the tests.
# Test output goes to fds 5 and 3 (the caller's stdout and stderr); the buses' chatter,
# which the daemons print on the session's own stdout and stderr, stays in a log.
if [[ "${1:-}" == "--inside-session" ]]; then
    shift
    if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null; then
        echo "run_e2e.sh: the accessibility bus did not start" >&3
        exit 2
    fi
    cd "$here"
    exec /usr/bin/python3 -m unittest -v "$@" >&5 2>&3 3>&- 5>&-
fi

if [[ $# -lt 1 ]]; then
    echo "usage: $0 PROGRAM [TEST_MODULE...]" >&2
    exit 2
fi
program=$1
shift
if [[ ! -x "$program" || -d "$program" ]]; then
    echo "run_e2e.sh: $program is not an executable program" >&2
    exit 2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

modules=()
extra_path=
if [[ $# -eq 0 ]]; then
    for f in "$here"/test_*.py; do
        [[ -e "$f" ]] && modules+=("$(basename "$f" .py)")
    done
else
    for m in "$@"; do
        # A module given as a path may live elsewhere; Python finds it through its folder.
        if [[ "$m" == */* ]]; then
            extra_path=${extra_path:+$extra_path:}$(cd "$(dirname "$m")" && pwd)
        fi
        modules+=("$(basename "$m" .py)")
    done
fi
if [[ ${#modules[@]} -eq 0 ]]; then
    echo "run_e2e.sh: no test modules in $here" >&2
    exit 2
fi

default_shots() {
    local dir
    dir=$(dirname "$program")
    while [[ "$dir" != "/" ]]; do
        if [[ -f "$dir/CMakeCache.txt" ]]; then
            echo "$dir/e2e-shots"
            return
        fi
        dir=$(dirname "$dir")
    done
    echo "${TMPDIR:-/tmp}/zarn-e2e-shots"
}
export ZARN_SHOTS=${ZARN_SHOTS:-$(default_shots)}
mkdir -p "$ZARN_SHOTS"
export ZARN_PROGRAM=$program

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-e2e.XXXXXX")
chmod 700 "$work"
xvfb_pid=
session_pgid=

# shellcheck disable=SC2317  # reached through the traps below
cleanup() {
    local status=$?
    trap - EXIT INT TERM
    if [[ -n "$session_pgid" ]] && kill -TERM -- "-$session_pgid" 2>/dev/null; then
        sleep 0.5
        kill -KILL -- "-$session_pgid" 2>/dev/null || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -m 700 "$work/runtime" "$work/config" "$work/cache" "$work/home"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
export HOME=$work/home
export GSETTINGS_BACKEND=memory
export PYTHONDONTWRITEBYTECODE=1
export PYTHONPATH=$here${extra_path:+:$extra_path}
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# The server reads every cookie in its authority file whatever display it names, so the
# cookie can be written before -displayfd tells which display number was free.
export XAUTHORITY=$work/Xauthority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
Xvfb -displayfd 4 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp \
    4>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
if [[ -z "$display" ]]; then
    echo "run_e2e.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 2
fi
xauth -q -f "$XAUTHORITY" add ":$display" . "$cookie"
export DISPLAY=:$display

# Job control gives the session its own process group, so that everything started in it,
# including the buses' daemons and any program a test left behind, is ended by its id.
set -m
timeout --kill-after=10 "${ZARN_E2E_TIMEOUT:-300}" \
    dbus-run-session -- bash "$here/run_e2e.sh" --inside-session "${modules[@]}" \
    3>&2 5>&1 </dev/null >"$work/buses.log" 2>&1 &
session_pgid=$!
set +m
status=0
wait "$session_pgid" || status=$?
if [[ $status -eq 124 ]]; then
    echo "run_e2e.sh: stopped after ${ZARN_E2E_TIMEOUT:-300} s" >&2
fi
if [[ $status -ne 0 && -s "$work/buses.log" ]]; then
    echo "run_e2e.sh: session and accessibility bus log:" >&2
    grep -v 'Failed to set fd limit' "$work/buses.log" >&2 || true
fi
echo "run_e2e.sh: screenshots in $ZARN_SHOTS" >&2
exit "$status"
