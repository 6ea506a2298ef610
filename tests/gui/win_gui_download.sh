#!/usr/bin/env bash
# win_gui_download.sh VLSINET_EXE PREFIX ARTIFACTS SOURCE_DIR: a whole
# download through the Windows program's own windows under Wine, against the
# cloud simulator on loopback (plain HTTP, a free port). The driver plays
# win_download.robot, the headless robot's own kind of script, on the real
# windows. Passes when the driver's log ends "result: PASS", the program
# showed "Download complete.", and the programs and the transfer log are
# where a download puts them. Screenshots and logs stay in ARTIFACTS.
set -u
exe=$1
export WINEPREFIX=$2
out=$3
src=$4
export WINEDEBUG=-all
. "$(dirname "$0")/wine_desktop.sh"
. "$src/scripts/simulator.sh"
rm -rf "$out"
mkdir -p "$out"
for name in http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY; do unset "$name"; done

work=$(mktemp -d)
start="$WINEPREFIX/drive_c/VLSInetDownload"
# The download needs a drive C: without a C:\VORLAN\ of its own: one that
# another test left is set aside for the run (the tree's Windows tests take
# drive C: one at a time) and put back afterwards, also after a killed run.
vorlan="$WINEPREFIX/drive_c/VORLAN"
aside="$WINEPREFIX/drive_c/VORLAN.gui-download-aside"
if [ -e "$aside" ]; then
  rm -rf "$vorlan"
  mv "$aside" "$vorlan"
fi
[ -e "$vorlan" ] && mv "$vorlan" "$aside"
sim_pid=
cleanup() {
  stop_xvfb
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
  fi
  rm -rf "$work" "$start" "$vorlan"
  [ -e "$aside" ] && mv "$aside" "$vorlan"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

/usr/bin/python3 "$src/tools/cloudsim.py" serve --root "$work/server" --seed --port 0 \
  >"$out/simulator.out" 2>"$out/simulator.err" &
sim_pid=$!
wait_simulator_ready "$out/simulator.out" "$out/simulator.err" "$sim_pid" || exit 1
port=$(sed -n 's/^PORT //p' "$out/simulator.out")

# The built-in server name goes to the simulator; the settings a test gives
# (platform.ini) are read from the folder VLSINET_PREFIX names.
host=$(sed -n 's/.*kBuiltInAddress = "\([^"]*\)".*/\1/p' "$src/src/data/builtin_account.h")
mkdir -p "$work/prefix" "$start"
printf '[System]\r\nDragFullWindows=0\r\n[Network]\r\nConnected=18\r\nConnectTo=%s:80:127.0.0.1:%s\r\n' \
  "$host" "$port" >"$work/prefix/platform.ini"
export VLSINET_PREFIX
VLSINET_PREFIX=$(winepath -w "$work/prefix")
printf '[VLSInet]\r\nDevSwitch=1\r\n' >"$start/VLSInet.INI"
cp "$(dirname "$0")/win_download.robot" "$out/steps.robot"

start_xvfb "$out" || exit 1
cd "$start"
status=0
run_on_desktop "$exe" "$out" || status=1

fail() {
  echo "FAIL: $*"
  status=1
}
grep -q 'box: Message: Download complete\. -> OK' "$out/smoke.log" 2>/dev/null || fail 'no "Download complete." box'
for name in VLSECR.EXE HVLSECR.EXE Quenta.Exe TPSFIX.EXE C60RUNX.DLL FBCLIENT.DLL; do
  [ -f "$vorlan/BIN/$name" ] || fail "C:\\VORLAN\\BIN\\$name not installed"
done
cmp -s "$vorlan/BIN/VLSECR.EXE" "$work/server/FTP/ASP/CLIENT/BIN/VLSECR.EXE" || fail "VLSECR.EXE differs from the server's"
[ -e "$vorlan/BIN/VLSECR_SQL.EXE" ] && fail "an ISAM till took the SQL program"
ls "$work/server/FTP/ASP/Client/Store/FTPLog/"012_* >/dev/null 2>&1 || fail "no transfer log reached the server"
[ $status = 0 ] && echo "whole download through the windows: PASS"
exit $status
