#!/bin/bash
# Installs what is missing (the test tools too), builds, and runs every test on a headless X
# display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" --tests
"$root/scripts/build.sh" "$build" -DSUITE_TESTS=ON -DSUITE_BENCH=ON "$@"
export LIBGL_ALWAYS_SOFTWARE=1
# Each test runs once: one that fails now and then is a fault to find, not to retry.
"$root/scripts/headless.sh" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900
