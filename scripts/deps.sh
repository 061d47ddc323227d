#!/usr/bin/env bash
# Installs what Bramko needs from Debian 12's packages (only what is missing).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config git ccache
  libsdl2-dev libsdl2-ttf-dev libharfbuzz-dev libbox2d-dev nlohmann-json3-dev libepoxy-dev libstb-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-core fonts-noto-cjk
  python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
