#!/usr/bin/env bash
# Memory over many SAGA-to-AD&D conversions in one run: 10, then 10,000 consecutive conversions
# through redirected input. Prints the peak resident memory of both runs and the conversions per
# second, and beside them the floor: the record's own file operations (open, cut, write, close)
# done 10,000 times on the same file system. The peak should not grow with the number of
# conversions; the rate should stay within 1.5 times the floor. Usage: conversions_memory.sh
# BUILD_DIR (the directory holding the quorvath binary).
set -euo pipefail
build=${1:?usage: conversions_memory.sh BUILD_DIR}
binary=$(cd "$build" && pwd)/quorvath
[[ -x $binary ]] || { echo "no quorvath binary in $build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Menu choice 1, then the ratings, "y" between conversions, "n" after the last one, and Ctrl-C
# at the program-choice prompt so that the run ends without the farewell's pauses.
ratings=$'6\r\n9\r\n5\r\n7\r\n4\r\n3\r\n'
write_input() {
  local count=$1 i
  {
    printf '1\r\n'
    for ((i = 0; i < count; i++)); do
      ((i == 0)) || printf 'y\r\n'
      printf '%s' "$ratings"
    done
    printf 'n\r\n\003'
  } >"$work/input-$count"
}

# Prints "peak-kilobytes elapsed-seconds" of one run.
measure() {
  local count=$1 start
  if [[ -x /usr/bin/time ]]; then
    start=$EPOCHREALTIME
    (cd "$work" && /usr/bin/time -f '%M' -o "$work/usage" "$binary" <"$work/input-$count" >/dev/null) ||
      { echo "the run of $count conversions failed" >&2; exit 1; }
    echo "$(cat "$work/usage") $(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')"
  else
    echo "needs GNU time at /usr/bin/time (Debian package time)" >&2
    exit 1
  fi
}

printf '%-12s %14s %10s %16s\n' conversions peak-RSS-KiB seconds conversions/s
for count in 10 10000; do
  write_input "$count"
  read -r peak seconds < <(measure "$count")
  expected=$'6,9,3,5,10,7,0,4\r'
  [[ $(cat "$work/MonStat.DAT") == "$expected" ]] || { echo "unexpected MonStat.DAT" >&2; exit 1; }
  rate=$(awk -v n="$count" -v s="$seconds" 'BEGIN { printf (s > 0 ? "%.0f" : "n/a"), (s > 0 ? n / s : 0) }')
  printf '%-12s %14s %10s %16s\n' "$count" "$peak" "$seconds" "$rate"
  rm -f "$work/MonStat.DAT"
done

floor=$("$build/bench/record_floor" "$work" 10000)
rm -f "$work/MonStat.DAT"
printf '%-12s %14s %10s %16s\n' "floor" "" "" "$floor"
awk -v ours="$rate" -v floor="$floor" \
  'BEGIN { if (ours > 0) printf "floor / ours: %.2f (aim: at most 1.5)\n", floor / ours }'
