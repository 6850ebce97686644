#!/usr/bin/env bash
# Installs the Debian packages the game needs that this machine lacks, and any
# named as arguments (make fuzz adds its compiler). Uses sudo only when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev
  libbullet-dev librecast-dev libopenal-dev
  nlohmann-json3-dev libmeshoptimizer-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl1-mesa-dev xvfb fonts-dejavu-core sox libtinygltf-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
