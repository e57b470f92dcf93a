#!/bin/sh
# Installs what is missing (scripts/setup.sh), configures and builds
# everything into build/. With --quiet only errors are shown.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DZOLV_TESTS=ON >/dev/null
if [ "$1" = --quiet ]; then
    cmake --build build -j"$(nproc)" >/dev/null
else
    cmake --build build -j"$(nproc)"
fi
