#!/usr/bin/env bash
# bench/run.sh: the program's download speed and memory against curl, on
# loopback, through the cloud simulator. Builds a release program into its own
# build folder, then times whole runs of vlsinet-headless (a robot fills in the
# setup window and presses Download; start to exit, nothing subtracted) and
# curl fetching the same files, runs alternating, one warm-up run each first,
# and prints medians side by side. See BENCHMARKS.md.
#
# Environment (defaults in brackets):
#   BENCH_MIB [512]        size of the one big file (HTTP and FTP)
#   BENCH_RUNS [5]         timed runs per tool and scenario, after one warm-up
#   BENCH_FILES [1000]     number of small files, BENCH_FILE_BYTES [1024] each
#   BENCH_HUGE_MIB [2047]  the memory run's file (0 skips it); the program's
#                          sizes are signed 32-bit, so 2048 would be refused
#   BENCH_HUGE_RUNS [1]    timed runs of the memory run, after a warm-up
#   BENCH_PARTS ["http many ftp huge wan"]  which scenarios to run; arguments,
#                          when given, name them instead: bench/run.sh wan
#   BENCH_WAN_FILES [200], BENCH_WAN_MIB [30]  the slow line's location update:
#                          files from 1 KiB to 5 MiB, about this much in all
#   BENCH_WAN_RTT_MS [40], BENCH_WAN_MBIT [20]  the slow line (tools/wan_line.py)
#   BENCH_WAN_RUNS [3]     timed runs over the slow line (no warm-up: the line,
#                          not the page cache, sets the pace)
#   BENCH_TIMEOUT [300]    bound on each single run, seconds
#   BENCH_BUILD [build-bench]  build folder (under the repository)
#   BENCH_PROGRAM []       a vlsinet-headless to time instead of building one
#                          (for before/after figures of two commits)
#   BENCH_KEEP [0]         1 keeps the work folder (server tree, prefix)
#   BENCH_WRAP []          a command put before the program in its runs, for
#                          counting rather than timing: "strace -c -f -o FILE"
#                          or "valgrind --tool=callgrind --callgrind-out-file=FILE"
#                          (each run overwrites FILE; its times then mean little)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/simulator.sh

