#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks what was installed and that
# nothing went outside the prefix, then starts the installed program through its bin/
# link on the X display with a window manager it is run on (with_openbox.sh): the main
# window must appear with its title, and closing it, answered "Да", must end the program
# with status 0.
# Usage: install_and_start.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
destdir=$work/root
prefix=/usr

fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# Everything lands below DESTDIR/prefix.
outside=$(cd "$destdir" && find . -mindepth 1 \( -type f -o -type l \) | grep -v "^\.$prefix/" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

root=$destdir$prefix
for f in lib/dolmet/dolmet lib/dolmet/dolmet-check-template bin/dolmet-check-template lib/dolmet/templates/template1.doc lib/dolmet/dolmet-check-template \
         share/applications/org.dolmet.Dolmet.desktop share/metainfo/org.dolmet.Dolmet.metainfo.xml \
         share/icons/hicolor/48x48/apps/org.dolmet.Dolmet.png \
         share/icons/hicolor/scalable/apps/org.dolmet.Dolmet.svg \
         share/man/man1/dolmet.1.gz share/doc/dolmet/copyright; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
[ -L "$root/bin/dolmet" ] || fail "bin/dolmet is not a link"
[ "$(readlink "$root/bin/dolmet")" = "../lib/dolmet/dolmet" ] || fail "bin/dolmet links elsewhere"

# The installed checker finds every placeholder of the installed template once.
"$root/bin/dolmet-check-template" "$root/lib/dolmet/templates/template1.doc" >"$work/check.log" ||
  { cat "$work/check.log"; fail "the installed checker refused the installed template"; }

# Start the installed program through the link, far from the build folder, on the display
# with a window manager that with_openbox.sh gives this script.
[ -n "${DISPLAY:-}" ] || fail "no X display (run under tests/app/desktop/with_openbox.sh)"
cd "$work"
env -u QT_QPA_PLATFORM "$root/bin/dolmet" &
program=$!

title="Формирование пояснительной записки к дипломному проекту"
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 $program 2>/dev/null || fail "the program ended before its main window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no main window titled \"$title\""

# Closing asks "Вы действительно хотите выйти?"; its default button is "Да". On a loaded
# machine a window can be shown before it takes keys, so a key that brought no question is
# sent again (at most three times, ten seconds each).
box=""
for _ in 1 2 3; do
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name "^Подтверждение выхода\$" 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] && break 2
    kill -0 $program 2>/dev/null || fail "the program ended without asking"
    sleep 0.1
  done
done
[ -n "$box" ] || fail "closing the main window asked nothing"
xdotool windowactivate --sync "$box" key Return

status=0
for _ in $(seq 100); do kill -0 $program 2>/dev/null || break; sleep 0.1; done
kill -0 $program 2>/dev/null && fail "the program did not end after \"Да\""
wait $program || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "installed program started and ended with status 0"
