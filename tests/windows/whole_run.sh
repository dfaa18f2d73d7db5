#!/usr/bin/env bash
# One whole conversion with both streams redirected, run by quorvath.exe under Wine and by the
# Linux binary, each in a fresh working directory: standard output, MonStat.DAT and the exit
# status must be the same, byte for byte.
#   whole_run.sh QUORVATH_EXE LINUX_BINARY
set -euo pipefail
exe=$1
linux=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A SAGA-to-AD&D conversion, no to both questions, and a key for each of the farewell's pauses.
printf '1\r6\r9\r5\r7\r4\r3\rN\rN\r  ' > "$work/input"
mkdir "$work/windows" "$work/linux"

status_windows=0
(cd "$work/windows" && wine "$exe" < ../input > stdout) || status_windows=$?
status_linux=0
(cd "$work/linux" && "$linux" < ../input > stdout) || status_linux=$?

failed=0
if [[ $status_windows != "$status_linux" ]]; then
  echo "exit status: quorvath.exe $status_windows, Linux $status_linux"
  failed=1
fi
for file in stdout MonStat.DAT; do
  if ! cmp "$work/windows/$file" "$work/linux/$file"; then
    echo "$file differs:"
    diff <(od -c "$work/linux/$file") <(od -c "$work/windows/$file") | head -20 || true
    failed=1
  fi
done
if [[ $(ls "$work/windows") != $'MonStat.DAT\nstdout' ]]; then
  echo "quorvath.exe left other files: $(ls "$work/windows")"
  failed=1
fi
((failed == 0)) && echo "same output ($(wc -c < "$work/linux/stdout") bytes), same MonStat.DAT, status $status_linux"
exit $failed
