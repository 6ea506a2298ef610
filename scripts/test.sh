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
failed=()
# ctest_failures DIR: the names of the tests that failed in DIR's last run,
# so that the closing summary names them (a log's tail is often all one sees).
ctest_failures() {
  local log="$1/Testing/Temporary/LastTestsFailed.log"
  [ -f "$log" ] && sed 's/^[0-9]*:/  /' "$log"
  return 0
}
run_suite() {
  local dir=$1; shift
  echo "== build $dir"
  scripts/build.sh "$dir" "$@"
  echo "== test $dir"
  if ! (cd "$dir" && ctest --output-on-failure -j "${VL_JOBS:-$(nproc)}" --timeout 600) &&
     ! rerun_wine_cases "$dir"; then
    status=1
    failed+=("tests of $dir:" "$(ctest_failures "$dir")")
  fi
}
# rerun_wine_cases DIR: when every failure of DIR's run was a whole run of the
# Windows program under Wine, runs those once more, one at a time. Wine on a
# loaded machine now and then refuses an HTTPS certificate it accepted a
# moment before in the same run (12045), which no change of ours explains;
# a case that fails twice still fails the suite, and each one that needed the
# second go is named in the log.
rerun_wine_cases() {
  local log="$1/Testing/Temporary/LastTestsFailed.log"
  [ -s "$log" ] || return 1
  grep -qv '^[0-9]*:wine:' "$log" && return 1
  echo "== $1: the failed Windows whole runs once more, one at a time:"
  sed 's/^[0-9]*:/  /' "$log"
  (cd "$1" && ctest --output-on-failure --rerun-failed -j 1 --timeout 600)
}

echo "== build build-win"
windows_built=1
VL_JOBS=${VL_JOBS:-$(nproc)} scripts/build-windows.sh build-win ||
  { status=1; windows_built=0; failed+=("the Windows build"); }

run_suite build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVL_SANITIZE=ON -DVL_BUILD_GUI=OFF -DVL_FUZZ=ON -DVL_WINDOWS_TREE=

if [ $windows_built = 1 ]; then
  echo "== test build-win (Wine)"
  if ! scripts/test-windows.sh build-win; then
    status=1
    failed+=("tests of build-win (Wine):" "$(ctest_failures build-win)")
  fi
fi

echo "== fuzz"
VL_FUZZ_BUILD=build-asan scripts/fuzz.sh || { status=1; failed+=("the fuzz runs (see above)"); }

if [ $status = 0 ]; then
  echo "== all passed"
else
  echo "== FAILED:"
  printf '%s\n' "${failed[@]}"
fi
exit $status
