#!/bin/bash
# Builds the Debian package in a configured build folder and checks it: its control fields and
# file list, lintian, then the package unpacked with dpkg -x into a temporary folder and its
# korvex started from an empty folder on a headless display, where it must load the whole
# installed world and drive.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

fail() { echo "check-package: $*" >&2; exit 1; }

# Polls `condition` (a command) every 0.1 s for at most `seconds`.
wait_for() {
  local seconds="$1"; shift
  local tries=$(( seconds * 10 ))
  until "$@"; do
    tries=$(( tries - 1 ))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# On the display of xvfb-run: korvex from the unpacked tree, started in an empty folder.
drive() {
  local korvex="$1" dir="$2" world="$3"
  cd "$dir"
  LIBGL_ALWAYS_SOFTWARE=1 "$korvex" >"$dir/.stdout" 2>"$dir/.stderr" </dev/null &
  korvex_pid=$!
  trap 'kill "$korvex_pid" 2>/dev/null || true' EXIT
  local wid=""
  find_window() {
    wid="$(xdotool search --onlyvisible --pid "$korvex_pid" --name '^Korvex$' 2>/dev/null | head -1)"
    [ -n "$wid" ]
  }
  printed() { grep -aqF -- "$1" "$dir/.stdout"; }
  speed_at_least() {
    tr '\r' '\n' <"$dir/.stdout" | grep -a ' km/h$' | tail -1 |
      awk -v min="$1" '{exit !($1 >= min)}'
  }
  wait_for 30 find_window || fail "no korvex window"
  wait_for 30 printed "$world/Objets/formula1.ogl'" || fail "the installed vehicles did not load"
  # xdotool grumbles about the input focus of a display without a window manager.
  xdotool key --window "$wid" Return 2>/dev/null || true
  wait_for 30 printed " km/h" || fail "driving did not start"
  xdotool key --window "$wid" Up Up Up Up Up 2>/dev/null || true
  wait_for 10 speed_at_least 10 || fail "the car does not accelerate"
  ! grep -aq "Impossible d'ouvrir" "$dir/.stdout" ||
    fail "missing files: $(grep -a Impossible "$dir/.stdout")"
  printed "$world/Objets/tribune.ogl'" || fail "the circuit's objects were not read from $world"
  [ ! -s "$dir/.stderr" ] || fail "korvex wrote on standard error: $(cat "$dir/.stderr")"
  xdotool key --window "$wid" Escape 2>/dev/null || true
  local status=0
  wait "$korvex_pid" || status=$?
  trap - EXIT
  [ "$status" -eq 0 ] || fail "korvex exited with $status"
  echo "korvex from the package drove in $world"
}

if [ "${1:-}" = "--drive" ]; then
  shift
  drive "$@"
  exit 0
fi

build="${1:-$root/build}"
cmake --build "$build" --target package -j "$(nproc)" >"$build/package.log" 2>&1 \
  || { cat "$build/package.log"; fail "the package target failed"; }
debs=("$build"/korvex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one korvex_*.deb in $build"
deb="${debs[0]}"

info="$(dpkg-deb -I "$deb")"
echo "$info"
for field in "Package: korvex" "Section: games" "Priority: optional" \
             "Architecture: $(dpkg --print-architecture)"; do
  grep -qx " $field" <<<"$info" || fail "control lacks '$field'"
done
for field in Version Maintainer Description Installed-Size; do
  grep -q "^ $field: ." <<<"$info" || fail "control lacks $field"
done
depends="$(sed -n 's/^ Depends: //p' <<<"$info")"
for library in libc6 libglut3 libstdc++6 libopenal1; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

list="$(dpkg-deb -c "$deb" | awk '{print $6}')"
programs=(korvex facetor tracelay)
[ -x "$build/ogltool/ogltool" ] && programs+=(ogltool)
expected=(
  ./usr/share/korvex/Circuits/Velmo.cir ./usr/share/korvex/Circuits/Fasta.cir
  ./usr/share/korvex/Circuits/Zephyr.cir ./usr/share/korvex/Objets/formula1.ogl
  ./usr/share/korvex/Textures/damier.rgb ./usr/share/korvex/examples/maison.ogl
  ./usr/share/doc/korvex/copyright ./usr/share/doc/korvex/changelog.gz
)
for program in "${programs[@]}"; do expected+=("./usr/games/$program"); done
for program in korvex facetor tracelay; do
  expected+=("./usr/share/applications/$program.desktop" "./usr/share/man/man6/$program.6.gz"
             "./usr/share/icons/hicolor/48x48/apps/$program.png")
done
for file in "${expected[@]}"; do
  grep -qx -- "$file" <<<"$list" || fail "the package lacks $file"
done
! grep -q '^\./usr/bin/' <<<"$list" || fail "programs belong in /usr/games"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian reports errors"
fi

# Canonical, since korvex names the files it reads by the real path of its executable.
unpacked="$(readlink -f "$(mktemp -d)")"
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked/root"
mkdir "$unpacked/empty"
"$root/scripts/headless.sh" "$0" --drive \
  "$unpacked/root/usr/games/korvex" "$unpacked/empty" "$unpacked/root/usr/share/korvex"
