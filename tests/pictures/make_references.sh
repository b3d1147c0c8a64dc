#!/bin/bash
# Renders the reference pictures of tests/fixtures/pictures with the code of COMMIT (default
# HEAD) and the sample world of this tree: run it with the commit before a change in how
# pictures are made, e.g. after the sample data changed. Builds in a temporary worktree.
#   tests/pictures/make_references.sh [COMMIT]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
commit="${1:-HEAD}"
work="$(mktemp -d /tmp/picture-references-XXXXXX)"
trap 'git -C "$root" worktree remove --force "$work/src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

git -C "$root" worktree add --detach "$work/src" "$commit" >/dev/null
# The pictures of this tree's world, drawn by the commit's code.
rm -rf "$work/src/data"
cp -a "$root/data" "$work/src/data"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=ON \
    >/dev/null
cmake --build "$work/build" -j6 --target pictures_gl_korvex_pictures \
    pictures_gl_tracelay_pictures pictures_e2e_ogltool_pictures ogltool >/dev/null
out="$root/tests/fixtures/pictures"
mkdir -p "$out"
for t in pictures_gl_korvex_pictures pictures_gl_tracelay_pictures pictures_e2e_ogltool_pictures; do
    SUITE_PICTURES_WRITE="$out" LIBGL_ALWAYS_SOFTWARE=1 \
        "$root/scripts/headless.sh" "$work/build/tests/$t"
done
echo "references written to $out from $(git -C "$root" rev-parse --short "$commit")"
