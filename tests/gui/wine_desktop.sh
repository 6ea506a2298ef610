# Sourced by the Windows program's GUI tests: a throw-away X server and the
# program on a 1024x768 Wine desktop inside it, its driver switched on.
# Every wait is bounded. The prefix's wineserver may serve other tests of
# the tree at the same time: it is never killed here, only started (if none
# runs) to end by itself 5 s after its last program; the X server is ours.

# start_xvfb OUT: starts Xvfb (its log in OUT/xvfb.log) and exports DISPLAY;
# returns 1 when it did not start within 30 s (a loaded machine is slow).
# Xvfb writes the display it chose into a file of our own, which is polled:
# no wait on a pipe that could end early or never.
start_xvfb() {
  local out=$1 display= _
  xvfb_dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xvfb_dir/display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    display=$(head -n 1 "$xvfb_dir/display" 2>/dev/null)
    [[ $display =~ ^[0-9]+$ ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! [[ $display =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start"
    cat "$out/xvfb.log"
    return 1
  fi
  export DISPLAY=":$display"
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "${xvfb_dir:-}" ] && rm -rf "$xvfb_dir"
  xvfb_pid= xvfb_dir=
}

# run_on_desktop EXE OUT: runs the program from the current folder with its
# driver writing into OUT; turns the screenshots into PNG, prints the
# driver's log, and succeeds when that log ends "result: PASS" (explorer's
# own exit code is not the program's).
run_on_desktop() {
  local exe=$1 out=$2 shot
  wineserver -p5 >/dev/null 2>&1 </dev/null || true  # already running for this prefix
  VLSINET_GUI_SMOKE=$(winepath -w "$out") timeout --kill-after=10 180 \
    wine explorer /desktop=vlsmoke,1024x768 "$(winepath -w "$exe")" >"$out/program.out" 2>&1
  for shot in "$out"/*.bmp; do
    [ -f "$shot" ] && convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
  done
  cat "$out/smoke.log" 2>/dev/null || echo "no smoke log"
  tail -n 1 "$out/smoke.log" 2>/dev/null | grep -q 'result: PASS'
}