mib=${BENCH_MIB:-512}
runs=${BENCH_RUNS:-5}
files=${BENCH_FILES:-1000}
file_bytes=${BENCH_FILE_BYTES:-1024}
huge_mib=${BENCH_HUGE_MIB:-2047}
parts=${BENCH_PARTS:-http many ftp huge wan}
[ $# -gt 0 ] && parts="$*"
wan_files=${BENCH_WAN_FILES:-200}
wan_mib=${BENCH_WAN_MIB:-30}
wan_rtt_ms=${BENCH_WAN_RTT_MS:-40}
wan_mbit=${BENCH_WAN_MBIT:-20}
run_timeout=${BENCH_TIMEOUT:-300}
build=$root/${BENCH_BUILD:-build-bench}
python=/usr/bin/python3
tool=$root/bench/bench_tool.py

mkdir -p "$build"
headless=${BENCH_PROGRAM:-$build/src/app/vlsinet-headless}
if [ -z "${BENCH_PROGRAM:-}" ]; then
  VL_JOBS=${VL_JOBS:-2} scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DVL_BUILD_TESTS=OFF -DVL_BUILD_GUI=OFF \
    >"$build/bench-build.log" 2>&1 ||
    { tail -30 "$build/bench-build.log" >&2; echo "bench: the release build failed (log: $build/bench-build.log)" >&2; exit 1; }
fi

work=$build/bench-work
out=$build/bench-results
rm -rf "$work" "$out"
mkdir -p "$work/server" "$work/curl" "$out"
results=$out/results.txt
: >"$results"
for name in http_proxy HTTP_PROXY https_proxy HTTPS_PROXY ftp_proxy FTP_PROXY all_proxy ALL_PROXY; do unset "$name"; done

host=$(sed -n 's/.*kBuiltInAddress = "\([^"]*\)".*/\1/p' src/data/builtin_account.h)
ftp_user=$(sed -n 's/.*kBuiltInUserName = "\([^"]*\)".*/\1/p' src/data/builtin_account.h)
ftp_password=$(sed -n 's/.*kBuiltInPassword = "\([^"]*\)".*/\1/p' src/data/builtin_account.h)

sim_pid=
line_pid=
finish() {
  for pid in $line_pid $sim_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # The big files go in any case; the rest only when not asked to keep it.
  find "$work" -type f -size +64M -delete 2>/dev/null || true
  [ "${BENCH_KEEP:-0}" = 1 ] || rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

has_part() { case " $parts " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }

# One location folder per scenario, so that each run lists only its files.
has_part http || has_part ftp && $python "$tool" tree "$work/server" CLIENT/BIG --big-mib "$mib"
has_part many && $python "$tool" tree "$work/server" CLIENT/MANY --files "$files" --bytes "$file_bytes"
has_part huge && [ "$huge_mib" -gt 0 ] && $python "$tool" tree "$work/server" CLIENT/HUGE --big-mib "$huge_mib"
# The slow line is HTTPS, as a till's update goes: a certificate for the
# built-in server's name, trusted through platform.ini and curl's --cacert.
https_args=()
if has_part wan; then
  $python "$tool" tree "$work/server" CLIENT/WAN --mix "$wan_files" --mix-mib "$wan_mib"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "/CN=$host" \
    -addext "subjectAltName=DNS:$host" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
  https_args=(--cert "$work/cert.pem" --key "$work/key.pem" --https-port 0)
fi

$python tools/cloudsim.py serve --root "$work/server" --port 0 --ftp "${https_args[@]}" \
  --ftp-user "$ftp_user" --ftp-password "$ftp_password" --log "$work/requests.jsonl" \
  >"$work/simulator.out" 2>"$work/simulator.err" &
sim_pid=$!
wait_simulator_ready "$work/simulator.out" "$work/simulator.err" "$sim_pid" || exit 1
port=$(sed -n 's/^PORT //p' "$work/simulator.out")
ftp_port=$(sed -n 's/^FTPPORT //p' "$work/simulator.out")
line_port=0
if has_part wan; then
  $python tools/wan_line.py --target "127.0.0.1:$(sed -n 's/^HTTPSPORT //p' "$work/simulator.out")" \
    --rtt-ms "$wan_rtt_ms" --mbit "$wan_mbit" >"$work/line.out" 2>"$work/line.err" &
  line_pid=$!
  wait_simulator_ready "$work/line.out" "$work/line.err" "$line_pid" || exit 1
  line_port=$(sed -n 's/^PORT //p' "$work/line.out")
fi
: >"$work/requests.jsonl"

# A fresh prefix for every run: the program remembers its settings, and the
# inbox of the last run must not linger (nor fill the disk).
fresh_prefix() {
  rm -rf "$work/prefix"
  mkdir -p "$work/prefix/drive_c/VLSInet"
  printf '[Network]\r\nConnected=18\r\nCAFile=%s\r\nConnectTo=%s:80:127.0.0.1:%s,%s:21:127.0.0.1:%s,%s:443:127.0.0.1:%s\r\n' \
    "$work/cert.pem" "$host" "$port" "$host" "$ftp_port" "$host" "$line_port" >"$work/prefix/platform.ini"
}

# robot FOLDER PROTOCOL: scripts/demo.robot's installer, over plain HTTP,
# HTTPS (Use SSL left ticked) or FTP.
robot() {
  local protocol
  case $2 in
    ftp) protocol='press ?BPROTOCOLTYPE:RADIO2
press ?FTPPASSIVEMODE' ;;
    https) protocol= ;;
    *) protocol='press ?BUSESSL' ;;
  esac
  cat <<ROBOT
