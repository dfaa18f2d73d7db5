#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, checks format and lint, and runs
# the whole suite, then the other hosts' suites: the web version's in headless Chromium and the
# Windows program's under Wine, both against this build's program. Ends with one line over all
# the suites it ran: N passed, N failed, N skipped.
# QUORVATH_LINT=0 leaves out the format and lint check, QUORVATH_CROSS=0 the other hosts.
# Without Node.js 20 or newer the web parts are skipped, and say so; under CI=true nothing is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_for test

build=${QUORVATH_BUILD_DIR:-build-test}
configure test "$build"
cmake --build "$build" -j "$(nproc)"
if [[ ${QUORVATH_LINT:-1} != 0 ]]; then bash scripts/lint.sh "$build"; fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0 failed=0 skipped=0 broken=()
# suite NAME COMMAND...: runs a suite, its output shown and its runner's closing lines counted
# (CTest's or Node's test runner's). A suite that fails without a count of failures still fails.
suite() {
  local name=$1 status=0 log=$logs/$1 total=0 bad=0 skip=0
  shift
  "$@" 2>&1 | tee "$log" || status=$?
  if grep -q 'tests failed out of' "$log"; then
    read -r bad total < <(sed -n 's/.* \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$log" |
      tail -1)
    skip=$(grep -c '^[[:space:]]*[0-9]* - .* (\(Skipped\|Not Run\|Disabled\))$' "$log" || true)
  elif grep -q '^ℹ pass ' "$log"; then
    local pass
    pass=$(sed -n 's/^ℹ pass //p' "$log" | tail -1)
    last() { sed -n "s/^ℹ $1 //p" "$log" | tail -1; }
    bad=$(($(last fail) + $(last cancelled)))
    skip=$(($(last skipped) + $(last todo)))
    total=$((pass + bad + skip))
  fi
  passed=$((passed + total - bad - skip)) failed=$((failed + bad)) skipped=$((skipped + skip))
  if ((status != 0 || bad != 0)); then broken+=("$name"); fi
}

suite native ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [[ ${QUORVATH_CROSS:-1} == 0 ]]; then
  echo "skipped: the web and Windows suites (QUORVATH_CROSS=0)"
else
  if node_or_skip test.sh "the web version's tests in headless Chromium"; then
    suite web env QUORVATH_POSIX_BINARY="$PWD/$build/quorvath" bash scripts/web_test.sh
  else
    # Counted by its test files: no runner ran to count its tests.
    skipped=$((skipped + $(ls tests/web/*.test.js | wc -l)))
  fi
  suite windows env QUORVATH_LINUX_BINARY="$PWD/$build/quorvath" bash scripts/windows.sh
fi

((${#broken[@]} == 0)) || echo "test.sh: failed: ${broken[*]}"
echo "test.sh: $passed passed, $failed failed, $skipped skipped"
((${#broken[@]} == 0))
