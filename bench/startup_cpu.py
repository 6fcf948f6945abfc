#!/usr/bin/env python3
"""Start to first painted frame and exit, in CPU time and peak memory.

Runs the wizard and the bare window pair by pair, each pinned to one
processor, on the offscreen platform with the first-frame probe preloaded,
and prints the median CPU time (user + system, from wait4) and the median
peak resident set size of each, with their ratios. CPU time, unlike wall
time, hardly moves with the load of other processes on a shared machine.

Usage: bench/startup_cpu.py BUILD_DIR [PAIRS]   (default 40 pairs)
"""
import os
import statistics
import subprocess
import sys
import tempfile

build = os.path.abspath(sys.argv[1])
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 40
programs = {"bare": f"{build}/bench/bare-window", "wizard": f"{build}/app/oskel-wizard"}
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
env.update(QT_QPA_PLATFORM="offscreen", LD_PRELOAD=f"{build}/bench/libfirst_frame_probe.so")
cpu = os.sched_getaffinity(0)
pin = min(cpu)


def run(program, scratch):
    process = subprocess.Popen([program], cwd=scratch, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, {pin}))
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{program} ended with status {status}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


with tempfile.TemporaryDirectory() as scratch:
    for program in programs.values():  # warm the caches
        run(program, scratch)
    seconds = {name: [] for name in programs}
    peak = {name: [] for name in programs}
    for _ in range(pairs):
        for name, program in programs.items():
            s, kib = run(program, scratch)
            seconds[name].append(s)
            peak[name].append(kib)

ratios = sorted(w / b for w, b in zip(seconds["wizard"], seconds["bare"]))
cpu_b, cpu_w = statistics.median(seconds["bare"]), statistics.median(seconds["wizard"])
rss_b, rss_w = statistics.median(peak["bare"]), statistics.median(peak["wizard"])
print(f"| offscreen, CPU time (median of {pairs} pairs) | {cpu_b * 1000:.1f} ms | {cpu_w * 1000:.1f} ms "
      f"| {cpu_w / cpu_b:.2f} (pairs: {ratios[len(ratios) // 4]:.2f}–{ratios[3 * len(ratios) // 4]:.2f}) |")
print(f"| offscreen, peak RSS | {rss_b / 1024:.2f} MiB | {rss_w / 1024:.2f} MiB | {rss_w / rss_b:.3f} |")
