#!/usr/bin/env bash
# The release artifacts in DIST tested as a user meets them: the checksums, the amd64 .deb
# installed with apt-get and its program run, the arm64 .deb unpacked and its program run under
# qemu-user, both .debs' desktop entries and AppStream data validated, each tarball unpacked
# and its program run (the aarch64 one under qemu-user), the zipped .exe run under Wine, the web
# zip unpacked and served to headless Chromium, and the source tarball unpacked outside git,
# built, run and installed. Each program runs whole conversions with redirected streams and must
# give the same bytes, record files and exit status as LINUX_BINARY, the build under test.
#   artifacts.sh DIST LINUX_BINARY
# The .deb is installed only where nothing called quorvath is installed already, and removed
# again however the script ends. QUORVATH_INSTALL_DEB=0 leaves the install out.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(realpath "$1")
linux=$(realpath "$2")
whole_run=$root/tests/support/runs/whole_run.sh
work=$(mktemp -d)
installed=0
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq -o DPkg::Lock::Timeout=300 \
      quorvath >/dev/null || true
  fi
  WINEPREFIX=$work/wineprefix wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
pass() { echo "ok: $*"; }

version=$(sed -n 's/^quorvath_\(.*\)_amd64\.deb$/\1/p' < <(ls "$dist"))
[[ -n $version ]] || { echo "artifacts.sh: no quorvath_<version>_amd64.deb in $dist" >&2; exit 1; }
deb=$dist/quorvath_${version}_amd64.deb
arm64_deb=$dist/quorvath_${version}_arm64.deb
windows=quorvath-$version-windows-x86_64
web=quorvath-$version-web
source=quorvath-$version
# The arm64 programs run under qemu-user, a dynamic one with the cross C library's folder.
arm64=(qemu-aarch64 -L /usr/aarch64-linux-gnu)

echo "== the checksums"
expected=$(printf '%s\n' SHA256SUMS "$(basename "$deb")" "$(basename "$arm64_deb")" \
  "quorvath-$version-linux-x86_64.tar.gz" "quorvath-$version-linux-aarch64.tar.gz" \
  "$web.zip" "$windows.zip" "$source.tar.gz" | sort)
[[ $(ls "$dist" | sort) == "$expected" ]] ||
  fail "dist holds [$(ls "$dist" | xargs)], not [$(xargs <<< "$expected")]"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) && pass "sha256sum -c SHA256SUMS" ||
  fail "sha256sum -c SHA256SUMS"

# hardened_elf PROGRAM LIBRARIES: PIE, bound at load, with a read-only GOT, stripped, and
# needing those shared libraries only.
hardened_elf() {
  local program=$1 libraries=$2 needed
  readelf -h "$program" | grep -q 'Type:.*DYN' || fail "$program is not PIE"
  readelf -d "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "$program has no BIND_NOW"
  readelf -lW "$program" | grep -q GNU_RELRO || fail "$program has no GNU_RELRO"
  ! readelf -SW "$program" | grep -q '\.debug_\|\.symtab' || fail "$program is not stripped"
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | xargs)
  [[ $needed == "$libraries" ]] || fail "$program needs [$needed], not [$libraries]"
}

# desktop_entry ROOT: the menu entry, its icons and the software centre's data under ROOT/usr.
desktop_entry() {
  local share=$1/usr/share size
  local entry=$share/applications/quorvath.desktop
  local metainfo=$share/metainfo/invalid.quorvath.Quorvath.metainfo.xml
  desktop-file-validate "$entry" && pass "desktop-file-validate accepts quorvath.desktop" ||
    fail "desktop-file-validate rejects quorvath.desktop"
  grep -qx 'Terminal=true' "$entry" || fail "quorvath.desktop does not start a terminal"
  appstreamcli validate --no-net "$metainfo" >/dev/null &&
    pass "appstreamcli validate accepts the metainfo" || fail "appstreamcli validate rejects the metainfo"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"
  for size in 16 32 48 64 128 256 512; do
    file "$share/icons/hicolor/${size}x$size/apps/quorvath.png" |
      grep -q "PNG image data, $size x $size" || fail "no $size px hicolor icon"
  done
  [[ -f $share/icons/hicolor/scalable/apps/quorvath.svg ]] || fail "no scalable hicolor icon"
}

