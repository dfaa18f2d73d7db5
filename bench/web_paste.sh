#!/usr/bin/env bash
# A paste of 25, 100, 200 and 400 KB at the menu prompt of the web page, then Ctrl-C, in
# headless Chromium: the time from the paste to "*Break*" on the screen for each.
# Usage: web_paste.sh [BUILD_DIR] [KILOBYTES...]   (the build folder, as bench/run.sh gives
# every bench script, is not needed here)
# QUORVATH_WEB_SITE measures a site built elsewhere instead of building one with scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -d ${1:-} ]]; then shift; fi
bash scripts/install_packages.sh chromium python3
site=${QUORVATH_WEB_SITE:-build-web/site}
if [[ -z ${QUORVATH_WEB_SITE:-} ]]; then bash scripts/web.sh >/dev/null; fi
bash scripts/npm_ci.sh tests/web >/dev/null
node bench/web_paste.mjs "$site" "$@"
