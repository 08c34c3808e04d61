#!/usr/bin/env bash
# What a host gets once the build is installed: by default `cmake --install`
# into a fresh prefix; with --packages the build's Debian packages, which
# lintian must pass without an error or a warning, unpacked into a scratch
# root. Either way: every file in its place, libui.so alone in its own
# directory, the hosts of this folder (one links the library, one loads it
# by its path) built with the CMake package and with pkg-config, all run,
# and the installed demo runs offscreen.
#   tests/package/install-test.sh [--packages] BUILD_DIR
set -euo pipefail
packages=false
if [ "${1:-}" = --packages ]; then
  packages=true
  shift
fi
build=$(cd "${1:?usage: tests/package/install-test.sh [--packages] BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

fail() {
  echo "install-test: $*" >&2
  exit 1
}

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cached CMAKE_PROJECT_VERSION)
libdir=$(cached CMAKE_INSTALL_LIBDIR)
includedir=$(cached CMAKE_INSTALL_INCLUDEDIR)
bindir=$(cached CMAKE_INSTALL_BINDIR)
# Left empty in the cache, the manual's directory is under the data root.
mandir=$(cached CMAKE_INSTALL_MANDIR)
mandir=${mandir:-$(cached CMAKE_INSTALL_DATAROOTDIR)/man}
datadir=$(cached CMAKE_INSTALL_DATAROOTDIR)
player_id=org.example.kapplay
soversion=${version%%.*}

# The installed files under PREFIX, and a host built against them both ways.
check_installed() {
  local prefix=$1 lib="$1/$libdir"
  for file in "$lib/kapui/libui.so" "$lib/libkapmsg.so.$version" "$lib/libkapmsg.so.$soversion" "$lib/libkapmsg.so" \
              "$prefix/$includedir/kapui.h" "$prefix/$includedir/kapui_load.h" "$prefix/$includedir/kapui_text.h" \
              "$prefix/$includedir/kapmsg.h" \
              "$lib/cmake/kapui/kapuiConfig.cmake" \
              "$lib/pkgconfig/kapui.pc" "$lib/pkgconfig/kapmsg.pc" "$prefix/$bindir/kapdemo" \
              "$prefix/$mandir/man1/kapdemo.1.gz" "$prefix/$bindir/kapplay" "$prefix/$mandir/man1/kapplay.1.gz" \
              "$prefix/$datadir/applications/$player_id.desktop" "$prefix/$datadir/metainfo/$player_id.metainfo.xml"; do
    [ -e "$file" ] || fail "not installed: ${file#"$prefix"/}"
  done
  [ "$(find "$prefix" -name 'libui.so*')" = "$lib/kapui/libui.so" ] || fail "libui.so is not alone in $libdir/kapui"
  [ "$(readlink "$lib/libkapmsg.so")" = "libkapmsg.so.$soversion" ] || fail "libkapmsg.so does not link the SONAME"
  grep -q "SONAME.*\[libkapmsg.so.$soversion\]" <<< "$(readelf -d "$lib/libkapmsg.so.$version")" ||
    fail "libkapmsg has no SONAME libkapmsg.so.$soversion"
  for program in kapdemo kapplay; do
    grep -q "^\.TH ${program^^} 1" <<< "$(zcat "$prefix/$mandir/man1/$program.1.gz")" || fail "$program.1.gz is no manual page"
  done
  # The player's menu entry and its description for software centres.
  desktop-file-validate "$prefix/$datadir/applications/$player_id.desktop" || fail "the player's desktop entry"
  appstreamcli validate --no-net "$prefix/$datadir/metainfo/$player_id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the player's AppStream metadata"; }

  local out="$work/host-$2"
  cmake -S "$here" -B "$out/cmake" -DCMAKE_PREFIX_PATH="$prefix" > "$out.log" 2>&1 || { cat "$out.log"; fail "configure"; }
  cmake --build "$out/cmake" >> "$out.log" 2>&1 || { cat "$out.log"; fail "build with the CMake package"; }
  "$out/cmake/kapui_host" || fail "the host built with the CMake package"
  "$out/cmake/kapui_load" || fail "the host that loads the library, built with the CMake package"

  export PKG_CONFIG_PATH="$lib/pkgconfig"
  [ "$(pkg-config --variable=library kapui)" -ef "$lib/kapui/libui.so" ] || fail "pkg-config names another library"
  # shellcheck disable=SC2046
  cc -o "$out/pkg-config-host" "$here/host.c" $(pkg-config --cflags --libs kapui) \
     -Wl,-rpath,"$(pkg-config --variable=pkglibdir kapui)",-rpath,"$(pkg-config --variable=libdir kapmsg)" ||
    fail "build with pkg-config"
  "$out/pkg-config-host" || fail "the host built with pkg-config"
  # shellcheck disable=SC2046
  cc -o "$out/pkg-config-load" "$here/load.c" $(pkg-config --cflags --libs kapmsg) -ldl \
     -DKAPUI_LIBRARY="\"$(pkg-config --variable=library kapui)\"" -Wl,-rpath,"$(pkg-config --variable=libdir kapmsg)" ||
    fail "build with pkg-config, loading the library"
  "$out/pkg-config-load" || fail "the host that loads the library, built with pkg-config"

  # The demo finds the installed library by its own run path.
  "$prefix/$bindir/kapdemo" --frames 5 > "$out-demo.log" 2>&1 || { cat "$out-demo.log"; fail "the installed demo"; }
  # The player starts with the libraries its run path finds (it plays only
  # on a display, which the player's own tests give it).
  "$prefix/$bindir/kapplay" --help > "$out-player.log" 2>&1 || { cat "$out-player.log"; fail "the installed player"; }
}

