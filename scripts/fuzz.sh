#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each of them from its corpus in fuzz/corpus/<target>/.
#
#   bash scripts/fuzz.sh [SECONDS]              a short run, SECONDS a target (default 30), as CI
#                                               does: new inputs go to a scratch folder, so the
#                                               committed corpus only changes by hand
#   bash scripts/fuzz.sh --long SECONDS [JOBS]  a long run, SECONDS a target on JOBS processes
#                                               (default 4): the new inputs are merged into the
#                                               corpus, which is then minimized, ready to commit
#
# QUORVATH_FUZZ_TARGETS names the targets to run (default all), QUORVATH_FUZZ_OPTIONS adds
# libFuzzer options (such as -max_len=1024) to every run. A crash fails the script and
# leaves its input in the scratch folder, whose path is printed; every target's closing figures
# (executions, rate, coverage) are printed either way.
set -euo pipefail
cd "$(dirname "$0")/.."
long=0
if [[ ${1:-} == --long ]]; then
  long=1
  shift
  seconds=${1:?usage: fuzz.sh --long SECONDS [JOBS]}
  jobs=${2:-4}
else
  seconds=${1:-30}
fi
bash scripts/install_packages.sh cmake make pkg-config clang libvterm-dev libfast-float-dev \
  libfmt-dev
# libFuzzer's runtime comes apart from clang, in the package of clang's own major version.
if ! compgen -G "$(clang -print-runtime-dir)/libclang_rt.fuzzer*" >/dev/null; then
  bash scripts/install_packages.sh "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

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
  if [[ -n ${QUORVATH_FUZZ_TARGETS:-} && " $QUORVATH_FUZZ_TARGETS " != *" $name "* ]]; then
    continue
  fi
  program=$PWD/$program
  corpus=$PWD/fuzz/corpus/$name
  mkdir -p "$scratch/$name/new" "$corpus"
  if ((long)); then
    echo "== $name: $seconds s on $jobs processes"
    # Fork mode: the processes share what they find, and the parent sums up their figures.
    if ! (cd "$scratch/$name" &&
          "$program" -fork="$jobs" -max_total_time="$seconds" -print_final_stats=1 \
            ${QUORVATH_FUZZ_OPTIONS:-} "$scratch/$name/new" "$corpus" >log 2>&1); then
      status=1
    fi
    grep -E '^#[0-9]+: cov' "$scratch/$name/log" | tail -n 1 || tail -n 20 "$scratch/$name/log"
    grep -E 'ERROR|crash-|leak-|timeout-|oom-' "$scratch/$name/log" | head -n 5 || true
    # The corpus anew: the fewest inputs that keep every feature of the old and the new.
    mkdir -p "$scratch/$name/minimized"
    "$program" -merge=1 "$scratch/$name/minimized" "$corpus" "$scratch/$name/new" \
      >"$scratch/$name/merge.log" 2>&1
    rm -f "$corpus"/*
    cp "$scratch/$name/minimized"/* "$corpus"/
    echo "   corpus: $(find "$corpus" -type f | wc -l) inputs"
  else
    echo "== $name: $seconds s"
    if ! (cd "$scratch/$name" &&
          "$program" -max_total_time="$seconds" -print_final_stats=1 \
            ${QUORVATH_FUZZ_OPTIONS:-} "$scratch/$name/new" "$corpus" 2>&1 | tail -n 12); then
      status=1
    fi
  fi
done
exit $status
