#!/usr/bin/env bash
# Format and lint, as CI enforces them: every C++ file of the tree exactly as the tree's
# .clang-format lays it out, src/ clean under the tree's .clang-tidy, and the web page's scripts
# clean under web/eslint.config.js (ESLint pinned in web/package.json). Takes the build folder
# whose compile_commands.json clang-tidy reads (default build-test).
#   bash scripts/lint.sh [build-dir]    check
#   bash scripts/lint.sh --fix          reformat the tree in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
bash scripts/install_packages.sh clang-format clang-tidy g++-mingw-w64-x86-64

if [[ ${1:-} == --fix ]]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format -i
  exit 0
fi

if node_or_skip lint.sh "ESLint of the web page's scripts"; then
  echo "== eslint"
  bash scripts/npm_ci.sh web
  (cd web && npx --no-install eslint --max-warnings 0 .)
  echo "== the Windows program's icon, drawn from web/icon.txt"
  node packaging/icons.mjs ico src/windows/resources/quorvath.ico --check
fi

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

build=${1:-build-test}
if [[ ! -f $build/compile_commands.json ]]; then
  cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
log=$build/clang-tidy.log
: > "$log"
# tidy [ARGUMENT...]: clang-tidy on the files named on standard input, its findings kept in the log.
tidy() {
  xargs -P "$(nproc)" "$@" 2>&1 | grep -v '^[0-9]* warnings generated\.$' | tee -a "$log" || true
}
echo "== clang-tidy"
git ls-files 'src/*.cpp' ':!src/web/' ':!src/windows/' | tidy -n 4 clang-tidy -p "$build" --quiet
# The browser host compiles only with Emscripten: its files are read with the web build's
# commands and Emscripten's own target and system headers.
web=${QUORVATH_WEB_BUILD_DIR:-build-web}
if [[ ! -f $web/compile_commands.json ]]; then bash scripts/web.sh --configure; fi
emscripten_env
emscripten=()
for flag in $(em++ --cflags); do
  emscripten+=(--extra-arg="$flag")
done
git ls-files 'src/web/*.cpp' | tidy -n 4 clang-tidy -p "$web" --quiet "${emscripten[@]}"
# The Windows host compiles only with mingw-w64: its files are read as for that target, with
# mingw-w64's own C++ and Windows headers, in the folder of the compiler's own version.
mingw=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include/c++
[[ -d $mingw ]] || { echo "lint.sh: no mingw-w64 C++ headers in $mingw" >&2; exit 1; }
git ls-files 'src/windows/*.cpp' |
  tidy -I{} clang-tidy --quiet {} -- --target=x86_64-w64-mingw32 -std=c++20 -nostdinc++ \
    -isystem "$mingw" -isystem "$mingw/x86_64-w64-mingw32" -isystem "$mingw/backward" \
    -isystem /usr/x86_64-w64-mingw32/include -Isrc
! grep -q ': error: ' "$log"
