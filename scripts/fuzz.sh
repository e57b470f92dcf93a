#!/bin/sh
# Fuzzes whole ZOLV runs on the fake machine for SECONDS (default 600):
#   scripts/fuzz.sh [SECONDS] [FUZZ_BINARY]
# Without a binary it builds build/tests/fuzz/zolv_fuzz first. New inputs
# go to build/tests/fuzz/corpus, the committed seeds in tests/fuzz/corpus
# are read; a failing input is saved as build/tests/fuzz/crash-* and can
# be replayed with `build/tests/fuzz/zolv_fuzz FILE`.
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
exec "$binary" -max_total_time="$seconds" -timeout=10 -max_len=1024 \
    -print_final_stats=1 -artifact_prefix="$work/" \
    "$work/corpus" "$PWD/tests/fuzz/corpus"
