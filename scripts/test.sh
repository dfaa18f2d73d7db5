#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh cmake g++ make pkg-config libgtest-dev libgmock-dev \
  libbenchmark-dev libvterm-dev libfast-float-dev libfmt-dev

build=${QUORVATH_BUILD_DIR:-build-test}
cmake -S . -B "$build" -DQUORVATH_TESTS=ON -DQUORVATH_WERROR="${QUORVATH_WERROR:-ON}" \
  -DQUORVATH_SANITIZE="${QUORVATH_SANITIZE:-}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
