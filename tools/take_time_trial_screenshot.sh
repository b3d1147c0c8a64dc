#!/bin/bash
# Takes the README's picture of the time trial, on a private Xvfb display: the sample world's
# Formula 1 car driven with real keys round a small ring beside Velmo's start, one lap for the
# record, then in the second lap the dashboard and the first lap's ghost.
#   tools/take_time_trial_screenshot.sh BUILD_DIR [OUT_PNG]
# Needs Xvfb, xdotool, ImageMagick's import and Python with Pillow (to pick the frame where the
# ghost shows best).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=${2:-$here/docs/screenshots/time_trial.png}

python=python3
/usr/bin/python3 -c 'import PIL' 2>/dev/null && python=/usr/bin/python3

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

# A ring of road 180 wide round a hub 191 to the left of the usual start, where the car,
# steered fully left, goes round; trees and a grandstand outside it. Records go to the work
# folder, not to the player's own.
cp -r "$here/data" "$work/world"
cd "$work/world"
"$python" - >Circuits/Anneau.cir <<'PY'
import math, sys
out = sys.stdout.buffer
hub_x, hub_z = 3300, 1200 - 191
out.write(b"DONNEES D'UN CIRCUIT\nLe Circuit\n")
for i in range(13):
    a = math.radians(90 - 30 * (i % 12))
    p = lambda r: (round(hub_x + r * math.cos(a)), 50, round(hub_z + r * math.sin(a)))
    (lx, ly, lz), (rx, ry, rz) = p(110), p(290)
    out.write(b"Point gauche : \n\tx = %d\n\ty = %d\n\tz = %d\n"
              b"Point droite : \n\tx = %d\n\ty = %d\n\tz = %d\nDirection : 0\n\n"
              % (lx, ly, lz, rx, ry, rz))
out.write(b"Les objets de la scene.\n")
objects = [("Objets/tribune.ogl", 420, 0, 90)] + [
    ("Objets/arbre.ogl" if k % 2 else "Objets/sapin.ogl", 400, 30 + 45 * k, 0) for k in range(7)]
for n, (name, r, deg, direction) in enumerate(objects, 1):
    a = math.radians(deg)
    out.write(b"Objet n\xb0%d\n\tNom du fichier : %s\n"
              b"\tPosition de depart : x=%d, y=50, z=%d\n\tEchelle : 1.000000\n"
              b"\tDirection : %d\n\n"
              % (n, name.encode(), round(hub_x + r * math.cos(a)), round(hub_z + r * math.sin(a)),
                 direction))
PY

XDG_DATA_HOME="$work/xdg" "$build/korvex/korvex" --tableau Circuits/Anneau.cir \
    >"$work/korvex.out" 2>&1 &
korvex_pid=$!
wid=
for _ in $(seq 50); do
    wid=$(xdotool search --onlyvisible --pid "$korvex_pid" --name '^Korvex$' 2>/dev/null |
        head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.2
done
[ -n "$wid" ] || { echo "korvex did not open its window" >&2; exit 1; }
sleep 1
xdotool key --window "$wid" Return 2>/dev/null
sleep 2
xdotool windowfocus --sync "$wid" 2>/dev/null || true
printed() { grep -aqF -- "$1" "$work/korvex.out"; }
xdotool keydown Left; sleep 3; xdotool keyup Left       # the wheels fully left, standing
xdotool keydown Up; sleep 2; xdotool keyup Up           # off round the hub
xdotool keydown Left                                    # and keep the wheels turned
for _ in $(seq 400); do printed "Nouveau record" && break; sleep 0.1; done
printed "Nouveau record" || { echo "no lap was completed" >&2; exit 1; }
# '3' swings the chase camera round behind the car, where the ghost is seen coming.
xdotool key --window "$wid" 3 2>/dev/null
for i in $(seq -w 0 24); do
    import -window "$wid" "$work/lap2-$i.png"
    sleep 0.25
done
xdotool keyup Left

# The frame where most of the picture is tinted by the ghost, away from the car itself.
"$python" - "$work" "$out" <<'PY'
import glob, shutil, sys
from PIL import Image
def ghostly(path):
    image = Image.open(path).convert("RGB")
    w, h = image.size
    n = 0
    for y in range(120, h, 2):
        for x in range(0, w, 2):
            r, g, b = image.getpixel((x, y))
            n += 120 < r < 230 and r > g + 35 and r > b + 35 and g > 60
    return n
best = max(sorted(glob.glob(sys.argv[1] + "/lap2-*.png")), key=ghostly)
shutil.copy(best, sys.argv[2])
PY
echo "$out"
