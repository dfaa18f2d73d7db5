#!/usr/bin/env bash
# Proves the portable libraries (console, convert, flow and the terminal core) build for the
# other hosts' toolchains: Emscripten for the browser and mingw-w64 for Windows. An
# operating-system call or an unportable library call in them fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh cmake make emscripten g++-mingw-w64-x86-64

libraries=(quorvath_console quorvath_convert quorvath_flow quorvath_terminal)
common=(-DQUORVATH_HOST=none -DQUORVATH_WERROR=ON -DCMAKE_BUILD_TYPE=Release)

echo "== mingw-w64"
cmake -S . -B build-cross-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "${common[@]}" >/dev/null
cmake --build build-cross-mingw -j "$(nproc)" --target "${libraries[@]}"

echo "== Emscripten"
# Debian's emcc runs its JavaScript tools with the machine's Node.js, which finds Debian's own
# modules through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build-cross-emscripten "${common[@]}" >/dev/null
cmake --build build-cross-emscripten -j "$(nproc)" --target "${libraries[@]}"
