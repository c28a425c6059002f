#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Tavrix need.
# Does nothing when they are all present already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libmupdf-dev libfreetype-dev libharfbuzz-dev libjpeg62-turbo-dev zlib1g-dev
  libopenjp2-7-dev libjbig2dec0-dev libgumbo-dev libmujs-dev
  tcl8.6-dev tk8.6-dev tkdnd
  nlohmann-json3-dev
  libgtest-dev googletest
  xvfb xauth fonts-noto-cjk
  clang libfuzzer-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
