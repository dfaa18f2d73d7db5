#!/usr/bin/env bash
# The README's pictures of the web page (doc/pictures/desktop.png and phone.png), made in
# headless Chromium with the browser tests' harness from the site scripts/web.sh builds. Run it
# after a change to the page's look, and commit the pictures with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh chromium python3
bash scripts/web.sh >/dev/null
bash scripts/npm_ci.sh tests/web
node tests/web/pictures.mjs doc/pictures
