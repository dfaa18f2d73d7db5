#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every one of them; prints their tables.
set -euo pipefail
cd "$(dirname "$0")/.."
# GNU time for peak memory, strace for system calls, ncurses for the byte comparison.
bash scripts/install_packages.sh cmake g++ make pkg-config libbenchmark-dev libgtest-dev \
  libgmock-dev libvterm-dev libncurses-dev time strace libfast-float-dev libfmt-dev
build=${QUORVATH_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -DQUORVATH_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
for program in "$build"/bench/*_bench; do
  [[ -x $program ]] || continue
  echo "== $(basename "$program")"
  "$program"
done
for script in bench/*.sh; do
  [[ $(basename "$script") == run.sh ]] && continue
  echo "== $(basename "$script")"
  bash "$script" "$build"
done
