#!/usr/bin/env bash
# Installs what the program needs to build (Debian packages through apt-get), builds it in
# build/ and starts it in this terminal, in the clone's root folder: the record files
# (MonStat.DAT and MonStat2.DAT) are written there, and git ignores them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_for program
configure program build
cmake --build build -j "$(nproc)"
# Said once the program has ended: its screen would cover anything said before.
status=0
./build/quorvath || status=$?
echo "run.sh: the record files (MonStat.DAT and MonStat2.DAT) are written in $PWD"
exit $status
