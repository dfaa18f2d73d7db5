#!/usr/bin/env bash
# Builds the Windows program, build-windows/quorvath.exe, with mingw-w64 and runs its tests under
# Wine: the portable suites, the Windows host's own tests, a redirected whole run compared byte
# for byte with the Linux binary, and a conversion typed at Wine's console in a tmux pane.
# QUORVATH_LINUX_BINARY names a Linux build to compare with; without it one is built here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh cmake make g++ g++-mingw-w64-x86-64 wine64 googletest tmux \
  libfast-float-dev libfmt-dev

build=build-windows
jobs=$(nproc)
linux=${QUORVATH_LINUX_BINARY:-}
if [[ -z $linux ]]; then
  echo "== the Linux binary to compare with"
  cmake -S . -B "$build/linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build/linux" -j "$jobs" --target quorvath
  linux=$PWD/$build/linux/quorvath
fi

echo "== quorvath.exe and its tests"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQUORVATH_TESTS=ON \
  -DQUORVATH_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DQUORVATH_WINEPREFIX="$PWD/$build/wineprefix" -DQUORVATH_LINUX_BINARY="$linux" >/dev/null
cmake --build "$build" -j "$jobs"

echo "== the tests under Wine"
# One wineserver for the whole run, with Wine's services started once here, instead of each
# test program starting and stopping them. Their output goes nowhere: a service that inherited
# a test's output would keep CTest waiting for its end.
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# A server already running for this prefix serves as well.
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1 </dev/null
ctest --test-dir "$build" --output-on-failure -j "$jobs"
