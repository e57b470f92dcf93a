#!/bin/sh
# Builds ZOLV.COM and prints its figures: size, memory kept, and the cost
# of each action against the cost of loading any program (see
# tests/dos/bench.py). Takes a few minutes.
set -e
cd "$(dirname "$0")/.."
scripts/build.sh --quiet
exec python3 tests/dos/bench.py "$@"
