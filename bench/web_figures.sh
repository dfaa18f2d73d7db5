#!/usr/bin/env bash
# The web version's figures against its floor (bench/floor_page: the same xterm.js, options and
# CSS showing the program's title bytes in one write), measured interleaved in one headless
# Chromium with their ratios: the size of all files (gzip), the time from page load to the title
# screen and the echo latency of a key, for the site and for the single file quorvath.html where
# it has been built. The POSIX program's own figures in a pty (bench/pty_speed) close it.
# Usage: web_figures.sh [BUILD_DIR]   (the benchmarks' release build, default build-bench)
# QUORVATH_WEB_SITE measures a site built elsewhere instead of building one with scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
bash scripts/install_packages.sh chromium python3
if [[ ! -x $build/bench/pty_speed ]]; then
  bash scripts/install_packages.sh cmake g++ make pkg-config libbenchmark-dev libgtest-dev \
    libgmock-dev libvterm-dev libfast-float-dev libfmt-dev
  cmake -S . -B "$build" -DQUORVATH_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" >/dev/null
fi
site=${QUORVATH_WEB_SITE:-build-web/site}
if [[ -z ${QUORVATH_WEB_SITE:-} ]]; then bash scripts/web.sh >/dev/null; fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

b=$(cd "$build" && pwd)
pty_table=$(mktemp)
trap 'rm -f "$pty_table"' EXIT
"$b/bench/pty_speed" "$b/quorvath" "$b/bench/raw_echo" "$b/bench/trivial_start" \
  "${QUORVATH_FIGURE_KEYS:-200}" >"$pty_table"
node bench/web_figures.mjs "$site" "$b/quorvath" "$pty_table"
