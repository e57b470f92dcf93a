#!/bin/sh
# Builds ZOLV.COM and what the demo needs (two test-only DOS programs
# and the picture tool), then runs DEMO.BAT with it in DOSBox: in a
# window where there is a display, headless otherwise, printing the final
# screen. It installs only what the demo needs (scripts/setup.sh --demo).
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh --demo
# A build folder already set up keeps its settings; a new one gets no
# tests, which the demo does not need.
if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build >/dev/null
else
    cmake -S . -B build -DZOLV_TESTS=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target zolv_com dos_program_scrdump dos_program_fontdump \
    screen_png >/dev/null
exec python3 tests/dos/demo.py "$@"
