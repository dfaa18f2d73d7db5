#!/usr/bin/env bash
# Start-up time and echo latency in a pseudo-terminal beside a minimal program's floor.
# Usage: pty_speed.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: pty_speed.sh BUILD_DIR}
b=$(cd "$build" && pwd)
"$b/bench/pty_speed" "$b/quorvath" "$b/bench/raw_echo" "$b/bench/trivial_start"
