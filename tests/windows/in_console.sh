#!/usr/bin/env bash
# Runs a test program under Wine in a pseudo-terminal, so that Wine gives it a console, with its
# output into a file that is shown afterwards: the program's exit status is the test's.
#   in_console.sh PROGRAM [ARGUMENTS...]
# The terminal's input is a pipe that stays open and silent: at the end of its input script(1)
# would type an end-of-file into the terminal, which the console would hand on as a key.
set -euo pipefail
log=$(mktemp)
exec 3< <(exec sleep 3600 2>/dev/null)
silence=$!
trap 'kill "$silence" 2>/dev/null || true; rm -f "$log"' EXIT
command=$(printf '%q ' wine "$@")
status=0
script -qec "$command > $(printf '%q' "$log") 2>&1" /dev/null <&3 > /dev/null || status=$?
cat "$log"
exit "$status"