if ! $packages; then
  cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
  check_installed "$work/prefix" tree
  echo "install-test: the installed tree passed"
  exit 0
fi

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
runtime=libkapmsg$soversion
names=("$runtime" libkapui-dev kapui)
deb() { echo "$work/deb/${1}_$version-"*.deb; }
for package in "${names[@]}"; do
  [ -e "$(deb "$package")" ] || fail "no package $package"
done
mapfile -t debs < <(find "$work/deb" -maxdepth 1 -name '*.deb' | sort)
[ ${#debs[@]} -eq 3 ] || fail "${#debs[@]} packages instead of 3"
lintian --fail-on error,warning "${debs[@]}" || fail "lintian"
# The binaries are built as Debian builds its packages: lintian's
# hardening tags are only informational, so they are looked for.
hardening=$(lintian -I --tags hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-relro,hardening-no-pie "${debs[@]}")
[ -z "$hardening" ] || fail "binaries without hardening: $hardening"

# What each package depends on.
while read -r package needed; do
  grep -qF "$needed" <<< "$(dpkg-deb -f "$(deb "$package")" Depends)" || fail "$package does not depend on $needed"
done <<EOF
$runtime libqt6widgets6
$runtime libsdl2-2.0-0
$runtime libx11-6
$runtime fonts-noto-cjk | fonts-ipafont-gothic
$runtime qt6-translations-l10n
libkapui-dev $runtime (= $version-
kapui $runtime (= $version-
kapui libx11-6
EOF
# The programs send no input of their own: XTest is the tests' tools'.
! grep -qF libxtst6 <<< "$(dpkg-deb -f "$(deb kapui)" Depends)" || fail "kapui depends on libxtst6"
# Which package holds what.
while read -r package file; do
  contents=$(dpkg-deb -c "$(deb "$package")")
  grep -q " \./$file\( -> .*\)\?\$" <<< "$contents" || fail "$package lacks $file"
done <<EOF
$runtime usr/$libdir/kapui/libui.so
$runtime usr/$libdir/libkapmsg.so.$version
$runtime usr/$libdir/libkapmsg.so.$soversion
$runtime usr/share/doc/$runtime/copyright
libkapui-dev usr/$libdir/libkapmsg.so
libkapui-dev usr/$includedir/kapui.h
libkapui-dev usr/$includedir/kapui_load.h
libkapui-dev usr/$includedir/kapui_text.h
libkapui-dev usr/$libdir/cmake/kapui/kapuiConfig.cmake
libkapui-dev usr/$libdir/pkgconfig/kapui.pc
libkapui-dev usr/share/doc/libkapui-dev/copyright
kapui usr/$bindir/kapdemo
kapui usr/$mandir/man1/kapdemo.1.gz
kapui usr/$bindir/kapplay
kapui usr/$mandir/man1/kapplay.1.gz
kapui usr/$datadir/applications/$player_id.desktop
kapui usr/$datadir/metainfo/$player_id.metainfo.xml
kapui usr/share/doc/kapui/changelog.Debian.gz
EOF
# The private library is in none of the system's library directories,
# compared as real paths: with /usr merged, ldconfig names /lib for /usr/lib.
system_dirs() { ldconfig -v -N -X 2> /dev/null | sed -n 's/^\(\/[^:]*\):.*/\1/p' | xargs realpath -m; }
private=$(realpath -m "/$(dirname "$(dpkg-deb -c "$(deb "$runtime")" | grep -o '\./.*/libui\.so$')")")
! grep -qxF "$private" <<< "$(system_dirs)" || fail "libui.so is in $private, a directory of the system's shared libraries"
[ "$libdir" = "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" ] || fail "$libdir is not the multiarch library directory"

for package in "${debs[@]}"; do
  dpkg-deb -x "$package" "$work/root"
done
check_installed "$work/root/usr" packages
# One version everywhere: the project's, with the changelog's revision.
for package in "${names[@]}"; do
  top=$(zcat "$work/root/usr/share/doc/$package/changelog.Debian.gz" | sed -n 1p)
  grep -qF "kapui ($(dpkg-deb -f "$(deb "$package")" Version))" <<< "$top" || fail "$package: the changelog is for another version"
done
echo "install-test: the Debian packages passed"
