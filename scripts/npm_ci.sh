#!/usr/bin/env bash
# Installs a folder's pinned npm packages exactly as its package-lock.json gives them, again only
# when the lock file changed since the last install. Uses the machine's Node.js and npm (never
# Debian's npm package, which conflicts with it).
#   bash scripts/npm_ci.sh web
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:?usage: npm_ci.sh folder}
source scripts/setup.sh
need_node npm_ci.sh
stamp=$folder/node_modules/.package-lock.json
if [[ ! -f $stamp || $folder/package-lock.json -nt $stamp ]]; then
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
fi
