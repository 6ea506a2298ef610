#!/usr/bin/env bash
# build-windows.sh [DIR]: builds the 32-bit Windows programs and their tests
# into DIR (default build-win) with mingw-w64, installing what is missing, and
# makes the tree's own 32-bit Wine prefix (DIR/wineprefix) that its tests use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=${1:-build-win}

scripts/setup-windows-deps.sh
scripts/sqlite-mingw.sh "$dir/_deps/sqlite"

scripts/build.sh "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo

# A prefix of its own per build tree, made once (4 to 8 s).
prefix="$root/$dir/wineprefix"
if [ ! -f "$prefix/system.reg" ]; then
  echo "== Wine prefix $prefix"
  WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all wine cmd /c exit >/dev/null 2>&1
  WINEPREFIX="$prefix" wineserver -w
fi
