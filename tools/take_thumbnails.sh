#!/bin/bash
# Renders the README's thumbnails of the sample world's models (docs/thumbnails/) with
# `ogltool render`, off screen: no X display is needed.
#
#     tools/take_thumbnails.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: take_thumbnails.sh BUILD_DIR [OUT_DIR]}" && pwd)"
out="$(mkdir -p "${2:-$root/docs/thumbnails}" && cd "${2:-$root/docs/thumbnails}" && pwd)"
cd "$root/data"  # the models name their textures from here, as korvex does
for model in Objets/*.ogl; do
  name="$(basename "$model" .ogl)"
  "$build/ogltool/ogltool" render "$model" "$out/$name.png" --size 160x120 >/dev/null
done
for circuit in Circuits/*.cir; do
  name="$(basename "$circuit" .cir)"
  "$build/ogltool/ogltool" render "$circuit" "$out/$name.png" --size 480x240 >/dev/null
done
