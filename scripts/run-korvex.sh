#!/bin/bash
# Installs what is missing, builds, and drives korvex in the sample world (data/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/data"
exec "$root/build/korvex/korvex"
