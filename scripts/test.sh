#!/bin/sh
# Builds ZOLV.COM and runs every test, as many at once as there are
# cores: host tests on the fake machine and DOS tests in two headless
# DOSes, DOSBox 0.74 (dos.NAME) and DOSBox-X (dosx.NAME). Extra arguments
# go to ctest (for example -L host, -L dos, -L dos074, -L dosx or -R calc).
set -e
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
exec ctest --output-on-failure -j"$(nproc)" "$@"
