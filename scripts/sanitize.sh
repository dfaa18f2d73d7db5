#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Warnings stay warnings here: the sanitizers make g++ warn falsely inside the standard library.
set -euo pipefail
cd "$(dirname "$0")/.."
QUORVATH_BUILD_DIR=${QUORVATH_BUILD_DIR:-build-asan} \
  QUORVATH_SANITIZE=address,undefined QUORVATH_WERROR=OFF QUORVATH_LINT=0 QUORVATH_CROSS=0 bash scripts/test.sh
