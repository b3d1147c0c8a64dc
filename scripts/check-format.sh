#!/bin/bash
# Fails when a C++ source does not follow .clang-format (`clang-format -i FILE` lays it out), or
# when a tracked text file still holds a merge's conflict markers.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
if git grep -I -n -E '^(<<<<<<<|>>>>>>>) ' -- . ; then
  echo "conflict markers left by a merge" >&2
  exit 1
fi
