#!/usr/bin/env bash
# Proves a release reproducible and tests it as a user would: two fresh clones of this commit,
# in two folders of different names and depths, the second with blanks in its path, each run
# scripts/release.sh; their dist/ folders must be byte-identical. Then tests/release/notices.sh
# checks the notices against the first clone's links, and tests/release/artifacts.sh tests the
# artifacts against the Linux program of the build under test (QUORVATH_LINUX_BINARY, or one
# built here as the test command builds it). Uncommitted changes are not part of a release, nor
# of this check.
#   bash scripts/release_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/setup.sh
install_for release windows
bash scripts/install_packages.sh git diffutils man-db unzip chromium python3 qemu-user \
  desktop-file-utils appstream file

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$work/one
second="$work/a second/clone of quorvath"
for clone in "$first" "$second"; do
  echo "== release.sh in a fresh clone, $clone"
  mkdir -p "$(dirname "$clone")"
  git clone -q --no-local "$root" "$clone"
  git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"
  bash "$clone/scripts/release.sh" > "$clone.log" 2>&1 || {
    tail -40 "$clone.log"
    echo "release_check.sh: release.sh failed in $clone" >&2
    exit 1
  }
done

echo "== the two releases"
if diff -r "$first/dist" "$second/dist" >/dev/null; then
  echo "ok: the two clones' dist/ folders are byte-identical:"
  cat "$first/dist/SHA256SUMS"
else
  echo "FAILED: the two clones' releases differ:"
  diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" || true
  exit 1
fi

linux=${QUORVATH_LINUX_BINARY:-}
if [[ -z $linux ]]; then
  echo "== the build under test's Linux program"
  install_for test
  configure test build-test
  cmake --build build-test -j "$(nproc)" --target quorvath
  linux=$root/build-test/quorvath
fi
# The browser tests' pinned packages, from this tree.
bash scripts/npm_ci.sh tests/web
status=0
bash tests/release/notices.sh "$first/THIRD_PARTY_NOTICES" "$first/build-release" || status=1
bash tests/release/artifacts.sh "$first/dist" "$linux" || status=1
exit $status