for package in "$deb" "$arm64_deb"; do
  echo "== lintian $(basename "$package")"
  lintian --fail-on error "$package" 2>&1 | grep -v 'running with root privileges' || true
  lintian --fail-on error "$package" >/dev/null 2>&1 && pass "lintian reports no errors" ||
    fail "lintian reports errors"
done

echo "== the amd64 .deb"
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
desktop_entry "$work/deb"
if [[ ${QUORVATH_INSTALL_DEB:-1} == 0 ]]; then
  echo "skipped: installing the .deb (QUORVATH_INSTALL_DEB=0)"
elif dpkg-query -W -f='${Status}' quorvath 2>/dev/null | grep -q 'ok installed'; then
  fail "a quorvath package is installed on this machine already; the .deb's test leaves it alone"
else
  installed=1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    "$deb" >/dev/null 2>&1
  files=$(dpkg -L quorvath)
  program=/usr/games/quorvath
  [[ -x $program ]] || fail "apt-get install gave no $program"
  hardened_elf "$program" "libc.so.6 libgcc_s.so.1 libstdc++.so.6"
  for f in /usr/share/man/man6/quorvath.6.gz /usr/share/doc/quorvath/copyright \
    /usr/share/doc/quorvath/changelog.gz; do
    [[ -f $f ]] || fail "apt-get install gave no $f"
  done
  man -l /usr/share/man/man6/quorvath.6.gz 2>/dev/null | grep -q "Quorvath $version" ||
    fail "the installed manual page does not show version $version"
  bash "$whole_run" "$linux" "$program" && pass "the installed program runs as the build under test" ||
    fail "the installed program runs differently"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq -o DPkg::Lock::Timeout=300 \
    quorvath >/dev/null 2>&1
  installed=0
  left=$(while read -r f; do if [[ -f $f || -L $f ]]; then echo "$f"; fi; done <<< "$files")
  [[ -z $left ]] || fail "apt-get remove left: $left"
  ! dpkg-query -W -f='${Status}' quorvath 2>/dev/null | grep -q 'installed' ||
    fail "dpkg still knows quorvath after apt-get remove"
  [[ -z $left ]] && pass "apt-get remove quorvath removes it whole"
fi

echo "== the arm64 .deb"
# Without an arm64 dpkg to install it, unpacked: the same files as the amd64 one's.
mkdir "$work/arm64-deb"
dpkg-deb -x "$arm64_deb" "$work/arm64-deb"
contents() { dpkg-deb -c "$1" | awk '{ print $6 }'; }
[[ $(contents "$arm64_deb") == $(contents "$deb") ]] ||
  fail "the arm64 .deb holds other files than the amd64 one"
dpkg-deb -f "$arm64_deb" Architecture | grep -qx arm64 || fail "the arm64 .deb is not for arm64"
program=$work/arm64-deb/usr/games/quorvath
file "$program" | grep -q 'ARM aarch64' || fail "the arm64 .deb's program is not for arm64"
# arm64's C library names its dynamic loader among the libraries it needs.
hardened_elf "$program" "ld-linux-aarch64.so.1 libc.so.6 libgcc_s.so.1 libstdc++.so.6"
desktop_entry "$work/arm64-deb"
bash "$whole_run" "$linux" "${arm64[@]}" "$program" &&
  pass "the arm64 .deb's program runs under qemu-user as the build under test" ||
  fail "the arm64 .deb's program runs differently under qemu-user"

