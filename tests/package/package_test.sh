#!/usr/bin/env bash
# Builds the Debian package from an already built tree and checks what a user
# would get from it: the programs and the help file beside them, a valid
# desktop entry, the icons at their sizes, the man page, dependencies that pull
# in Qt and the Japanese font, and a zarn-render that runs from the unpacked
# package on its own.
#
# usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpack only installs the built programs into its own folder under -B; it does
# not rebuild, so this costs seconds, not a second build.
(cd "$build" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
}

arch=$(dpkg --print-architecture)
shopt -s nullglob
debs=("$work"/out/zarn_*_"$arch".deb)
if [ "${#debs[@]}" -ne 1 ]; then
    ls -l "$work/out" >&2
    echo "FAIL: expected one zarn_<version>_$arch.deb, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = zarn ] || fail "package name is not zarn"

root=$work/root
dpkg-deb -x "$deb" "$root"

for program in zarn zarn-render; do
    [ -f "$root/usr/bin/$program" ] && [ -x "$root/usr/bin/$program" ] ||
        fail "usr/bin/$program missing or not executable"
done

# The program opens its help from its own path with ".HLP".
if [ -f "$root/usr/bin/zarn.HLP" ]; then
    cmp -s "$root/usr/bin/zarn.HLP" "$source/src/res/help/zarn.html" ||
        fail "usr/bin/zarn.HLP differs from src/res/help/zarn.html"
else
    fail "usr/bin/zarn.HLP missing"
fi
# The English help page beside it, for the English interface.
cmp -s "$root/usr/bin/zarn_en.HLP" "$source/src/res/help/zarn_en.html" ||
    fail "usr/bin/zarn_en.HLP missing or differs from src/res/help/zarn_en.html"

entry=$root/usr/share/applications/zarn.desktop
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects zarn.desktop"
    grep -qx 'Icon=zarn' "$entry" || fail "desktop entry does not name the icon zarn"
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root/usr/bin/$exec_program" ] || fail "desktop entry runs \"$exec_program\", not in usr/bin"
    grep -q '^Comment\[ja\]=' "$entry" || fail "desktop entry has no Japanese comment"
else
    fail "usr/share/applications/zarn.desktop missing"
fi

for size in 16 32 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/zarn.png
    if [ -f "$icon" ]; then
        got=$(identify -format '%m %wx%h' "$icon" 2>/dev/null || echo "unreadable")
        [ "$got" = "PNG ${size}x${size}" ] || fail "icon ${size}x${size} is $got"
    else
        fail "icon ${size}x${size} missing"
    fi
done

man_page=
for candidate in "$root"/usr/share/man/man1/zarn-render.1 "$root"/usr/share/man/man1/zarn-render.1.gz; do
    [ -f "$candidate" ] && man_page=$candidate
done
if [ -n "$man_page" ]; then
    case $man_page in
    *.gz) man_text=$(gzip -dc "$man_page") ;;
    *) man_text=$(cat "$man_page") ;;
    esac
    for section in NAME SYNOPSIS OPTIONS 'EXIT STATUS' EXAMPLES; do
        grep -qx "\.SH \"\?$section\"\?" <<<"$man_text" || fail "man page has no $section section"
    done
else
    fail "usr/share/man/man1/zarn-render.1 missing"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed"
done

# The installed programs must find their libraries in the system, not
# through a search path pointing at a build or install tree.
for program in zarn zarn-render; do
    if readelf -d "$root/usr/bin/$program" | grep -Eq 'R(UN)?PATH'; then
        fail "usr/bin/$program carries a library search path"
    fi
done

picture=$work/picture.png
if env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/zarn-render" ax --size 120x90 --set axAStep=0.01 --out "$picture" >"$work/render.log" 2>&1; then
    got=$(identify -format '%m %wx%h' "$picture" 2>/dev/null || echo "unreadable")
    [ "$got" = "PNG 120x90" ] || fail "zarn-render from the package wrote $got, not a 120x90 PNG"
else
    cat "$work/render.log" >&2
    fail "zarn-render from the package did not run"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
