#!/bin/bash
# Installs, from Debian's packages, what building and running the suite need and the machine
# lacks. With --tests, also what the tests, the sanitizer and fuzz builds and the Debian
# package's checks need.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri    # GL, GLU, freeglut; llvmpipe
  libosmesa6-dev libtinyobjloader-dev libstb-dev    # ogltool: off-screen GL, OBJ files, PNG
  libopenal-dev                                     # korvex's sound (OpenAL Soft, libopenal1)
)
test_packages=(
  xvfb xauth xdotool x11-utils                      # headless display, X key events
  imagemagick netpbm python3-pil                    # independent SGI writers and readers
  googletest libgtest-dev libbenchmark-dev          # tests and benchmarks
  clang libclang-rt-14-dev                          # libFuzzer and sanitizer runtimes
  clang-format                                      # the layout CI holds the sources to
  dpkg-dev file desktop-file-utils lintian man-db   # the Debian package and its checks
)
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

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
