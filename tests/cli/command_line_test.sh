#!/usr/bin/env bash
# The real program from a script: --help and --version answer on standard
# output with exit status 0 and need no window system at all; printing that
# fails ends with a non-zero status and says why on standard error; printing
# that works ends with 0.
#
# usage: command_line_test.sh ZARN VERSION
set -u
zarn=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf 'notes\n' >"$work/notes.txt"

# Each row: arguments|exit status|text on standard output|text on standard error
# ("" for none expected; a row with an expected output also wants an empty
# standard error). --help and --version run with no display and the xcb
# platform: any window system call would fail.
rows=(
  "--help|0|使い方: zarn [ﾌｧｲﾙ]|"
  "-h|0|zarn /pt ﾌｧｲﾙ ﾌﾟﾘﾝﾀ|"
  "/p x.txt --help|0|使い方:|"
  "--version|0|zarn $version|"
  "-v|0|zarn $version|"
)
for row in "${rows[@]}"; do
  IFS='|' read -r args status out err <<<"$row"
  # shellcheck disable=SC2086 # the row's arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$zarn" $args >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" -eq "$status" ] || fail "zarn $args exited $got, not $status: $(cat "$work/err")"
  grep -qF -- "$out" "$work/out" || fail "zarn $args printed no \"$out\": $(cat "$work/out")"
  [ ! -s "$work/err" ] || fail "zarn $args wrote on standard error: $(cat "$work/err")"
done
[ "$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$zarn" --version)" = "zarn $version" ] || fail "--version is not one line"

# Printing from the command line, offscreen: each row is the arguments (the
# folder's files by name), the exit status and the start of the message.
print_rows=(
  "/pt missing.txt page.pdf|1|zarn: ﾌｧｲﾙを開けませんでした。"
  "/p missing.txt|1|zarn: ﾌｧｲﾙを開けませんでした。"
  "/pt notes.txt no/such/folder/page.pdf|1|zarn: 印刷できませんでした。"
  "-pt notes.txt page.pdf|0|"
)
for row in "${print_rows[@]}"; do
  IFS='|' read -r args status said <<<"$row"
  rm -f "$work/page.pdf"
  # shellcheck disable=SC2086 # the row's arguments are split on purpose
  (cd "$work" && QT_QPA_PLATFORM=offscreen timeout 60 "$zarn" $args >"$work/out" 2>"$work/err")
  got=$?
  [ "$got" -eq "$status" ] || fail "zarn $args exited $got, not $status: $(cat "$work/err")"
  if [ -n "$said" ]; then
    grep -qF -- "$said" "$work/err" || fail "zarn $args did not say \"$said\": $(cat "$work/err")"
  else
    head -c 5 "$work/page.pdf" 2>/dev/null | grep -q '%PDF-' || fail "zarn $args wrote no PDF"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "command line checks passed"
