#!/bin/bash
# Installs what is missing, builds, and drives korvex in the sample world (data/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# The programs alone: the tests and benchmarks need tools a player does not.
"$root/scripts/build.sh" "$root/build" -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF
cd "$root/data"
exec "$root/build/korvex/korvex"
