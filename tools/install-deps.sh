#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
  build-essential clang libclang-rt-14-dev cmake pkg-config
  qt6-base-dev libx11-dev libxtst-dev libsdl2-dev
  fonts-noto-cjk qt6-translations-l10n tzdata
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth imagemagick openbox
  file txt2man lintian
  desktop-file-utils appstream
  libretro-nestopia libretro-core-info retroarch-dev cc65 libxext-dev libxi-dev libxcb1-dev
  sdcc libretro-gambatte
  libretro-bsnes-mercury-accuracy libretro-bsnes-mercury-balanced libretro-bsnes-mercury-performance
  libpng-dev libjpeg62-turbo-dev
  at-spi2-core dbus-daemon python3-pyatspi
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
