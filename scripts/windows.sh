#!/usr/bin/env bash
# Builds the Windows program, build-windows/quorvath.exe, with mingw-w64 and runs its tests under
# Wine: the portable suites, the Windows host's own tests, a redirected whole run compared byte
# for byte with the Linux binary, and a conversion typed at Wine's console in a tmux pane.
# QUORVATH_LINUX_BINARY names a Linux build to compare with; without it one is built here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_for windows

build=build-windows
jobs=$(nproc)
linux=${QUORVATH_LINUX_BINARY:-}
if [[ -z $linux ]]; then
  echo "== the Linux binary to compare with"
  configure program "$build/linux"
  cmake --build "$build/linux" -j "$jobs" --target quorvath
  linux=$PWD/$build/linux/quorvath
fi

echo "== quorvath.exe and its tests"
configure windows "$build" -DQUORVATH_WINEPREFIX="$PWD/$build/wineprefix" \
  -DQUORVATH_LINUX_BINARY="$linux"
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
