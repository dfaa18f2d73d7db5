#!/usr/bin/env bash
# Builds the release artifacts into dist/, from this clone's checked-out commit:
#   quorvath_<v>_amd64.deb                 the Linux program, hardened, for Debian and Ubuntu,
#   quorvath_<v>_arm64.deb                 with its desktop entry, icons and AppStream data
#   quorvath-<v>-linux-x86_64.tar.gz       the same program linked whole, glibc included (a
#   quorvath-<v>-linux-aarch64.tar.gz      static PIE), for any Linux of its architecture
#   quorvath-<v>-windows-x86_64.zip        quorvath.exe, Release and stripped
#   quorvath-<v>-web.zip                   the site, and the single-file page where it is built
#   quorvath-<v>.tar.gz                    the source, with its version and date, to build
#                                          outside git
#   SHA256SUMS
# The version is the project's one version in CMakeLists.txt. The same commit gives the same
# bytes in any folder on any day: the time every file carries is the commit's
# (SOURCE_DATE_EPOCH), no build path reaches an artifact, and every archive lists its entries
# sorted with fixed owners and modes. scripts/release_check.sh proves it with two clones.
# The arm64 programs are cross-built with Debian's g++-aarch64-linux-gnu.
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

# The Linux programs of each architecture, from one build: quorvath on Debian's libraries for
# the .deb, quorvath_static for the tarball.
declare -A toolchain=([amd64]="" [arm64]=cmake/aarch64-linux-gnu.cmake)
for arch in amd64 arm64; do
  echo "== the Linux programs for $arch"
  configure release "$build/linux-$arch" \
    ${toolchain[$arch]:+-DCMAKE_TOOLCHAIN_FILE=${toolchain[$arch]}}
  cmake --build "$build/linux-$arch" -j "$jobs" --target quorvath quorvath_static
done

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
man=$build/linux-amd64/quorvath.6
declare -A objcopy=([amd64]=objcopy [arm64]=aarch64-linux-gnu-objcopy)
declare -A tarball_arch=([amd64]=x86_64 [arm64]=aarch64)
# The linker's -s leaves the compilers' .comment, which nothing reads.
for arch in amd64 arm64; do
  mkdir -p "$stage/programs/$arch"
  for program in quorvath quorvath_static; do
    "${objcopy[$arch]}" --remove-section=.comment "$build/linux-$arch/$program" \
      "$stage/programs/$arch/$program"
  done
done
# The desktop's icons, drawn from the site's.
node packaging/icons.mjs hicolor "$stage/icons"

# versions_needed PROGRAM: the highest symbol version PROGRAM needs of each shared library's
# family (GLIBC_, GLIBCXX_, CXXABI_, GCC_).
versions_needed() {
  readelf -V -W "$1" | sed -n 's/.*Name: \([A-Z]*_[0-9.]*\) .*/\1/p' | sort -t_ -k1,1 -k2V |
    awk -F_ '{ last[$1] = $0 } END { for (f in last) print last[f] }' | sort | xargs
}

# Dependencies as dpkg-shlibdeps finds them for the amd64 program. Debian's cross libraries
# name their cross packages, not the arm64 ones, so the arm64 program takes the amd64 one's:
# the same sources need the same libraries at the same symbol versions, as checked here.
shlibs=$stage/shlibs
mkdir -p "$shlibs/debian"
printf 'Source: quorvath\n\nPackage: quorvath\nArchitecture: amd64\n' > "$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$root/$stage/programs/amd64/quorvath" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || { echo "release.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
needed() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^ld-linux' | sort | xargs
}
for check in needed versions_needed; do
  for arch in amd64 arm64; do "$check" "$stage/programs/$arch/quorvath"; done | uniq | wc -l |
    grep -qx 1 || {
    echo "release.sh: the arm64 program's $check differ from the amd64 one's" >&2
    exit 1
  }
done

date=$(date -R -d "@$SOURCE_DATE_EPOCH")
day=$(date -u +%F -d "@$SOURCE_DATE_EPOCH")
for arch in amd64 arm64; do
  echo "== $dist/quorvath_${version}_$arch.deb"
  deb=$stage/deb-$arch
  share=$deb/usr/share
  mkdir -p "$deb/DEBIAN" "$deb/usr/games" "$share/man/man6" "$share/doc/quorvath" \
    "$share/applications" "$share/metainfo" "$share/icons"
  install -m 0755 "$stage/programs/$arch/quorvath" "$deb/usr/games/quorvath"
  gzip -9n < "$man" > "$share/man/man6/quorvath.6.gz"
  docs=$share/doc/quorvath
  cp packaging/debian/copyright "$docs/copyright"
  gzip -9n < README.md > "$docs/README.md.gz"
  gzip -9n < CHANGELOG.md > "$docs/CHANGELOG.md.gz"
  filled packaging/debian/changelog.in | sed "s/@DATE@/$date/" | gzip -9n > "$docs/changelog.gz"
  # The desktop's menu entry (started in a terminal), its icons and its software centre entry.
  cp packaging/linux/quorvath.desktop "$share/applications/"
  metainfo=packaging/linux/invalid.quorvath.Quorvath.metainfo.xml.in
  filled "$metainfo" | sed "s/@DATE@/$day/" > "$share/metainfo/$(basename "$metainfo" .in)"
  cp -r "$stage/icons" "$share/icons/hicolor"
  size=$(du -k -s --apparent-size "$deb/usr" | cut -f1)
  filled packaging/debian/control.in | sed -e "s/@ARCHITECTURE@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@INSTALLED_SIZE@/$size/" > "$deb/DEBIAN/control"
  (cd "$deb" && find usr -type f | sort | xargs md5sum > DEBIAN/md5sums)
  settle "$deb"
  dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$deb" \
    "$dist/quorvath_${version}_$arch.deb" >/dev/null

  tarball=quorvath-$version-linux-${tarball_arch[$arch]}
  echo "== $dist/$tarball.tar.gz"
  mkdir -p "$stage/$tarball"
  install -m 0755 "$stage/programs/$arch/quorvath_static" "$stage/$tarball/quorvath"
  cp "$man" README.md CHANGELOG.md LICENSE THIRD_PARTY_NOTICES "$stage/$tarball/"
  settle "$stage/$tarball"
  tar_gz "$dist/$tarball.tar.gz" "$stage" "$tarball"
done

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

source=quorvath-$version
echo "== $dist/$source.tar.gz"
# The commit's files as git holds them, modes included, and what a build outside git cannot ask
# git for: the version and the commit's time, for SOURCE_DATE_EPOCH.
mkdir -p "$stage/$source"
git archive --format=tar HEAD | tar -x -C "$stage/$source"
printf '%s\n' "# The release this source is, for a build outside git." "VERSION=$version" \
  "COMMIT=$(git rev-parse HEAD)" "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH" > "$stage/$source/RELEASE"
find "$stage/$source" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
tar_gz "$dist/$source.tar.gz" "$stage" "$source"

(cd "$dist" && sha256sum -- *.deb *.tar.gz *.zip > SHA256SUMS)
echo "== lintian"
# Errors fail the release; warnings are shown.
lintian --info "$dist"/*.deb
echo "release.sh: the artifacts are in $dist/:"
(cd "$dist" && cat SHA256SUMS)
