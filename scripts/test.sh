#!/bin/bash
# Installs what is missing, builds, and runs every test on a headless X display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build" "$@"
export LIBGL_ALWAYS_SOFTWARE=1
# Each test runs once: one that fails now and then is a fault to find, not to retry.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900
