#!/bin/bash
# Fails when a C++ source does not follow .clang-format; `clang-format -i FILE` lays it out.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
