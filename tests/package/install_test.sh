#!/usr/bin/env bash
# Installing as the README says works right after scripts/run.sh's build:
# the target run.sh builds brings every program `cmake --install` copies out
# of the build tree, and an install into a scratch prefix holds the programs,
# the help file beside them and the manual page, and the programs run from
# there.
#
# usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
}

for file in bin/zarn bin/zarn-render; do
    [ -f "$prefix/$file" ] && [ -x "$prefix/$file" ] || fail "$file missing or not executable"
done
[ -f "$prefix/bin/zarn.HLP" ] || fail "bin/zarn.HLP missing"
[ -f "$prefix/share/man/man1/zarn-render.1" ] || fail "share/man/man1/zarn-render.1 missing"
[ -f "$prefix/share/applications/zarn.desktop" ] || fail "share/applications/zarn.desktop missing"

# Every program installed is built by the target scripts/run.sh builds, so
# that the install cannot find one missing after `bash scripts/run.sh`.
target=$(sed -n 's/.*build\.sh" --target \([A-Za-z0-9_-]*\).*/\1/p' "$source/scripts/run.sh")
if [ -z "$target" ]; then
    fail "scripts/run.sh names no build target"
elif [ -f "$build/build.ninja" ]; then
    # Every command building the target, whatever is up to date.
    commands=$(ninja -C "$build" -t commands "$target")
    while IFS= read -r installed; do
        [ -x "$installed" ] && file -b "$installed" | grep -q '^ELF' || continue
        name=$(basename "$installed")
        built=$(cd "$build" && find . -path ./CMakeFiles -prune -o -type f -name "$name" -perm -u+x -print |
            grep -v '/CMakeFiles/' | sed 's|^\./||' | head -1)
        if [ -z "$built" ]; then
            fail "no $name in the build tree"
        elif ! grep -Eq -- "-o $built( |\$)" <<<"$commands"; then
            fail "$target (the target scripts/run.sh builds) does not build $built, which is installed"
        fi
    done <"$build/install_manifest.txt"
else
    echo "skip: the build tree is not Ninja's; run.sh's target not checked"
fi

# The installed programs run from the prefix.
"$prefix/bin/zarn-render" --help >"$work/help" 2>&1 || fail "the installed zarn-render --help failed"
grep -q '^usage: zarn-render' "$work/help" || fail "the installed zarn-render printed no usage"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install checks passed"
