#!/usr/bin/env bash
# Installs every Debian package Flagmill needs to build, test, fuzz and run.
# Idempotent: packages already present are skipped without touching apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libc6-dev linux-libc-dev
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libexpat1-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland qt6-tools-dev qt6-tools-dev-tools
  libgl-dev libqt6opengl6-dev
  xvfb xdotool x11-utils imagemagick fonts-liberation2
  desktop-file-utils libglib2.0-bin
  appstream dpkg-dev groff-base hicolor-icon-theme librsvg2-bin lintian
  strace libcap2-bin libxcb1-dev libkeyutils-dev bash-completion tmux
  at-spi2-core dbus-daemon libatspi2.0-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
