#!/usr/bin/env bash
# Sets the machine up (missing Debian packages only), builds everything and
# runs every test: the unit, window and end-to-end tests, then the unit tests
# under AddressSanitizer and UndefinedBehaviorSanitizer and the run tests
# under ThreadSanitizer, and last checks the layout of every C++ file against
# .clang-format. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

echo "== build and test"
BUILD_DIR="$root/build" bash "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j 2

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$root/build-asan" ZARN_SANITIZE=address,undefined,float-cast-overflow \
  bash "$root/scripts/build.sh" --target zarn_unit_tests
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" "$root/build-asan/tests/unit/zarn_unit_tests" --gtest_brief=1

echo "== run tests under ThreadSanitizer"
BUILD_DIR="$root/build-tsan" ZARN_SANITIZE=thread \
  bash "$root/scripts/build.sh" --target zarn_ui_tests
TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$root/build-tsan" -L runs --output-on-failure -j 2

echo "== the engine's folders include only those below them"
bash "$root/scripts/check_layers.sh"

echo "== layout of the C++ files (.clang-format)"
bash "$root/scripts/check_format.sh"
