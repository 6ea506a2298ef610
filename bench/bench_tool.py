#!/usr/bin/python3
"""Helpers of bench/run.sh: the server tree, one timed run, the transfer span
from the simulator's request log, and the side-by-side report.

  bench_tool.py tree ROOT FOLDER --big-mib N        sparse BIGDATA.ZIP in FOLDER/Updates
  bench_tool.py tree ROOT FOLDER --files N --bytes B   N small .UPD files there
  bench_tool.py tree ROOT FOLDER --mix N --mix-mib M   N .UPD files, 1 KiB to 5 MiB, M MiB in all
  bench_tool.py timed --timeout S --record FILE -- CMD...
  bench_tool.py span LOGSLICE --start T --wall S    phases of one program run
  bench_tool.py report RESULTS                      the table
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time
import json

MIB = 1024 * 1024


def make_tree(args):
    """The location's folders as the program lists them (upper-case, since
    the FTP server matches names exactly), an empty software folder and the
    log folder the program uploads its transfer log to."""
    asp = os.path.join(args.root, "FTP", "ASP")
    client = args.folder.split("/", 1)[0]
    updates = os.path.join(asp, args.folder, "Updates")
    for folder in (os.path.join(asp, client, "BIN"), updates,
                   os.path.join(asp, args.folder, "FTPLog")):
        os.makedirs(folder, exist_ok=True)
    if args.big_mib:
        with open(os.path.join(updates, "BIGDATA.ZIP"), "wb") as out:
            out.truncate(args.big_mib * MIB)  # sparse: made at once, read as zeros
    block = os.urandom(args.bytes)
    for number in range(1, args.files + 1):
        with open(os.path.join(updates, "F%04d.UPD" % number), "wb") as out:
            out.write(block)
    for number, size in enumerate(mix_sizes(args.mix, args.mix_mib * MIB), 1):
        with open(os.path.join(updates, "F%04d.UPD" % number), "wb") as out:
            out.write(os.urandom(size))


def mix_sizes(count, total, smallest=1024, largest=5 * MIB):
    """A location update's sizes: many small files, few big ones, from
    `smallest` to `largest`, about `total` bytes in all. Size i of n is
    smallest * (largest / smallest) ** ((i / (n - 1)) ** p), the power p
    found by halving so that the sizes add up to the total."""
    if count < 2:
        return [min(total, largest)] * count

    def sizes(power):
        return [int(smallest * (largest / smallest) ** ((i / (count - 1)) ** power)) for i in range(count)]

    low, high = 0.01, 100.0
    for _ in range(60):
        middle = (low * high) ** 0.5
        if sum(sizes(middle)) > total:
            low = middle
        else:
            high = middle
    return sizes(high)


def timed(args):
    """Runs CMD with a bound; writes "wall rss_kib rc start_epoch cpu" to the
    record. wait4 gives this child's own peak resident set size and its CPU
    time (user and system, its threads and waited-for children included)."""
    epoch = time.time()
    started = time.monotonic()
    child = subprocess.Popen(args.cmd, stdin=subprocess.DEVNULL)
    expired = threading.Event()

    def expire():
        expired.set()
        try:
            child.kill()
        except ProcessLookupError:
            pass

    timer = threading.Timer(args.timeout, expire)
    timer.start()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - started
    timer.cancel()
    child.returncode = os.waitstatus_to_exitcode(status)
    code = 124 if expired.is_set() else child.returncode
    with open(args.record, "w", encoding="utf-8") as out:
        out.write("%.6f %d %d %.6f %.6f\n" % (wall, usage.ru_maxrss, code, epoch,
                                              usage.ru_utime + usage.ru_stime))
    sys.exit(code)


def span(args):
    """The phases of one program run from the simulator's request log:
    transfer (first getFile's arrival to the arrival of the next other request,
    the log upload: the downloads with their size checks and renames), start-up
    (process start to the first request: the robot, the setup window, the
    settings files), listing (first request to first getFile) and finish (the
    log upload, the local update and the exit). "- - - -" when not derivable."""
    entries = []
    with open(args.log, encoding="utf-8") as log:
        for line in log:
            if line.strip():
                entries.append(json.loads(line))
    gets = [i for i, e in enumerate(entries) if e.get("kind") == "getFile"]
    if not gets or gets[-1] + 1 >= len(entries):
        print("- - - -")
        return
    first, got, after = entries[0]["time"], entries[gets[0]]["time"], entries[gets[-1] + 1]["time"]
    print("%.6f %.6f %.6f %.6f" % (after - got, first - args.start, got - first,
                                   args.start + args.wall - after))


PHASES = ("transfer", "startup", "listing", "finish")


def read_results(path):
    """({scenario: meta}, {(scenario, tool): {"wall": [...], "rss": [...], "cpu": [...],
    phase: [...], "requests": [...]}}, {scenario: (rtt_ms, mbit)})"""
    runs = {}
    meta = {}
    lines = {}
    with open(path, encoding="utf-8") as results:
        for line in results:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "meta":
                meta[fields[1]] = {"bytes": int(fields[2]), "files": int(fields[3]),
                                   "title": " ".join(fields[4:])}
                continue
            if fields[0] == "line":
                lines[fields[1]] = (float(fields[2]), float(fields[3]))
                continue
            scenario, tool, _, wall, rss, cpu = fields[:6]
            entry = runs.setdefault((scenario, tool), {"wall": [], "rss": [], "cpu": []})
            entry["wall"].append(float(wall))
            entry["rss"].append(int(rss))
            entry["cpu"].append(float(cpu))
            for name, value in zip(PHASES + ("requests",), fields[6:]):
                if value != "-":
                    entry.setdefault(name, []).append(float(value))
    return meta, runs, lines


def mib_per_s(size, seconds):
    return size / MIB / seconds if seconds > 0 else float("inf")


def median(entry, name):
    return statistics.median(entry[name])


def cpu_per_file(program, curl, info):
    files = max(1, info["files"])
    return median(program, "cpu") / files, median(curl, "cpu") / files


# scenario: (what is compared, [(goal text, met(program, curl, info))]);
# program and curl are the runs' entries, info the scenario's meta.
GOALS = {
    "http": ("throughput", [("program >= 1.5 x curl's throughput",
                             lambda p, c, i: median(p, "wall") * 1.5 <= median(c, "wall"))]),
    "many": ("time", [("program time <= curl's",
                       lambda p, c, i: median(p, "wall") <= median(c, "wall")),
                      ("program CPU a file <= 2 x curl's",
                       lambda p, c, i: median(p, "cpu") <= 2 * median(c, "cpu"))]),
    "ftp": ("throughput", [("program >= curl's throughput",
                            lambda p, c, i: median(p, "wall") <= median(c, "wall"))]),
    "wan": ("time", [("program time <= curl's",
                      lambda p, c, i: median(p, "wall") <= median(c, "wall")),
                     ("program time <= 1.3 x the line's limit",
                      lambda p, c, i: median(p, "wall") <= 1.3 * i["limit"])]),
}


def line_limit(info, rtt_ms, mbit, requests):
    """The least a run over the line can take: its bytes at the line's rate,
    one round trip a request (a request goes out only when the one before it
    is answered), and two for the first connection (TCP, then TLS 1.3)."""
    return info["bytes"] * 8 / (mbit * 1e6) + (requests + 2) * rtt_ms / 1000


def report_line(info, program, curl, rtt_ms, mbit):
    requests = median(program, "requests") if program.get("requests") else info["files"]
    info["limit"] = line_limit(info, rtt_ms, mbit, requests)
    curl_limit = line_limit(info, rtt_ms, mbit, info["files"])
    print("%-34s %5s %10.3f %10.3f %29s %s" % (
        "  the line's limit", "", info["limit"], curl_limit, "",
        "%d B at %g Mbit/s + (%d requests + 2) x %g ms" % (info["bytes"], mbit, requests, rtt_ms)))
    print("%-34s %5s %10.2f %10.2f" % (
        "  time / limit", "", median(program, "wall") / info["limit"], median(curl, "wall") / curl_limit))


def report_scenario(scenario, info, program, curl, lines):
    p, c = median(program, "wall"), median(curl, "wall")
    kind, goals = GOALS[scenario]
    ratio = c / p if kind == "throughput" else p / c
    print("%-34s %5d %10.3f %10.3f %9.1f %9.1f %8.2f" % (
        info["title"], len(program["wall"]), p, c, mib_per_s(info["bytes"], p),
        mib_per_s(info["bytes"], c), ratio))
    if program.get("transfer"):
        t = median(program, "transfer")
        print("%-34s %5s %10.3f %10s %9.1f %9s %8.2f  %s" % (
            "  program, transfer only", "", t, "", mib_per_s(info["bytes"], t), "",
            c / t if kind == "throughput" else t / c, "first getFile to the next request"))
        print("%-34s %s" % ("  program phases (median s)", "  ".join(
            "%s %.3f" % (name, median(program, name)) for name in PHASES)))
    print("%-34s %5s %10.3f %10.3f %29s %s" % (
        "  CPU time (user + system)", "", median(program, "cpu"), median(curl, "cpu"), "",
        "the processes' own work, not waits"))
    if info["files"] > 1:
        mine, theirs = cpu_per_file(program, curl, info)
        print("%-34s %5s %10.5f %10.5f" % ("  CPU time a file", "", mine, theirs))
    if scenario in lines:
        report_line(info, program, curl, *lines[scenario])
    for text, met in goals:
        print("%-34s goal %s: %s" % ("", text, "met" if met(program, curl, info) else "NOT met"))


def report(args):
    meta, runs, lines = read_results(args.results)
    print("%-34s %5s %10s %10s %9s %9s %8s" % (
        "scenario", "runs", "program s", "curl s", "prog MiB/s", "curl MiB/s", "ratio"))
    for scenario in ("http", "many", "ftp", "wan"):
        program, curl = runs.get((scenario, "program")), runs.get((scenario, "curl"))
        if program and curl and scenario in meta:
            report_scenario(scenario, meta[scenario], program, curl, lines)
    print()
    print("ratio: curl time / program time for throughput, program time / curl time for 'time'")
    print()
    print("%-34s %12s %12s %12s" % ("peak resident memory", "program MiB", "curl MiB", "goal < 32 MiB"))
    for scenario in ("http", "huge", "many", "ftp", "wan"):
        program = runs.get((scenario, "program"))
        if not program or scenario not in meta:
            continue
        curl = runs.get((scenario, "curl"))
        peak = max(program["rss"]) / 1024
        print("%-34s %12.1f %12s %12s" % (
            meta[scenario]["title"], peak,
            "%.1f" % (max(curl["rss"]) / 1024) if curl else "-", "met" if peak < 32 else "NOT met"))
        if scenario == "huge":
            for name, runs_of in (("program", program), ("curl", curl)):
                if runs_of:
                    wall = median(runs_of, "wall")
                    print("%-34s %12.3f s (%.1f MiB/s)" % (
                        "  %s whole run" % name, wall, mib_per_s(meta[scenario]["bytes"], wall)))


def main(argv):
    parser = argparse.ArgumentParser(prog="bench_tool.py")
    commands = parser.add_subparsers(dest="command", required=True)
    tree = commands.add_parser("tree")
    tree.add_argument("root")
    tree.add_argument("folder")
    tree.add_argument("--big-mib", type=int, default=0)
    tree.add_argument("--files", type=int, default=0)
    tree.add_argument("--bytes", type=int, default=1024)
    tree.add_argument("--mix", type=int, default=0)
    tree.add_argument("--mix-mib", type=float, default=30)
    run = commands.add_parser("timed")
    run.add_argument("--timeout", type=float, required=True)
    run.add_argument("--record", required=True)
    run.add_argument("cmd", nargs=argparse.REMAINDER)
    spans = commands.add_parser("span")
    spans.add_argument("log")
    spans.add_argument("--start", type=float, required=True, help="the run's start, epoch seconds")
    spans.add_argument("--wall", type=float, required=True, help="the run's length, seconds")
    table = commands.add_parser("report")
    table.add_argument("results")
    args = parser.parse_args(argv)
    if args.command == "timed" and args.cmd[:1] == ["--"]:
        args.cmd = args.cmd[1:]
    {"tree": make_tree, "timed": timed, "span": span, "report": report}[args.command](args)


if __name__ == "__main__":
    main(sys.argv[1:])
