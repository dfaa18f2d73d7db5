# The scripts' one set-up, sourced by each of them from the tree's root: the Debian packages and
# CMake settings of each kind of build, the check for Node.js, and the project's version.
#   source scripts/setup.sh
# Kinds of build:
#   program   the Linux program alone (scripts/run.sh, a program to compare with)
#   test      the Linux program with the test suite, warnings as errors (scripts/test.sh)
#   web       the browser's program with Emscripten (scripts/web.sh)
#   windows   quorvath.exe with mingw-w64 and its tests under Wine (scripts/windows.sh)
#   release   every release build (scripts/release.sh): program, windows and web, and arm64

# packages_of KIND: the Debian packages a build of that kind needs.
packages_of() {
  local headers=(libfast-float-dev libfmt-dev)
  case $1 in
    program) echo cmake make g++ "${headers[@]}" ;;
    test) echo cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev \
      python3 "${headers[@]}" ;;
    web) echo cmake make emscripten "${headers[@]}" ;;
    windows) echo cmake make g++ g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64 googletest \
      tmux "${headers[@]}" ;;
    release) echo cmake make g++ g++-mingw-w64-x86-64 g++-aarch64-linux-gnu emscripten dpkg-dev \
      lintian zip gzip "${headers[@]}" ;;
    *) echo "setup.sh: no build kind $1" >&2; return 1 ;;
  esac
}

# install_for KIND...: installs what builds of those kinds need.
install_for() {
  local packages=() kind
  for kind in "$@"; do
    read -ra more <<< "$(packages_of "$kind")"
    packages+=("${more[@]}")
  done
  bash scripts/install_packages.sh "${packages[@]}"
}

# configure KIND DIR [CMAKE-ARGUMENT...]: configures DIR as a build of that kind, with the
# kind's settings and then the arguments given (a later -D wins).
configure() {
  local kind=$1 dir=$2
  shift 2
  local settings
  case $kind in
    program) settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    test) settings=(-DQUORVATH_TESTS=ON -DQUORVATH_WERROR="${QUORVATH_WERROR:-ON}"
      -DQUORVATH_SANITIZE="${QUORVATH_SANITIZE:-}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON) ;;
    web)
      emscripten_env
      emcmake cmake -S . -B "$dir" -DQUORVATH_HOST=web -DQUORVATH_WERROR=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
      return ;;
    windows) settings=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQUORVATH_TESTS=ON
      -DQUORVATH_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON) ;;
    release) settings=(-DCMAKE_BUILD_TYPE=Release -DQUORVATH_RELEASE=ON) ;;
    *) echo "setup.sh: no build kind $kind" >&2; return 1 ;;
  esac
  cmake -S . -B "$dir" "${settings[@]}" "$@" >/dev/null
}

# emscripten_env: Debian's emcc runs its JavaScript tools with the machine's Node.js, which finds
# Debian's own modules through NODE_PATH.
emscripten_env() {
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
}

# node_missing: nothing when Node.js 20 or newer with npm is here (the web build's tools and
# ESLint need it); otherwise the one line that says what to install, with status 1.
node_missing() {
  local major
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "no Node.js with npm: install Node.js 20 or newer with its npm (Debian 12's nodejs is 18)"
    return 1
  fi
  major=$(node -p 'process.versions.node.split(".")[0]')
  if ((major < 20)); then
    echo "Node.js $(node --version) is too old: install Node.js 20 or newer with its npm"
    return 1
  fi
}

# need_node SCRIPT: stops SCRIPT with that line when Node.js is missing.
need_node() {
  local why
  why=$(node_missing) || { echo "$1: $why" >&2; exit 1; }
}

# project_version: the project's one version, from CMakeLists.txt.
project_version() {
  sed -n 's/^project(quorvath VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt
}

# node_or_skip SCRIPT WHAT: status 0 where Node.js is here. Otherwise it says plainly that WHAT is
# skipped and why, with status 1; under CI=true, where nothing may be skipped, it stops SCRIPT.
node_or_skip() {
  local why
  why=$(node_missing) && return 0
  [[ ${CI:-} != true ]] || { echo "$1: $why" >&2; exit 1; }
  echo "skipped: $2 ($why)"
  return 1
}