# Each tarball's program is a static PIE: no C library of the machine's, so no glibc symbol
# version that a machine's glibc would have to have.
for machine in x86_64 aarch64; do
  tarball=quorvath-$version-linux-$machine
  echo "== $tarball.tar.gz"
  mkdir "$work/$tarball"
  tar -xzf "$dist/$tarball.tar.gz" -C "$work/$tarball"
  [[ $(ls "$work/$tarball") == "$tarball" ]] || fail "the tarball's top folder is not $tarball"
  for f in quorvath quorvath.6 README.md LICENSE THIRD_PARTY_NOTICES; do
    [[ -f $work/$tarball/$tarball/$f ]] || fail "the tarball holds no $f"
  done
  program=$work/$tarball/$tarball/quorvath
  hardened_elf "$program" ""
  ! readelf -lW "$program" | grep -q INTERP || fail "$tarball's program asks for a dynamic loader"
  readelf -V "$program" >/dev/null || fail "readelf cannot read $tarball's program"
  versions=$(readelf -V -W "$program" | sed -n 's/.*Name: \(GLIBC_[0-9.]*\).*/\1/p' |
    sort -uV | xargs)
  echo "$tarball's program needs the glibc symbol versions: [${versions:-none}]"
  for v in $versions; do
    [[ $(printf '%s\n' "$v" GLIBC_2.17 | sort -V | tail -1) == GLIBC_2.17 ]] ||
      fail "$tarball's program needs $v, newer than GLIBC_2.17"
  done
  # The kernel its C library was built for, which the README must state.
  kernel=$(file "$program" | sed -n 's|.*for GNU/Linux \([0-9]*\.[0-9]*\)\.[0-9]*.*|\1|p')
  [[ -n $kernel ]] && grep -q "Linux kernel $kernel or newer" "$work/$tarball/$tarball/README.md" ||
    fail "$tarball's README.md does not state the kernel it needs, ${kernel:-unknown}"
  run=("$program")
  [[ $machine == x86_64 ]] || run=(qemu-aarch64 "$program")
  bash "$whole_run" "$linux" "${run[@]}" &&
    pass "$tarball's program runs as the build under test" || fail "$tarball's program runs differently"
done

echo "== the Windows zip"
mkdir "$work/windows"
unzip -q "$dist/$windows.zip" -d "$work/windows"
exe=$work/windows/$windows/quorvath.exe
for f in quorvath.exe README.txt LICENSE.txt THIRD_PARTY_NOTICES.txt; do
  [[ -f $work/windows/$windows/$f ]] || fail "the Windows zip holds no $f"
done
for f in README.txt LICENSE.txt THIRD_PARTY_NOTICES.txt; do
  ! grep -q $'[^\r]$\|^$' "$work/windows/$windows/$f" || fail "$f has a line that does not end in CR LF"
