#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program of the build
# tree under Wine with the tree's own 32-bit prefix (ctest's cross-compiling
# emulator). The prefix is made on first use; scripts/build-windows.sh makes
# it before ctest starts so that parallel tests never race to create it.
set -euo pipefail
export WINEPREFIX=$1; shift
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine cmd /c exit >/dev/null 2>&1 || true
fi
exec wine "$@"
