#!/usr/bin/env bash
# The notices checked against the link. A release build leaves beside each program what its
# linker took in (GNU ld's map, or the trace of Emscripten's linker, which writes no map). For
# each download, the code of others so taken in, or loaded at run time, must be exactly what
# THIRD_PARTY_NOTICES says that download holds, and each must have its section there; a file the
# table below does not know fails, so that nothing is shipped without its notice. ({fmt},
# fast_float and xterm.js are header-only or the page's own scripts: no linker sees them.)
#   notices.sh NOTICES BUILD        BUILD: the release's build folder, build-release/
set -euo pipefail
notices=$1
build=$2

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# component KIND FILE: the notice's name for what the linker took FILE from, for programs of
# KIND (native, mingw or wasm); "system" for Windows' own DLLs, which need none.
component() {
  case $1:$2 in
    *:libstdc++.a | native:libstdc++.so*) echo libstdc++ ;;
    *:libgcc.a | *:libgcc_eh.a | native:libgcc_s.so* | *:crtbegin*.o | *:crtend*.o) echo libgcc ;;
    native:libc.a | native:libm.a | native:libm-*.a | native:libmvec.a | native:libc_nonshared.a | \
      native:libc.so* | native:libm.so* | native:libmvec.so* | native:ld-linux*.so* | \
      native:*crt1.o | native:crti.o | native:crtn.o)
      echo glibc ;;
    mingw:crt2.o | mingw:libmingw32.a | mingw:libmingwex.a | mingw:libmsvcrt.a) echo mingw-w64 ;;
    mingw:libpthread.a) echo winpthreads ;;
    mingw:libkernel32.a | mingw:libuser32.a | mingw:libadvapi32.a | mingw:libshell32.a)
      echo system ;;
    wasm:libc.a | wasm:libc-opt*.a) echo musl ;;
    wasm:libc++.a) echo libc++ ;;
    wasm:libc++abi.a) echo libc++abi ;;
    wasm:libcompiler_rt.a) echo compiler-rt ;;
    wasm:libemmalloc.a) echo emmalloc ;;
    wasm:libdlmalloc.a) echo dlmalloc ;;
    wasm:libnoexit.a | wasm:libstubs.a | wasm:libstandalonewasm.a | wasm:libsockets.a)
      echo Emscripten ;;
    *) echo "unknown:$2" ;;
  esac
}
names=(libstdc++ libgcc glibc mingw-w64 winpthreads musl libc++ libc++abi compiler-rt emmalloc
  dlmalloc Emscripten)

# linked KIND MAP...: the components of the files outside the build that the maps name: the
# archives whose members were taken, the objects and the shared libraries loaded.
linked() {
  local kind=$1 file
  shift
  {
    sed -n 's|^\(/[^ (]*\.a\)(.*|\1|p' "$@"
    sed -n 's#^LOAD \(/[^ ]*\.\(o\|so[.0-9]*\)\)$#\1#p' "$@"
  } | while read -r file; do basename "$file"; done | sort -u |
    while read -r file; do component "$kind" "$file"; done | grep -vx system | sort -u
  [[ ${PIPESTATUS[0]} == 0 ]]
}

# said HEADING: the components the notices' paragraph under HEADING names.
said() {
  local text name
  text=$(awk -v heading="  $1" 'index($0, heading) == 1 { on = 1; next }
    on && (/^  [^ ]/ || /^$/) { exit } on' "$notices")
  [[ -n $text ]] || { echo "no-paragraph:$1"; return; }
  for name in "${names[@]}"; do
    if grep -qE "(^|[^[:alnum:]+_-])${name//+/\\+}([^[:alnum:]+_-]|$)" <<< "$text"; then
      echo "$name"
    fi
  done | sort -u
}

contents=$(awk '/^Contents$/ { on = 1; next } on && /^$/ { exit } on' "$notices")
# download HEADING KIND MAP...
download() {
  local heading=$1 kind=$2 map have want name
  shift 2
  for map in "$@"; do [[ -f $map ]] || fail "no linker map $map"; done
  have=$(linked "$kind" "$@" | xargs)
  want=$(said "$heading" | xargs)
  if [[ $have == "$want" ]]; then
    echo "ok: the notices for the \"$heading\" name what it links: [$have]"
  else
    fail "the \"$heading\" links [$have], its notices name [$want]"
  fi
  for name in $want; do
    grep -qF "$name" <<< "$contents" || fail "the notices' contents have no section for $name"
  done
}

download "Linux program in the .deb" native "$build"/linux-{amd64,arm64}/quorvath.map
download "Linux program in the tarball" native "$build"/linux-{amd64,arm64}/quorvath_static.map
download "Windows program" mingw "$build/windows/quorvath.map"
download "Web version" wasm "$build"/web/quorvath{,_single_file}.map
exit $failed
