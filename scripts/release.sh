#!/usr/bin/env bash
# Builds the release artifacts into dist/, from this clone's checked-out commit:
#   quorvath_<v>_amd64.deb                 the Linux program, hardened, for Debian
#   quorvath-<v>-linux-x86_64.tar.gz       the same program with libstdc++ and libgcc linked
#                                          in, needing only glibc
#   quorvath-<v>-windows-x86_64.zip        quorvath.exe, Release and stripped
#   quorvath-<v>-web.zip                   the site, and the single-file page where it is built
#   SHA256SUMS
# The version is the project's one version in CMakeLists.txt. The same commit gives the same
# bytes in any folder on any day: the time every file carries is the commit's
# (SOURCE_DATE_EPOCH), no build path reaches an artifact, and every archive lists its entries
# sorted with fixed owners and modes. scripts/release_check.sh proves it with two clones.
# Builds in build-release/, emptied first, apart from the test builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/setup.sh
install_for release
need_node release.sh

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export TZ=UTC LC_ALL=C
umask 022
build=build-release
dist=dist
jobs=$(nproc)
# Every release from empty build folders: nothing left from an earlier build reaches it.
rm -rf "$build" "$dist"
mkdir -p "$build/stage" "$dist"

version=$(project_version)
[[ -n $version ]] || { echo "release.sh: no project version in CMakeLists.txt" >&2; exit 1; }

echo "== the Linux program: the .deb's, on Debian's libstdc++, and the tarball's"
configure release "$build/linux" -DQUORVATH_STATIC_RUNTIME=OFF
cmake --build "$build/linux" -j "$jobs" --target quorvath
configure release "$build/linux-static" -DQUORVATH_STATIC_RUNTIME=ON
cmake --build "$build/linux-static" -j "$jobs" --target quorvath

echo "== quorvath.exe"
configure release "$build/windows" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
cmake --build "$build/windows" -j "$jobs" --target quorvath

echo "== the web version"
# A build folder of its own, configured here as a release; web.sh then builds in it.
configure web "$build/web" -DQUORVATH_RELEASE=ON
QUORVATH_WEB_BUILD_DIR=$build/web bash scripts/web.sh

# Every staged file gets the commit's time and plain modes: a clone's umask or checkout time
# must not reach an archive.
settle() {
  find "$@" -type d -exec chmod 0755 {} +
  find "$@" -type f -exec chmod u=rw,go=r {} +
  find "$@" -type f -name quorvath -exec chmod 0755 {} +
  find "$@" -type f -name quorvath.exe -exec chmod 0755 {} +
  find "$@" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}
# filled TEMPLATE: the template with @VERSION@ and the other named fields filled in.
filled() {
  sed -e "s/@VERSION@/$version/g" -e "s/@MAINTAINER@/$maintainer/g" "$1"
}
# tar_gz ARCHIVE DIR FOLDER: FOLDER (inside DIR) as a reproducible gzip'd tar.
tar_gz() {
  tar -C "$2" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --format=gnu -cf - "$3" | gzip -9n > "$1"
}
# zip_folder ARCHIVE DIR FOLDER: FOLDER (inside DIR) as a zip, entries sorted, no extra fields.
zip_folder() {
  local archive
  archive=$(realpath "$1")
  (cd "$2" && find "$3" -print | sort | zip -X -q -9 "$archive" -@)
}
crlf() { sed 's/\r*$/\r/' "$1"; }

maintainer='the Quorvath developers <developers@quorvath.invalid>'
stage=$build/stage
# The linker's -s leaves the compilers' .comment, which nothing reads.
mkdir -p "$stage/deb-program" "$stage/tarball-program"
objcopy --remove-section=.comment "$build/linux/quorvath" "$stage/deb-program/quorvath"
objcopy --remove-section=.comment "$build/linux-static/quorvath" "$stage/tarball-program/quorvath"
man=$build/linux/quorvath.6

echo "== $dist/quorvath_${version}_amd64.deb"
deb=$stage/deb
mkdir -p "$deb/DEBIAN" "$deb/usr/games" "$deb/usr/share/man/man6" "$deb/usr/share/doc/quorvath"
install -m 0755 "$stage/deb-program/quorvath" "$deb/usr/games/quorvath"
gzip -9n < "$man" > "$deb/usr/share/man/man6/quorvath.6.gz"
docs=$deb/usr/share/doc/quorvath
cp packaging/debian/copyright "$docs/copyright"
gzip -9n < README.md > "$docs/README.md.gz"
gzip -9n < CHANGELOG.md > "$docs/CHANGELOG.md.gz"
date=$(date -R -d "@$SOURCE_DATE_EPOCH")
filled packaging/debian/changelog.in | sed "s/@DATE@/$date/" | gzip -9n > "$docs/changelog.gz"
# dpkg-shlibdeps reads a source package's control file, so it is given a minimal one.
shlibs=$stage/shlibs
mkdir -p "$shlibs/debian"
printf 'Source: quorvath\n\nPackage: quorvath\nArchitecture: amd64\n' > "$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$root/$deb/usr/games/quorvath" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || { echo "release.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
size=$(du -k -s --apparent-size "$deb/usr" | cut -f1)
filled packaging/debian/control.in | sed -e "s/@DEPENDS@/$depends/" -e "s/@INSTALLED_SIZE@/$size/" \
  > "$deb/DEBIAN/control"
(cd "$deb" && find usr -type f | sort | xargs md5sum > DEBIAN/md5sums)
settle "$deb"
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$deb" \
  "$dist/quorvath_${version}_amd64.deb" >/dev/null

tarball=quorvath-$version-linux-x86_64
echo "== $dist/$tarball.tar.gz"
mkdir -p "$stage/$tarball"
install -m 0755 "$stage/tarball-program/quorvath" "$stage/$tarball/quorvath"
cp "$man" README.md CHANGELOG.md LICENSE THIRD_PARTY_NOTICES "$stage/$tarball/"
settle "$stage/$tarball"
tar_gz "$dist/$tarball.tar.gz" "$stage" "$tarball"

windows=quorvath-$version-windows-x86_64
echo "== $dist/$windows.zip"
mkdir -p "$stage/$windows"
cp "$build/windows/quorvath.exe" "$stage/$windows/"
# CR LF line ends, as Notepad shows them.
filled packaging/windows/README.txt | crlf /dev/stdin > "$stage/$windows/README.txt"
crlf LICENSE > "$stage/$windows/LICENSE.txt"
crlf THIRD_PARTY_NOTICES > "$stage/$windows/THIRD_PARTY_NOTICES.txt"
settle "$stage/$windows"
zip_folder "$dist/$windows.zip" "$stage" "$windows"

web=quorvath-$version-web
echo "== $dist/$web.zip"
mkdir -p "$stage/$web"
cp -r "$build/web/site" "$stage/$web/site"
if [[ -f $build/web/quorvath.html ]]; then cp "$build/web/quorvath.html" "$stage/$web/"; fi
# Beside quorvath.html as in the site, where the page's footer links to them.
cp LICENSE "$stage/$web/LICENSE.txt"
cp THIRD_PARTY_NOTICES "$stage/$web/THIRD_PARTY_NOTICES.txt"
settle "$stage/$web"
zip_folder "$dist/$web.zip" "$stage" "$web"

(cd "$dist" && sha256sum -- *.deb *.tar.gz *.zip > SHA256SUMS)
echo "== lintian"
# Errors fail the release; warnings are shown.
lintian --info "$dist/quorvath_${version}_amd64.deb"
echo "release.sh: the artifacts are in $dist/:"
(cd "$dist" && cat SHA256SUMS)
