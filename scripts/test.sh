#!/bin/sh
# Builds ZOLV.COM and runs every test: host tests on the fake machine and
# DOS tests in a headless DOSBox. Extra arguments go to ctest (for
# example -L host, -L dos or -R calc).
set -e
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
exec ctest --output-on-failure -j2 "$@"
