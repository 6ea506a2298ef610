#!/usr/bin/env bash
# win_gui_smoke.sh VLSINET_EXE PREFIX ARTIFACTS: runs the Windows program in
# developer mode under Wine, on a 1024x768 Wine desktop inside a throw-away
# X server, with its smoke driver switched on. Passes when the program ends
# with 0 and the driver's log ends "result: PASS"; the screenshots (PNG) and
# the log stay in ARTIFACTS. Every wait is bounded. The prefix's wineserver
# may serve other tests of the tree at the same time: it is never killed
# here, only started (if none runs) to end by itself 5 s after its last
# program; the X server is ours and stopped once the program has ended.
set -u
exe=$1
export WINEPREFIX=$2
out=$3
export WINEDEBUG=-all
rm -rf "$out"
mkdir -p "$out"

# The program starts in a folder of its own in the prefix, in developer mode.
start="$WINEPREFIX/drive_c/VLSInetSmoke"
rm -rf "$start"
mkdir -p "$start"
# The program makes C:\VORLAN\ on the drive the tree's other Windows tests
# share: what it makes there goes with the run, or their sandboxes would take
# it for the drive's own.
vorlan="$WINEPREFIX/drive_c/VORLAN"
vorlan_was_there=0
[ -e "$vorlan" ] && vorlan_was_there=1
printf '[VLSInet]\r\nDevSwitch=1\r\n' >"$start/VLSInet.INI"

# Xvfb names its display through a FIFO of our own: a process substitution's
# pipe can be gone before it is opened, and the display is then never read.
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
exec {fd}<>"$fifo_dir/display"
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
display=
for _ in $(seq 100); do
  read -r -t 0.1 -u "$fd" display && break
done
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$start" "$fifo_dir"
  [ $vorlan_was_there = 1 ] || rm -rf "$vorlan"
}
trap cleanup EXIT
if [ -z "$display" ]; then
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=":$display"
wineserver -p5 >/dev/null 2>&1 </dev/null || true  # already running for this prefix

cd "$start"
VLSINET_GUI_SMOKE=$(winepath -w "$out") timeout --kill-after=10 180 \
  wine explorer /desktop=vlsmoke,1024x768 "$(winepath -w "$exe")" >"$out/program.out" 2>&1
# explorer's own code is not the program's: the driver's log says how it ended.
for shot in "$out"/*.bmp; do
  [ -f "$shot" ] && convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
done
cat "$out/smoke.log" 2>/dev/null || echo "no smoke log"
tail -n 1 "$out/smoke.log" 2>/dev/null | grep -q 'result: PASS'
