#!/usr/bin/env bash
# The English translation is complete: every text the program's sources mark
# for translation has a finished English text. The texts are gathered afresh from the
# sources (lupdate) into a copy of the committed .ts file, so a text added
# to the code without its translation fails here.
#
#   translations_test.sh LUPDATE SOURCE_DIR FOLDER...
#
# FOLDER... are the folders (relative to SOURCE_DIR) the build gathers the
# translation from.
set -euo pipefail

lupdate=$1
source=$2
shift 2
[ "$#" -gt 0 ] || { echo "translations: no folders to read" >&2; exit 1; }
folders=()
for dir in "$@"; do folders+=("$source/$dir"); done
ts=$source/src/res/translations/zarn_en.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "translations: $*" >&2; exit 1; }

[ -f "$ts" ] || fail "missing $ts"
cp "$ts" "$work/zarn_en.ts"
"$lupdate" -locations none "${folders[@]}" \
    -ts "$work/zarn_en.ts" >"$work/lupdate.log" 2>&1 || fail "lupdate failed: $(cat "$work/lupdate.log")"

messages=$(grep -c '<message' "$work/zarn_en.ts" || true)
[ "$messages" -gt 50 ] || fail "only $messages texts found: lupdate did not read the sources"

# Unfinished: a text without its translation. (A translation whose text the
# sources no longer have is harmless and is dropped by the next update.)
if grep -q 'type="unfinished"' "$work/zarn_en.ts"; then
    echo "translations: texts without English:" >&2
    grep -B4 'type="unfinished"' "$work/zarn_en.ts" | grep -A3 '<source>' >&2 || true
    exit 1
fi
# An empty translation counts as none.
if grep -q '<translation></translation>' "$work/zarn_en.ts"; then
    fail "empty translations"
fi
echo "translations: $messages texts, all translated"
