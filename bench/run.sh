#!/usr/bin/env bash
# Runs every benchmark and prints the figures as Markdown tables (also written
# to build/bench-results.md):
# 1. whole process, start to first painted frame and exit: oskel-wizard
#    against an empty window of the same size (bare-window), side by side
#    with hyperfine, on the offscreen platform and on xcb under Xvfb;
# 2. peak memory (maximum resident set size) of the same runs, and the CPU
#    time of each (bench/startup_cpu.py), which the load of a shared machine
#    hardly moves;
# 3. in-process: building the form, each kind of handler, composing the
#    file, a whole Save (Google Benchmark).
# Usage: bench/run.sh [RUNS]   (hyperfine runs per program and platform, default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
. tests/e2e/xvfb.sh

runs=${1:-40}
build=$root/build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target oskel-wizard bare-window first_frame_probe bench_wizard

probe=$build/bench/libfirst_frame_probe.so
wizard=$build/app/oskel-wizard
bare=$build/bench/bare-window
scratch=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$scratch"; }
trap cleanup EXIT
start_xvfb || { echo "Xvfb could not start: no xcb figures" >&2; exit 1; }
trap cleanup EXIT
xcb_display=$DISPLAY

# Each run starts in an empty folder and ends itself after its first frame.
run_env() {  # platform
    if [ "$1" = xcb ]; then
        echo "env -u WAYLAND_DISPLAY DISPLAY=$xcb_display QT_QPA_PLATFORM=xcb LD_PRELOAD=$probe"
    else
        echo "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen LD_PRELOAD=$probe"
    fi
}

# Median of the peak resident set sizes of RUNS runs, in KiB.
peak_rss() {  # platform program
    local sizes=() i
    for i in $(seq 1 15); do
        sizes+=("$(cd "$scratch" && /usr/bin/time -f %M $(run_env "$1") "$2" 2>&1 >/dev/null | tail -n 1)")
    done
    printf '%s\n' "${sizes[@]}" | sort -n | sed -n 8p
}

results=$build/bench-results.md
{
    echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
         "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo);" \
         "$(. /etc/os-release && echo "$PRETTY_NAME"); Qt $(dpkg-query -W -f='${Version}' libqt6core6 | cut -d- -f1);" \
         "load average at start $(cut -d' ' -f1-3 /proc/loadavg)."
    echo
    echo "### Start to first painted frame and exit"
    echo
    echo "| platform | bare window | oskel-wizard | ratio | peak RSS bare | peak RSS wizard | ratio |"
    echo "|---|---|---|---|---|---|---|"
} >"$results"

for platform in offscreen xcb; do
    env_prefix=$(run_env "$platform")
    (cd "$scratch" && hyperfine -N --warmup 3 --runs "$runs" --style basic \
        --export-json "$scratch/$platform.json" \
        -n bare "$env_prefix $bare" -n wizard "$env_prefix $wizard") >&2
    bare_kib=$(peak_rss "$platform" "$bare")
    wizard_kib=$(peak_rss "$platform" "$wizard")
    python3 - "$scratch/$platform.json" "$platform" "$bare_kib" "$wizard_kib" >>"$results" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
platform, bare_kib, wizard_kib = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
bare, wizard = runs["bare"], runs["wizard"]
fmt = lambda r: f'{r["mean"] * 1000:.1f} ± {r["stddev"] * 1000:.1f} ms'
print(f'| {platform} | {fmt(bare)} | {fmt(wizard)} | {wizard["mean"] / bare["mean"]:.2f} '
      f'| {bare_kib / 1024:.1f} MiB | {wizard_kib / 1024:.1f} MiB | {wizard_kib / bare_kib:.2f} |')
PY
done

{
    echo
    echo "### Start to first painted frame and exit, CPU time (offscreen, one processor, pair by pair)"
    echo
    echo "| what | bare window | oskel-wizard | ratio |"
    echo "|---|---|---|---|"
    python3 bench/startup_cpu.py "$build" "$runs"
} >>"$results"

# In-process: the cwd of the benchmark is its own scratch folder (Save writes there).
(cd "$scratch" && "$build/bench/bench_wizard" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    --benchmark_out="$scratch/inprocess.json" --benchmark_out_format=json >/dev/null)
python3 - "$scratch/inprocess.json" >>"$results" <<'PY'
import json, sys
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}
print()
print("### In process (offscreen; median of 5 repetitions, wall time)")
print()
print("| what | time | CPU time |")
print("|---|---|---|")
for b in rows:
    name = b["run_name"]
    label = b.get("label", "")
    ms = b["real_time"] * scale[b["time_unit"]]
    cpu = b["cpu_time"] * scale[b["time_unit"]]
    shown = f"{ms * 1000:.0f} µs" if ms < 1 else f"{ms:.2f} ms"
    cpu_shown = f"{cpu * 1000:.0f} µs" if cpu < 1 else f"{cpu:.2f} ms"
    print(f"| {name}{' — ' + label if label else ''} | {shown} | {cpu_shown} |")
PY
cat "$results"
