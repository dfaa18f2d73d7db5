#!/usr/bin/env bash
# System calls per typed key at the title prompt, counted by strace: the program is started in
# a pseudo-terminal under strace, 200 keys are typed once the title is drawn, and the calls made
# while they were typed are divided by 200. Aim: one read and one write a key.
# Usage: syscalls_per_key.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: syscalls_per_key.sh BUILD_DIR}
command -v strace >/dev/null || { echo "needs strace (Debian package strace)"; exit 0; }
"$build/bench/syscall_counter" "$(cd "$build" && pwd)/quorvath" 200
