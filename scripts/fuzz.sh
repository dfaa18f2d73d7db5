#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each for a bounded time (seconds, default 30) from its seed corpus. New inputs go to a
# scratch directory, so the committed corpus only changes by hand. A crash fails the script and
# leaves its input in the scratch directory, whose path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/install_packages.sh cmake make pkg-config clang libclang-rt-14-dev libvterm-dev \
  libfast-float-dev libfmt-dev

build=${QUORVATH_FUZZ_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DQUORVATH_FUZZ=ON \
  -DQUORVATH_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

scratch=$(mktemp -d)
echo "fuzz scratch: $scratch"
status=0
for program in "$build"/fuzz/*_fuzz; do
  [[ -x $program ]] || continue
  name=$(basename "$program" _fuzz)
  mkdir -p "$scratch/$name" "fuzz/corpus/$name"
  echo "== $name: $seconds s"
  if ! (cd "$scratch/$name" &&
        "$OLDPWD/$program" -max_total_time="$seconds" -print_final_stats=1 \
          "$scratch/$name" "$OLDPWD/fuzz/corpus/$name" 2>&1 | tail -n 12); then
    status=1
  fi
done
exit $status