wait P1\$MODALWINDOW
access-code ?OUTNUMBER
press ?OKKEY
wait P1\$FTPINSTALLER
press ?BSTOREOWNER:RADIO1
type ?USERNAME "Bench Installer"
type ?USERLOCATION "Bench Store"
type ?FTP:LOCALFTP $1
type ?LOCATIONID 12
press ?POSRDBMS:RADIO1
press ?CMDFULL
press ?TAB3
$protocol
press ?TAB1
press ?OKBUTTON
press ?CANCELBUTTON
ROBOT
}

# timed CMD...: one bounded run; leaves "wall rss_kib rc start_epoch cpu" in $record.
record=$work/last.txt
timed() {
  local status=0
  $python "$tool" timed --timeout "$run_timeout" --record "$record" -- "$@" || status=$?
  return "$status"
}

fail_run() {
  echo "bench: $1" >&2
  [ -f "$2" ] && tail -5 "$2" >&2
  exit 1
}

# program_run SCENARIO FOLDER PROTOCOL RUN: a whole run of the program; checks
# that it ended well and that every file arrived whole.
program_run() {
  local scenario=$1 folder=$2 protocol=$3 run=$4 transcript=$work/transcript.jsonl
  local inbox before status=0 phases="- - - -" requests=-
  fresh_prefix
  robot "$folder" "$protocol" >"$work/bench.robot"
  before=$(wc -l <"$work/requests.jsonl")
  (cd "$work/prefix/drive_c/VLSInet" &&
    VLSINET_PREFIX=$work/prefix timed ${BENCH_WRAP:-} "$headless" "$work/bench.robot" "$transcript" >"$work/program.out" 2>&1) ||
    status=$?
  [ "$status" = 0 ] || fail_run "$scenario run $run: the program ended with $status" "$transcript"
  grep -q '"Download complete."' "$transcript" || fail_run "$scenario run $run: no \"Download complete.\"" "$transcript"
  inbox=$(find "$work/prefix/drive_c" -maxdepth 3 -type d -iname INBOX | head -1)
  check_files "$scenario" "$inbox" "$folder"
  if [ "$protocol" != ftp ]; then
    tail -n +"$((before + 1))" "$work/requests.jsonl" >"$work/slice.jsonl"
    read -r wall _ _ start _ <"$record"
    phases=$($python "$tool" span "$work/slice.jsonl" --start "$start" --wall "$wall")
    requests=$(grep -c . "$work/slice.jsonl" || true)
  fi
  [ "$run" = warm-up ] || echo "$scenario program $run $(cut -d' ' -f1,2,5 "$record") $phases $requests" >>"$results"
  rm -rf "$work/prefix"
}

# check_files SCENARIO DIR FOLDER: the files of the location, all there, sizes right.
check_files() {
  local updates=$work/server/FTP/ASP/$3/Updates name got
  for name in $(ls "$updates"); do
    [ -f "$2/$name" ] || fail_run "$1: $name did not arrive in $2" /dev/null
    got=$(stat -c %s "$2/$name")
    [ "$got" = "$(stat -c %s "$updates/$name")" ] || fail_run "$1: $name arrived with $got bytes" /dev/null
  done
}

