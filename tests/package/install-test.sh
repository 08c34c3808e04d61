#!/usr/bin/env bash
# Installs a build into a fresh prefix and builds the host of this folder
# against it, with the CMake package and with pkg-config; runs both hosts and
# the installed demo offscreen; then packs the build for Debian and checks
# the package's dependencies and files.
#   tests/package/install-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: tests/package/install-test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
export QT_QPA_PLATFORM=offscreen

fail() {
  echo "install-test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
libdir=$(dirname "$(find "$prefix" -name libui.so)")
for file in "$libdir/libui.so" "$libdir/libkapmsg.so" "$prefix/include/kapui.h" "$prefix/include/kapmsg.h" \
            "$libdir/cmake/kapui/kapuiConfig.cmake" "$libdir/pkgconfig/kapui.pc" "$libdir/pkgconfig/kapmsg.pc" \
            "$prefix/bin/kapdemo"; do
  [ -e "$file" ] || fail "not installed: ${file#"$prefix"/}"
done

# The CMake package.
cmake -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" > "$work/cmake.log" || { cat "$work/cmake.log"; fail "configure"; }
cmake --build "$work/cmake" > "$work/cmake-build.log" || { cat "$work/cmake-build.log"; fail "build with the CMake package"; }
"$work/cmake/kapui_host" || fail "the host built with the CMake package"

# pkg-config.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
[ "$(pkg-config --variable=library kapui)" -ef "$libdir/libui.so" ] || fail "pkg-config names another library"
# shellcheck disable=SC2046
cc -o "$work/pkg-config-host" "$here/host.c" $(pkg-config --cflags --libs kapui) -Wl,-rpath,"$libdir" ||
  fail "build with pkg-config"
"$work/pkg-config-host" || fail "the host built with pkg-config"

# The demo finds the installed library.
"$prefix/bin/kapdemo" --frames 5 > "$work/demo.log" 2>&1 || { cat "$work/demo.log"; fail "the installed demo"; }

# The Debian package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > "$work/cpack.log") ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/deb" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || fail "no package"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libsdl2-2.0-0 libx11-6 "fonts-noto-cjk | fonts-ipafont-gothic" qt6-translations-l10n; do
  grep -qF "$needed" <<< "$depends" || fail "the package does not depend on $needed"
done
contents=$(dpkg-deb -c "$deb")
for file in libui.so libkapmsg.so kapui.h kapmsg.h kapuiTargets.cmake kapui.pc kapmsg.pc kapdemo; do
  grep -q "/$file\$" <<< "$contents" || fail "the package lacks $file"
done
echo "install-test: passed"
