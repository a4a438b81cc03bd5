#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when they are missing.
# Usage: tools/install-deps.sh [play|test]
set -euo pipefail
mode=${1:-test}
pkgs=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libfribidi-dev libharfbuzz-dev libicu-dev libthai-dev
      libvorbis-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
      zlib1g-dev
      fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji)
if [ "$mode" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev openssl libssl-dev gnuplot-nox)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
