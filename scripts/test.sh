#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the project three times
# (plain with GCC; with clang, AddressSanitizer + UndefinedBehaviorSanitizer;
# and the 32-bit Windows programs with mingw-w64), runs the whole suite in the
# Linux builds, the Windows tree's tests under Wine, then gives each fuzz
# target a short run. The fuzz targets are built in the sanitizer tree, so they
# need no build of their own. The Windows tree is built first: the plain Linux
# tree's whole-run cases also drive its headless program under Wine (the
# sanitizer tree does not repeat them: the program under test is the same).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup-deps.sh

status=0
run_suite() {
  local dir=$1; shift
  echo "== build $dir"
  scripts/build.sh "$dir" "$@"
  echo "== test $dir"
  (cd "$dir" && ctest --output-on-failure -j "${VL_JOBS:-$(nproc)}" --timeout 600) || status=1
}

echo "== build build-win"
windows_built=1
VL_JOBS=${VL_JOBS:-$(nproc)} scripts/build-windows.sh build-win || { status=1; windows_built=0; }

run_suite build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVL_SANITIZE=ON -DVL_BUILD_GUI=OFF -DVL_FUZZ=ON -DVL_WINDOWS_TREE=

if [ $windows_built = 1 ]; then
  echo "== test build-win (Wine)"
  scripts/test-windows.sh build-win || status=1
fi

echo "== fuzz"
VL_FUZZ_BUILD=build-asan scripts/fuzz.sh || status=1

exit $status
