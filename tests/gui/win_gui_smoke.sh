#!/usr/bin/env bash
# win_gui_smoke.sh VLSINET_EXE PREFIX ARTIFACTS: runs the Windows program in
# developer mode under Wine, on a 1024x768 Wine desktop inside a throw-away
# X server, with its smoke driver switched on. Passes when the program ends
# with 0 and the driver's log ends "result: PASS"; the screenshots (PNG) and
# the log stay in ARTIFACTS.
set -u
exe=$1
export WINEPREFIX=$2
out=$3
export WINEDEBUG=-all
. "$(dirname "$0")/wine_desktop.sh"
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

cleanup() {
  stop_xvfb
  rm -rf "$start"
  [ $vorlan_was_there = 1 ] || rm -rf "$vorlan"
}
trap cleanup EXIT
start_xvfb "$out" || exit 1
cd "$start"
run_on_desktop "$exe" "$out"
