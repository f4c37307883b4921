#!/usr/bin/env bash
# Builds the Debian package from the build folder into a temporary folder and checks its
# file list and its control fields.
# Usage: package_contents.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/dolmet_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/bin/dolmet ./usr/lib/dolmet/dolmet ./usr/bin/dolmet-check-template ./usr/lib/dolmet/dolmet-check-template ./usr/lib/dolmet/templates/template1.doc \
         ./usr/share/applications/org.dolmet.Dolmet.desktop ./usr/share/metainfo/org.dolmet.Dolmet.metainfo.xml \
         ./usr/share/icons/hicolor/16x16/apps/org.dolmet.Dolmet.png \
         ./usr/share/icons/hicolor/256x256/apps/org.dolmet.Dolmet.png \
         ./usr/share/icons/hicolor/scalable/apps/org.dolmet.Dolmet.svg \
         ./usr/share/doc/dolmet/copyright ./usr/share/doc/dolmet/changelog.gz; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done
[ "$(dpkg-deb -f "$deb" Package)" = dolmet ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$2" ] || fail "version is not the project's $2"
# Depends come from the libraries the program links (dpkg-shlibdeps).
for lib in libqt6widgets6 libzip4 libpugixml1v5 libicu; do
  dpkg-deb -f "$deb" Depends | grep -q "$lib" || fail "Depends lacks $lib"
done
echo "package file list and control fields as expected"
