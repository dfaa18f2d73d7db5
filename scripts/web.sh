#!/usr/bin/env bash
# Builds Quorvath for web browsers: the program as WebAssembly (Emscripten) in build-web/, the
# static site in build-web/site/ (index.html at its root, xterm.js copied in from web/'s pinned
# node_modules; nothing is loaded from elsewhere), and the same page as one self-contained file,
# build-web/quorvath.html, which also runs opened from a disk. Serve the site with any static
# file server:
#   python3 -m http.server -d build-web/site
# Re-running rebuilds only what changed; npm ci runs again only when the lock file changed.
# QUORVATH_WEB_BUILD_DIR builds in another folder (the release builds in its own).
#   bash scripts/web.sh               build the site
#   bash scripts/web.sh --configure   only configure build-web/ (its compile_commands.json
#                                     serves clang-tidy for src/web/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_for web
emscripten_env

build=${QUORVATH_WEB_BUILD_DIR:-build-web}
site=$build/site

if [[ ! -f $build/CMakeCache.txt ]]; then
  configure web "$build"
else
  # Configured again, so that targets added since the folder was made exist before they are
  # asked for by name (the toolchain and settings stay those of its cache).
  cmake -S . -B "$build" >/dev/null
fi
[[ ${1:-} != --configure ]] || exit 0
need_node web.sh
cmake --build "$build" -j "$(nproc)" --target quorvath quorvath_single_file

bash scripts/npm_ci.sh web

# Assembled afresh each time: the offline cache keeps every file in it.
rm -rf "$site"
mkdir -p "$site/xterm"
# The page's own files: index.html (with the version CMake filled in) with the scripts it loads
# from web/ joined and minified into one (quorvath.js, the program's loader, is built), its
# stylesheet, its manifest; and the licence and notices its footer links to.
node web/bundle.mjs "$build/index.html" "$build/quorvath.js" "$site"
cp web/manifest.webmanifest "$site/"
cp LICENSE "$site/LICENSE.txt"
cp THIRD_PARTY_NOTICES "$site/THIRD_PARTY_NOTICES.txt"
cp "$build/quorvath.wasm" "$site/"
cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css \
  web/node_modules/@xterm/xterm/LICENSE "$site/xterm/"
node web/icons.mjs "$site"
# Last in the site: the service worker keeps every other file, and its cache is named for them
# and for the project's version.
version=$(project_version)
node web/offline_cache.mjs "$site" "$version"
node web/single_file.mjs "$site" "$build/quorvath_single_file.js" "$build/quorvath.html"
echo "web.sh: the site is in $site; serve it with: python3 -m http.server -d $site"
echo "web.sh: the page in one file, which also opens from a disk: $build/quorvath.html"
