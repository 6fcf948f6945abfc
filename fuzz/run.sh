#!/usr/bin/env bash
# Runs every fuzz target for a while on its corpus in fuzz/corpus/<target>/.
# New inputs go to a scratch folder, so the corpus in the tree stays as it is;
# a crash is written into BUILD_DIR as <target>-crash-<hash> and fails the run.
#
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]   (default 20)
set -uo pipefail
build_dir=$1
seconds=${2:-20}
corpus_root=$(cd "$(dirname "$0")" && pwd)/corpus
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The workbooks' seeds are whole files saved by spreadsheet programs; a
# reading that takes more memory than a sheet's bounds allow is a fault.
for target in strtoint toansi compose read round_trip csv workbook workbook_xml; do
    mkdir -p "$scratch/$target"
    echo "-- fuzz_$target, ${seconds} s"
    limits=(-max_len=4096)
    case $target in workbook*) limits=(-max_len=16384 -rss_limit_mb=1024) ;; esac
    if ! "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
           "${limits[@]}" -artifact_prefix="$build_dir/$target-" "$scratch/$target" "$corpus_root/$target" >"$scratch/$target.log" 2>&1; then
        tail -n 60 "$scratch/$target.log"
        echo "FAIL: fuzz_$target"
        status=1
    else
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/$target.log" \
            | sed 's/^/   /'
    fi
done
exit $status
