#!/usr/bin/env bash
# Installs what the program needs to build (Debian packages through apt-get), builds it in
# build/ and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh cmake g++ make libfmt-dev libfast-float-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/quorvath