done
size=$(stat -c %s "$exe")
((size <= 512 * 1024)) && pass "quorvath.exe is $size bytes" || fail "quorvath.exe is $size bytes, over 512 KiB"
objdump=x86_64-w64-mingw32-objdump
! "$objdump" -h "$exe" | grep -q '\.debug' || fail "quorvath.exe has debug sections"
headers=$("$objdump" -p "$exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -q "^[[:space:]]*$flag\$" <<< "$headers" || fail "quorvath.exe is not $flag"
done
# Windows' own DLLs, every one a part of the system on any Windows the program runs on.
dlls=$(sed -n 's/.*DLL Name: //p' <<< "$headers" | sort | xargs)
[[ $dlls == "KERNEL32.dll msvcrt.dll" ]] || fail "quorvath.exe imports [$dlls], not only system DLLs"
# The version resource, as Explorer's Details tab shows it.
resource=(FileDescription "Quorvath, monster statistics between SAGA and AD&D" ProductName Quorvath
  FileVersion "$version" ProductVersion "$version"
  LegalCopyright "Copyright (c) 2026 the Quorvath developers" OriginalFilename quorvath.exe)
for ((i = 0; i < ${#resource[@]}; i += 2)); do
  value=$(strings -el "$exe" | grep -A1 -x "${resource[i]}" | sed -n 2p)
  [[ $value == "${resource[i + 1]}" ]] ||
    fail "quorvath.exe's ${resource[i]} is [$value], not [${resource[i + 1]}]"
done
strings "$exe" | grep -q 'requestedExecutionLevel level="asInvoker"' || fail "quorvath.exe has no manifest"
# The icon: every image of the tree's .ico in the program's resources.
python3 - "$root/src/windows/resources/quorvath.ico" "$exe" <<'EOF' &&
import struct, sys
ico, exe = (open(path, 'rb').read() for path in sys.argv[1:])
count = struct.unpack_from('<H', ico, 4)[0]
for i in range(count):
    size, offset = struct.unpack_from('<II', ico, 6 + 16 * i + 8)
    if ico[offset:offset + size] not in exe:
        sys.exit(1)
EOF
  pass "quorvath.exe carries the icon" || fail "quorvath.exe lacks an image of src/windows/resources/quorvath.ico"
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
wineboot -i >/dev/null 2>&1 </dev/null
bash "$whole_run" "$linux" wine "$exe" && pass "the zipped quorvath.exe runs under Wine as the build under test" ||
  fail "the zipped quorvath.exe runs differently under Wine"

echo "== the web zip"
mkdir "$work/web"
unzip -q "$dist/$web.zip" -d "$work/web"
for f in site/index.html site/quorvath.wasm site/LICENSE.txt quorvath.html LICENSE.txt \
  THIRD_PARTY_NOTICES.txt; do
  [[ -f $work/web/$web/$f ]] || fail "the web zip holds no $f"
done
for page in site/index.html quorvath.html; do
  grep -q "Quorvath $version ·" "$work/web/$web/$page" ||
    fail "$page's footer does not show version $version"
done
grep -q "const site = {\"build\":\"$version-" "$work/web/$web/site/service_worker.js" ||
  fail "the site's offline cache is not named for version $version"
# The browser tests' own cases, on the unzipped site served and on its quorvath.html opened
# from the disk.
(cd "$root/tests/web" && QUORVATH_WEB_SITE=$work/web/$web/site QUORVATH_POSIX_BINARY=$linux \
  node --test --test-concurrency=1 --test-reporter=dot title.test.js from_disk.test.js) &&
  pass "the unzipped site shows its title in headless Chromium, and quorvath.html from the disk" ||
  fail "the unzipped site or its quorvath.html fails in headless Chromium"

echo "== the source tarball"
# Unpacked where no git repository is above it, built as its README says, with Debian's -dev
# packages, run, and installed where the .deb installs.
mkdir "$work/source"
tar -xzf "$dist/$source.tar.gz" -C "$work/source"
tree=$work/source/$source
! git -C "$tree" rev-parse 2>/dev/null || fail "the unpacked source is inside a git repository"
{ grep -qx "VERSION=$version" "$tree/RELEASE" && grep -qx 'SOURCE_DATE_EPOCH=[0-9]*' "$tree/RELEASE"; } ||
  fail "the source tarball's RELEASE does not record the version and the source date"
if (cd "$tree" && cmake -B b -DBUILD_TESTING=OFF >/dev/null &&
  cmake --build b -j "$(nproc)" >/dev/null); then
  pass "the source tarball builds outside git"
  bash "$whole_run" "$linux" "$tree/b/quorvath" &&
    pass "the source tarball's program runs as the build under test" ||
    fail "the source tarball's program runs differently"
  cmake --install "$tree/b" --prefix "$work/prefix" >/dev/null
  for f in games/quorvath share/man/man6/quorvath.6 share/doc/quorvath/LICENSE \
    share/doc/quorvath/THIRD_PARTY_NOTICES share/doc/quorvath/README.md; do
    [[ -f $work/prefix/$f ]] || fail "cmake --install gave no $f"
  done
else
  fail "the source tarball does not build outside git"
fi

exit $failed
