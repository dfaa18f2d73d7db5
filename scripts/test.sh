#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, checks format and lint, and runs
# the whole suite, then the other hosts' suites: the web version's in headless Chromium and the
# Windows program's under Wine, both against this build's program.
# QUORVATH_LINT=0 leaves out the format and lint check, QUORVATH_CROSS=0 the other hosts.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_for test

build=${QUORVATH_BUILD_DIR:-build-test}
configure test "$build"
cmake --build "$build" -j "$(nproc)"
if [[ ${QUORVATH_LINT:-1} != 0 ]]; then bash scripts/lint.sh "$build"; fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [[ ${QUORVATH_CROSS:-1} != 0 ]]; then
  QUORVATH_POSIX_BINARY=$PWD/$build/quorvath bash scripts/web_test.sh
  QUORVATH_LINUX_BINARY=$PWD/$build/quorvath bash scripts/windows.sh
fi
