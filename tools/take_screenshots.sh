#!/bin/bash
# Takes the README's screenshots of korvex and tracelay in the sample world, on a private Xvfb
# display:
#   tools/take_screenshots.sh BUILD_DIR [OUT_DIR]
# BUILD_DIR holds korvex/korvex and tracelay/tracelay; OUT_DIR defaults to docs/screenshots.
# Needs Xvfb, xdotool, ImageMagick's import and Python with Pillow (to pick the selection
# screen's best frame).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
korvex=$build/korvex/korvex

# Pillow may live with the system's Python only.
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

# A display of our own: its number comes back on a pipe once the server is ready.
exec 3<> <(:)
# Wide enough for tracelay and korvex side by side (8. below).
Xvfb -displayfd 3 -screen 0 1400x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u 3 display_number
export DISPLAY=:$display_number

# korvex runs in a copy of the world, so that nothing lands in data/.
start_korvex() {
    rm -rf "$work/world"
    cp -r "$here/data" "$work/world"
    (cd "$work/world" && exec "$korvex" >"$work/korvex.out" 2>&1) &
    korvex_pid=$!
    for _ in $(seq 50); do
        wid=$(xdotool search --name '^Korvex$' 2>/dev/null | head -1 || true)
        [ -n "$wid" ] && break
        sleep 0.2
    done
    [ -n "$wid" ] || { echo "korvex did not open its window" >&2; exit 1; }
    sleep 1
}
stop_korvex() {
    kill "$korvex_pid" 2>/dev/null || true
    wait "$korvex_pid" 2>/dev/null || true
    korvex_pid=
}
keys() { xdotool key --window "$wid" "$@" 2>/dev/null; }
# Holds a key down for a while: a press every 10 ms, more often than korvex draws frames, so
# that the vehicles' time-scaled controls act at their full rate whatever the frame rate.
# The hold ends after its time, however long each press takes to send.
hold() {
    timeout "$2" xdotool key --window "$wid" --delay 10 --repeat 100000 "$1" 2>/dev/null || true
}
# Separate presses: the car's accelerator adds a fixed speed at each.
presses() { xdotool key --window "$wid" --delay 5 --repeat "$2" "$1" 2>/dev/null; }
shot() { import -window "$wid" "$out/$1.png"; }

# 1. The selection screen, at the moment of a whole turn where the selected car shows best.
start_korvex
for i in $(seq -w 0 35); do
    import -window "$wid" "$work/selection-$i.png"
    sleep 0.5
