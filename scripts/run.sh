#!/usr/bin/env bash
# Installs what the program needs to build (Debian packages through apt-get), builds it in
# build/ and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_for program
configure program build
cmake --build build -j "$(nproc)"
exec ./build/quorvath
