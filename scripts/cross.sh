#!/usr/bin/env bash
# Proves the portable libraries (console, convert, flow and the terminal core) build for
# mingw-w64, Windows' toolchain (the browser's toolchain builds them with the web host, in
# scripts/web.sh). An operating-system call or an unportable library call in them fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh cmake make g++-mingw-w64-x86-64

libraries=(quorvath_console quorvath_convert quorvath_flow quorvath_terminal)
common=(-DQUORVATH_HOST=none -DQUORVATH_WERROR=ON -DCMAKE_BUILD_TYPE=Release)

echo "== mingw-w64"
cmake -S . -B build-cross-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "${common[@]}" >/dev/null
cmake --build build-cross-mingw -j "$(nproc)" --target "${libraries[@]}"