# curl_run SCENARIO FOLDER PROTOCOL RUN: curl fetching the same files.
curl_run() {
  local scenario=$1 folder=$2 protocol=$3 run=$4 status=0
  rm -rf "$work/curl" && mkdir -p "$work/curl"
  case $protocol in
    http) timed curl -0 -sS --noproxy '*' -o "$work/curl/BIGDATA.ZIP" \
            "http://127.0.0.1:$port/kwsync/getFile.pyc?fullpath=/FTP/ASP/$folder/Updates/BIGDATA.ZIP" || status=$? ;;
    ftp) timed curl -sS --noproxy '*' -u "$ftp_user:$ftp_password" -o "$work/curl/BIGDATA.ZIP" \
           "ftp://127.0.0.1:$ftp_port/FTP/ASP/$folder/Updates/BIGDATA.ZIP" || status=$? ;;
    many) timed curl --http1.0 -sS --noproxy '*' -K "$work/many.curl" || status=$? ;;
    wan) timed curl --http1.0 -sS --noproxy '*' --cacert "$work/cert.pem" \
           --connect-to "$host:443:127.0.0.1:$line_port" -K "$work/wan.curl" || status=$? ;;
  esac
  [ "$status" = 0 ] || fail_run "$scenario run $run: curl ended with $status" /dev/null
  check_files "$scenario" "$work/curl" "$folder"
  [ "$run" = warm-up ] || echo "$scenario curl $run $(cut -d' ' -f1,2,5 "$record") - - - - -" >>"$results"
}

# curl_config URL-BASE FOLDER: one url/output pair a file of the location.
curl_config() {
  local name
  for name in $(ls "$work/server/FTP/ASP/$2/Updates"); do
    printf 'url = "%s/kwsync/getFile.pyc?fullpath=/FTP/ASP/%s/Updates/%s"\noutput = "%s/%s"\n' \
      "$1" "$2" "$name" "$work/curl" "$name"
  done
}

# scenario NAME FOLDER PROTOCOL BYTES FILES TITLE [CURL-KIND [RUNS [WARM-UP]]]:
# a warm-up (unless WARM-UP is 0), then RUNS pairs.
scenario() {
  local name=$1 folder=$2 protocol=$3 count=${8:-$runs} run
  echo "meta $name $4 $5 $6" >>"$results"
  if [ "${9:-1}" = 0 ]; then
    echo "bench: $6 ($count runs)..." >&2
  else
    echo "bench: $6 ($count runs after a warm-up)..." >&2
    program_run "$name" "$folder" "$protocol" warm-up
    curl_run "$name" "$folder" "${7:-$protocol}" warm-up
  fi
  for run in $(seq "$count"); do
    program_run "$name" "$folder" "$protocol" "$run"
    curl_run "$name" "$folder" "${7:-$protocol}" "$run"
  done
}

big_bytes=$((mib * 1024 * 1024))
if has_part http; then
  scenario http CLIENT/BIG http "$big_bytes" 1 "HTTP, 1 file of $mib MiB"
fi
if has_part many; then
  curl_config "http://127.0.0.1:$port" CLIENT/MANY >"$work/many.curl"
  scenario many CLIENT/MANY http "$((files * file_bytes))" "$files" "HTTP, $files files of $file_bytes bytes" many
fi
if has_part ftp; then
  scenario ftp CLIENT/BIG ftp "$big_bytes" 1 "FTP, 1 file of $mib MiB"
fi
if has_part huge && [ "$huge_mib" -gt 0 ]; then
  scenario huge CLIENT/HUGE http "$((huge_mib * 1024 * 1024))" 1 "HTTP, 1 file of $huge_mib MiB" http "${BENCH_HUGE_RUNS:-1}"
fi

if has_part wan; then
  curl_config "https://$host" CLIENT/WAN >"$work/wan.curl"
  wan_bytes=$(du -cb "$work/server/FTP/ASP/CLIENT/WAN/Updates/"* | tail -1 | cut -f1)
  echo "line wan $wan_rtt_ms $wan_mbit" >>"$results"
  export VLSINET_ROBOT_STALL_MS=$((run_timeout * 1000))
  scenario wan CLIENT/WAN https "$wan_bytes" "$wan_files" \
    "HTTPS, $wan_files files, $wan_rtt_ms ms, $wan_mbit Mbit/s" wan "${BENCH_WAN_RUNS:-3}" 0
  unset VLSINET_ROBOT_STALL_MS
fi

{
  echo "VLSInet download benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD)"
  echo "$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  $python "$tool" report "$results"
} | tee "$out/report.txt"
