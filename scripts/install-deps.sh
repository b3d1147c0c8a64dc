#!/bin/bash
# Installs, from Debian's packages, whatever the build and the tests need and the machine lacks.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri    # GL, GLU, freeglut; llvmpipe
  libosmesa6-dev                                    # ogltool render: GL with no display
  xvfb xauth xdotool x11-utils                      # headless display, X key events
  imagemagick netpbm python3-pil                    # independent SGI writers and readers
  googletest libgtest-dev libbenchmark-dev          # tests and benchmarks
  libtinyobjloader-dev libstb-dev                   # ogltool: OBJ models, their images
  clang libclang-rt-14-dev                          # libFuzzer and sanitizer runtimes
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
