#!/usr/bin/env bash
# The web version's tests in headless Chromium: builds the site (scripts/web.sh), installs the
# tests' pinned npm packages, makes sure the POSIX program is built (its records are what the
# page's downloads must equal) and runs tests/web with Node's test runner.
# Settings: QUORVATH_WEB_SITE tests a site built elsewhere (and skips the build here),
# QUORVATH_POSIX_BINARY names a POSIX program already built, QUORVATH_CHROMIUM the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
bash scripts/install_packages.sh chromium python3
need_node web_test.sh

if [[ -z ${QUORVATH_WEB_SITE:-} ]]; then
  [[ -f scripts/web.sh ]] || { echo "web_test.sh: no scripts/web.sh builds the site" >&2; exit 1; }
  bash scripts/web.sh
fi

if [[ -z ${QUORVATH_POSIX_BINARY:-} ]]; then
  # The same build folder and settings as the test command, so a build it made is reused.
  build=${QUORVATH_BUILD_DIR:-build-test}
  if [[ ! -f $build/CMakeCache.txt ]]; then
    install_for test
    configure test "$build"
  fi
  cmake --build "$build" -j "$(nproc)" --target quorvath >/dev/null
  export QUORVATH_POSIX_BINARY=$PWD/$build/quorvath
fi

bash scripts/npm_ci.sh tests/web

# One test file at a time: each starts its own browser, and two at once only compete for cores.
cd tests/web
node --test --test-concurrency=1 --test-reporter=spec
