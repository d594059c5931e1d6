#!/usr/bin/env bash
# Installs the Debian packages Zarn needs to build, run and test, and nothing
# when they are all present already. Safe to run again.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkgconf
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic
  qt6-l10n-tools qt6-tools-dev
  xvfb xauth xdotool imagemagick
  at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0
  python3-numpy
  dpkg-dev file desktop-file-utils
  locales
  clang-format
  libqd-dev libmpfr-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
