#!/bin/sh
# Installs what building and testing ZOLV needs on Debian: the compiler,
# CMake, GoogleTest, DOSBox, Python, libpng, zip, clang's fuzzer, the
# Unicorn emulator library (the host tests run ZOLV.COM under it) and
# Node with npm. As root it installs what is missing with apt-get;
# otherwise it prints the command to run and fails. Then it installs
# DOSBox-X, the npm package "emulators" at a pinned version, into
# build/dosbox-x (not globally). With --demo only what the demo needs:
# the compiler, CMake, Python, libpng and DOSBox.
set -e
cd "$(dirname "$0")/.."
EMULATORS_VERSION=8.4.2

need=""
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

have_cmd g++ || need="$need g++"
have_cmd ld || need="$need binutils"
have_cmd cmake || need="$need cmake"
have_cmd make || need="$need make"
have_cmd python3 || need="$need python3"
have_cmd dosbox || need="$need dosbox"
have_pkg libpng-dev || need="$need libpng-dev"
have_pkg pkg-config || need="$need pkg-config"
demo=false
[ "$1" = --demo ] && demo=true
if ! $demo; then
    have_cmd zip || need="$need zip"
    have_cmd unzip || need="$need unzip"
    have_cmd clang++ || need="$need clang"
    have_cmd node || need="$need nodejs"
    have_cmd npm || need="$need npm"
    have_pkg libgtest-dev || need="$need libgtest-dev"
    have_pkg libunicorn-dev || need="$need libunicorn-dev"
    have_pkg libclang-rt-14-dev || have_pkg libclang-rt-dev || need="$need libclang-rt-14-dev"
fi

if [ -z "$need" ]; then
    :
elif [ "$(id -u)" = 0 ]; then
    echo "setup: installing$need"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends $need >/dev/null ||
        { apt-get update >/dev/null && apt-get install -y --no-install-recommends $need >/dev/null; }
else
    echo "setup: missing packages. Install them with:"
    echo "    sudo apt-get install$need"
    exit 1
fi

$demo && exit 0
if ! grep -qs "\"version\": \"$EMULATORS_VERSION\"" build/dosbox-x/node_modules/emulators/package.json; then
    echo "setup: installing DOSBox-X (npm package emulators $EMULATORS_VERSION) into build/dosbox-x"
    mkdir -p build/dosbox-x
    npm install --prefix build/dosbox-x --no-save --no-audit --no-fund --loglevel=error \
        "emulators@$EMULATORS_VERSION" >/dev/null
fi
