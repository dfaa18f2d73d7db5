#!/usr/bin/env bash
# Whole runs with both streams redirected, by a program under test (quorvath.exe under Wine, a
# release's packaged program) and by the Linux binary of the build under test, each in a fresh
# working directory: standard output, the record files left behind and the exit status must be
# the same, byte for byte.
#   whole_run.sh LINUX_BINARY COMMAND...     e.g. whole_run.sh build/quorvath wine quorvath.exe
set -euo pipefail
linux=$1
shift
tested=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, then the bytes typed
cases=(
  # A SAGA-to-AD&D conversion, no to both questions, and a key for each of the farewell's pauses.
  "saga-to-adnd" $'1\r6\r9\r5\r7\r4\r3\rN\rN\r  '
  # An AD&D-to-SAGA conversion typed with LF line ends.
  "adnd-to-saga" $'2\n12\n4\n1\n10\ny\n9\nn\n8\n5\nn\nN\n'
  # The input ends in the middle of a conversion: the failure report, status 255.
  "input-ends-early" $'2\r6\r'
)

# run DIR SIDE COMMAND...: the command in DIR/SIDE, its output and status beside that folder.
run() {
  local dir=$1 side=$2 status=0
  shift 2
  (cd "$dir/$side" && "$@" < ../input > "../$side.out") || status=$?
  echo "$status" > "$dir/$side.status"
}

# Every run at once: the farewell's pauses make each last about ten seconds.
pids=()
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  name=${cases[i]}
  mkdir -p "$work/$name/tested" "$work/$name/linux"
  printf '%s' "${cases[i + 1]}" > "$work/$name/input"
  run "$work/$name" tested "${tested[@]}" &
  pids+=($!)
  run "$work/$name" linux "$linux" &
  pids+=($!)
done
wait "${pids[@]}"

failed=0
differs() {
  echo "$name: $*"
  failed=1
}
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  name=${cases[i]}
  dir=$work/$name
  [[ $(cat "$dir/tested.status") == $(cat "$dir/linux.status") ]] ||
    differs "exit status $(cat "$dir/tested.status") from ${tested[*]}, $(cat "$dir/linux.status") from $linux"
  cmp -s "$dir/tested.out" "$dir/linux.out" || {
    differs "standard output differs:"
    diff <(od -c "$dir/linux.out") <(od -c "$dir/tested.out") | head -20 || true
  }
  [[ $(ls "$dir/tested") == $(ls "$dir/linux") ]] ||
    differs "files left: [$(ls "$dir/tested")] by ${tested[*]}, [$(ls "$dir/linux")] by $linux"
  for file in "$dir"/linux/*; do
    [[ -e $file ]] || continue
    cmp -s "$file" "$dir/tested/${file##*/}" || differs "${file##*/} differs"
  done
  ((failed)) || echo "$name: the same $(wc -c < "$dir/linux.out") bytes of output, files [$(ls "$dir/linux")], status $(cat "$dir/linux.status")"
done
exit $failed
