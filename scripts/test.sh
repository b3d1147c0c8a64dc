#!/bin/bash
# Installs what is missing (the test tools too), builds, and runs every test on a headless X
# display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" --tests
"$root/scripts/build.sh" "$build" -DSUITE_TESTS=ON -DSUITE_BENCH=ON "$@"
export LIBGL_ALWAYS_SOFTWARE=1
# End-to-end tests wait for real windows with timeouts; on a loaded two-core machine one can
# miss its moment. A failed test runs once more; the log keeps the first failure.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 \
  --repeat until-pass:2