done
"$python" - "$work" "$out/selection.png" <<'PY'
import glob, shutil, sys
from PIL import Image
def score(path):
    image = Image.open(path).convert("RGB")
    w, h = image.size
    # The light is fixed to the eye and the car turns: its brightest moment, summed over
    # what is not sky on the left half.
    return sum(r + g + b for r, g, b in image.crop((0, 0, w // 2, h // 2)).getdata()
               if (r, g, b) != (204, 204, 255))
best = max(sorted(glob.glob(sys.argv[1] + "/selection-*.png")), key=score)
shutil.copy(best, sys.argv[2])
PY

# 2. Chase view at the start; 3. on board, looking ahead; 4. the fixed view.
keys Return
sleep 3
shot chase_start
keys Tab 8
sleep 2
shot onboard
keys Tab 9
sleep 2
shot fixed_start
stop_korvex

# 5. The fixed camera, looking south-east over the back straight, watching the car come to
# it: from the grid a left turn at full lock brings the car round, and it coasts to a stop on
# the back straight in front of the camera (planned with the car's own control laws; of a
# burst of shots, the one showing most of the car is kept).
start_korvex
keys Return
sleep 1
keys Tab Tab 9  # on-board, then fixed; looking south-east
presses Up 24   # speed 198
hold Left 2.0
sleep 2.1
hold Right 1.2
presses Up 18
for i in $(seq -w 0 89); do
    import -window "$wid" "$work/fixed-$i.png"
    sleep 0.2
done
# Wherever it came to rest, one of the camera's eight directions shows it.
for digit in 1 2 3 4 6 7 8 9; do
    keys "$digit"
    sleep 1.2
    import -window "$wid" "$work/fixed-turn-$digit.png"
done
"$python" - "$work" "$out/fixed.png" <<'PY'
import glob, shutil, sys
from PIL import Image
def score(path):
    image = Image.open(path).convert("RGB")
    w, h = image.size
    red = [(i % w, i // w) for i, (r, g, b) in enumerate(image.getdata()) if r > 120 and g < 60 and b < 60]
    if not red or min(x for x, _ in red) == 0 or max(x for x, _ in red) == w - 1:
        return 0  # no car, or the car cut by the frame
    return len(red)
best = max(sorted(glob.glob(sys.argv[1] + "/fixed-*.png")), key=score)
shutil.copy(best, sys.argv[2])
PY
stop_korvex

# 6. The motorbike leaning into a left-hander, seen from behind.
start_korvex
keys Tab Return
sleep 1
keys 2
hold Up 4
hold Left 1
sleep 0.3
shot moto_lean
stop_korvex

# 7. tracelay: Velmo imported through the menu, seen from above and framed with Home. The
# name is typed on its console, a fifo held open here.
tracelay=$build/tracelay/tracelay
# tracelay in a fresh copy of the world, its console input from $1; its window in $wid.
start_tracelay() {
    rm -rf "$work/world"
    cp -r "$here/data" "$work/world"
    (cd "$work/world" && exec "$tracelay" <"$1" >"$work/tracelay.out" 2>&1) &
    korvex_pid=$!
    wid=
    for _ in $(seq 50); do
        wid=$(xdotool search --name '^Korvex - Editeur de circuit -$' 2>/dev/null | head -1 || true)
        [ -n "$wid" ] && break
        sleep 0.2
    done
    [ -n "$wid" ] || { echo "tracelay did not open its window" >&2; exit 1; }
    sleep 1
}
mkfifo "$work/tracelay.in"
exec 4<> "$work/tracelay.in"
start_tracelay "$work/tracelay.in"
# The menu's rows are 25 pixels high below a 2-pixel border; "Fichier" opens at the right.
menu_window() {
    xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null | while read -r id; do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$X $Y $WIDTH $id"
    done | sort -n | sed -n "${1}p"
}
xdotool mousemove --window "$wid" 60 60 sleep 0.2 click 3
sleep 0.5
read -r mx my mw _ <<<"$(menu_window 1)"
xdotool mousemove $((mx + mw / 2)) $((my + 14))
sleep 0.5
read -r mx my mw _ <<<"$(menu_window 2)"
xdotool mousemove $((mx + mw / 2)) $((my + 14)) sleep 0.3 mousedown 1 sleep 0.1 mouseup 1
echo "Circuits/Velmo.cir" >&4
for _ in $(seq 50); do
    grep -q "Chargement OK" "$work/tracelay.out" 2>/dev/null && break
    sleep 0.2
done
keys BackSpace BackSpace Home
# The tilt eases to the top view a frame at a time: shoot until the picture holds still.
for i in $(seq 40); do
    sleep 0.5
    import -window "$wid" "$work/overview-$i.png"
    [ "$i" -gt 1 ] && cmp -s "$work/overview-$i.png" "$work/overview-$((i - 1)).png" && break
done
cp "$work/overview-$i.png" "$out/tracelay_overview.png"
stop_korvex

# 8. The test drive: a road laid in tracelay, F5, and the korvex it starts driving that road
# beside it. What korvex keeps for itself goes to a state folder of our own.
export XDG_STATE_HOME=$work/state
start_tracelay /dev/null
xdotool key --window "$wid" --delay 30 o o Up Up Up Up Left Left Left Left Left Left Up Up \
    Left Left Left Left Left Left Left Left Left Up Up Up F5 2>/dev/null
drive_wid=
for _ in $(seq 50); do
    drive_wid=$(xdotool search --onlyvisible --name '^Korvex$' 2>/dev/null | head -1 || true)
    [ -n "$drive_wid" ] && break
    sleep 0.2
done
[ -n "$drive_wid" ] || { echo "F5 started no korvex" >&2; exit 1; }
xdotool key --window "$drive_wid" 2 2>/dev/null  # the chase camera behind the car
keys Home
sleep 5  # the camera eases round behind the car
import -window root -crop 1330x520+0+0 "$out/test_drive.png"
drive_pid=$(pgrep -P "$korvex_pid" -x korvex || true)
[ -n "$drive_pid" ] && kill "$drive_pid"
stop_korvex
echo "screenshots in $out"
