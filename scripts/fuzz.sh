#!/bin/sh
# Fuzzes whole runs of the shipped ZOLV.COM under the emulator on the fake
# machine for SECONDS (default 600):
#   scripts/fuzz.sh [SECONDS] [FUZZ_BINARY]
# Without a binary it builds build/tests/fuzz/zolv_fuzz first. New inputs
# go to build/tests/fuzz/corpus, the committed seeds in tests/fuzz/corpus
# are read; a failing input is saved as build/tests/fuzz/crash-* and can
# be replayed with `build/tests/fuzz/zolv_fuzz FILE`. Slow inputs (long
# waits) are chosen less often, so the runs go to new paths. The summary
# gives the runs, the runs per second and the basic blocks of ZOLV.COM
# that the runs reached.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-600}
binary=$2
if [ -z "$binary" ]; then
    cmake -S . -B build >/dev/null
    cmake --build build -j2 --target zolv_fuzz
    binary=build/tests/fuzz/zolv_fuzz
fi
work=$(dirname "$binary")
mkdir -p "$work/corpus"
log="$work/fuzz.log"
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -max_len=1024 \
    -entropic_scale_per_exec_time=1 -print_final_stats=1 -artifact_prefix="$work/" \
    "$work/corpus" "$PWD/tests/fuzz/corpus" 2>"$log" || status=$?
tail -n 40 "$log" | grep -v '^#' >&2 || true
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
blocks=$(sed -n 's/^ZOLV.COM: \([0-9]*\) basic blocks reached$/\1/p' "$log")
echo "fuzz: ${runs:-?} runs in $seconds s, ${rate:-?} runs a second, ${blocks:-?} basic blocks of ZOLV.COM reached" >&2
exit $status
