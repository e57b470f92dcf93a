#!/bin/sh
# Builds ZOLV.COM and runs DEMO.BAT with it in DOSBox: in a window where
# there is a display, headless otherwise, printing the final screen.
set -e
cd "$(dirname "$0")/.."
scripts/build.sh --quiet
exec python3 tests/dos/demo.py "$@"
