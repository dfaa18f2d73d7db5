#!/usr/bin/env bash
# A paste of 25, 100 and 400 KB at the menu prompt, then Ctrl-C, in a pseudo-terminal: the time
# to "*Break*" for each, beside a floor program that only reads the paste.
# Usage: paste_break.sh BUILD_DIR [KILOBYTES...]
set -euo pipefail
build=${1:?usage: paste_break.sh BUILD_DIR [KILOBYTES...]}
shift
b=$(cd "$build" && pwd)
"$b/bench/paste_break" "$b/quorvath" "$b/bench/paste_floor" "$@"
