#!/bin/bash
# Takes the README's picture of an imported model in the sample world, on a private Xvfb
# display: docs/models/phare.obj imported with ogltool, placed beside the start straight, and
# seen from behind the car in korvex's chase view.
#   tools/take_ogltool_screenshot.sh BUILD_DIR [OUT_PNG]
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=${2:-$here/docs/screenshots/ogltool_phare.png}

work=$(mktemp -d)
xvfb_pid=
korvex_pid=
cleanup() {
    [ -n "$korvex_pid" ] && kill "$korvex_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u 3 display_number
export DISPLAY=:$display_number

# The README's steps, in a copy of the world.
cp -r "$here/data" "$work/world"
cd "$work/world"
"$build/ogltool/ogltool" import "$here/docs/models/phare.obj" Objets/phare.ogl --size 200 \
    --textures Textures
printf 'Objet n\xb0100\n\tNom du fichier : Objets/phare.ogl\n\tPosition de depart : x=4300, y=55, z=930\n\tEchelle : 1.000000\n\tDirection : 160\n\n' \
    >>Circuits/Velmo.cir

"$build/korvex/korvex" >"$work/korvex.out" 2>&1 &
korvex_pid=$!
wid=
for _ in $(seq 50); do
    wid=$(xdotool search --name '^Korvex$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.2
done
[ -n "$wid" ] || { echo "korvex did not open its window" >&2; exit 1; }
sleep 1
xdotool key --window "$wid" Return
sleep 2
# '2' turns the chase camera behind the car, looking down the straight; it eases there.
xdotool key --window "$wid" 2
sleep 6
import -window "$wid" "$out"
echo "$out"
