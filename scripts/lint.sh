#!/usr/bin/env bash
# Format and lint, as CI enforces them: every C++ file of the tree exactly as the tree's
# .clang-format lays it out, src/ clean under the tree's .clang-tidy, and the web page's scripts
# clean under web/eslint.config.js (ESLint pinned in web/package.json). Takes the build folder
# whose compile_commands.json clang-tidy reads (default build-test).
#   bash scripts/lint.sh [build-dir]    check
#   bash scripts/lint.sh --fix          reformat the tree in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh clang-format clang-tidy g++-mingw-w64-x86-64

if [[ ${1:-} == --fix ]]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format -i
  exit 0
fi

echo "== eslint"
bash scripts/npm_ci.sh web
(cd web && npx --no-install eslint --max-warnings 0 .)

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

build=${1:-build-test}
if [[ ! -f $build/compile_commands.json ]]; then
  cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
echo "== clang-tidy"
git ls-files 'src/*.cpp' ':!src/web/' ':!src/windows/' | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>&1 |
  grep -v '^[0-9]* warnings generated\.$' | tee "$build/clang-tidy.log" || true
# The browser host compiles only with Emscripten: its files are read with the web build's
# commands and Emscripten's own target and system headers.
if [[ ! -f build-web/compile_commands.json ]]; then bash scripts/web.sh --configure; fi
emscripten=()
for flag in $(NODE_PATH=${NODE_PATH:-/usr/share/nodejs} em++ --cflags); do
  emscripten+=(--extra-arg="$flag")
done
git ls-files 'src/web/*.cpp' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build-web --quiet "${emscripten[@]}" 2>&1 |
  grep -v '^[0-9]* warnings generated\.$' | tee -a "$build/clang-tidy.log" || true
# The Windows host compiles only with mingw-w64: its files are read as for that target, with
# mingw-w64's own C++ and Windows headers.
mingw=/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
git ls-files 'src/windows/*.cpp' |
  xargs -P "$(nproc)" -I{} clang-tidy --quiet {} -- --target=x86_64-w64-mingw32 -std=c++20 \
    -nostdinc++ -isystem "$mingw" -isystem "$mingw/x86_64-w64-mingw32" -isystem "$mingw/backward" \
    -isystem /usr/x86_64-w64-mingw32/include -Isrc 2>&1 |
  grep -v '^[0-9]* warnings generated\.$' | tee -a "$build/clang-tidy.log" || true
! grep -q ': error: ' "$build/clang-tidy.log"
