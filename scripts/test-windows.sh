#!/usr/bin/env bash
# test-windows.sh [DIR]: runs the Windows tree's tests (default build-win,
# built by build-windows.sh) under Wine with the tree's own 32-bit prefix.
# The prefix's wineserver is started here and stopped here, by its own
# prefix: other Wine prefixes on the machine are left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-win}
case $dir in /*) ;; *) dir="$root/$dir" ;; esac

export WINEPREFIX="$dir/wineprefix" WINEARCH=win32 WINEDEBUG=-all
stop() { wineserver -k >/dev/null 2>&1 || true; }
trap stop EXIT
# A running server (and its service processes, started once here with no
# pipe to hold) spares each test the start-up, and ctest the wait for
# helpers that would otherwise keep a test's output pipe open.
wineserver -p >/dev/null 2>&1 </dev/null || true  # already running for this prefix
wine cmd /c exit >/dev/null 2>&1 </dev/null
cd "$dir"
ctest --output-on-failure -j "${VL_JOBS:-$(nproc)}" --timeout 600
