#!/usr/bin/env bash
# The Windows build as a user meets it, under Wine in a fresh prefix on a private X display:
# the installer installs silently for the current user; the installed checker accepts the
# installed template; the installed program shows the wizard's main window, and a run by keys
# alone reaches the document window and saves a .docx that python-docx reads with every typed
# answer and chosen phrase; the test suites built for Windows pass; the uninstaller leaves
# nothing behind; then the same install and uninstall for all users. Screenshots of the
# wizard and the document window go to SHOTS.
# Usage: windows_check.sh SETUP.EXE BUILD_DIR [SHOTS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
if [ -z "${DOLMET_ON_DISPLAY:-}" ]; then
  DOLMET_ON_DISPLAY=1 exec "$source_dir/tests/app/desktop/with_openbox.sh" "$0" "$@"
fi
setup=$(realpath "$1")
build=$(realpath "$2")
shots=${3:-$build/../screenshots}
mkdir -p "$shots"
shots=$(realpath "$shots")

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
# Wine takes its code page from the locale: 1252 here, which has no Cyrillic, as on a Windows
# set up for another language. The Cyrillic names of the run and the tests must not go
# through it.
export LC_ALL=C.UTF-8
. "$here/wine_prefix.sh"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  # What the display showed, for whoever reads the failure.
  import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}
phase_start=$SECONDS
phase() { printf 'windows_check: %-44s %4ds\n' "$1" $((SECONDS - phase_start)); phase_start=$SECONDS; }

make_wine_prefix
phase "fresh prefix"

# --- install, silently, for the current user ---
before=$(cd "$WINEPREFIX/drive_c" && find . | sort)
wine "$setup" /S >/dev/null 2>&1
wineserver -w
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dolmet'
reg_value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
location=$(reg_value InstallLocation)
[ -n "$location" ] || fail "no Add/Remove Programs entry for the current user"
app=$(winepath -u "$location" 2>/dev/null)
version=$(sed -n 's/^project(Dolmet VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(reg_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is not $version"
[ "$(reg_value Publisher)" = "The Dolmet developers" ] || fail "no publisher"
for f in dolmet.exe dolmet-check-template.exe templates/template1.doc uninstall.exe qt.conf \
         plugins/platforms/qwindows.dll translations/qtbase_ru.qm LICENSE.txt; do
  [ -f "$app/$f" ] || fail "not installed: $f"
done
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
start_menu="$appdata/Microsoft/Windows/Start Menu/Programs"
[ -f "$start_menu/Dolmet.lnk" ] || fail "no Start-menu shortcut"
case "$location" in *Programs\\Dolmet) ;; *) fail "installed to $location, not the user's Programs folder" ;; esac
phase "silent install to $location"

# The installed checker finds every placeholder of the installed template.
(cd "$work" && wine "$app/dolmet-check-template.exe" "$location\\templates\\template1.doc" >"$work/check.log" 2>&1) ||
  { cat "$work/check.log"; fail "the installed checker refused the installed template"; }
# A department's template in a Cyrillic folder, named on the command line.
department="$WINEPREFIX/drive_c/Шаблоны кафедры"
mkdir -p "$department"
cp "$app/templates/template1.doc" "$department/шаблон.doc"
(cd "$work" && wine "$app/dolmet-check-template.exe" 'C:\Шаблоны кафедры\шаблон.doc' >"$work/check.log" 2>&1) ||
  { cat "$work/check.log"; fail "the installed checker did not read a template in a Cyrillic folder"; }
rm -rf "$department"
# Its Russian through a pipe: the UTF-8 bytes themselves, no byte-order mark, lines ended as
# Windows' text files end them; through a console (Wine's, on a terminal) the same letters,
# which the narrow code page 1252 would have mangled.
usage='Использование: dolmet-check-template [--json] [ФАЙЛ]\r\n'
usage+='Проверяет, что каждая из меток, которые заменяет программа, встречается в шаблоне ровно один раз.\r\n'
usage+='Без ФАЙЛА проверяет шаблон, который взяла бы программа.\r\n'
printf "$usage" >"$work/usage.expected"
(cd "$work" && WINEDEBUG=-all wine "$app/dolmet-check-template.exe" --wrong 2>&1 >/dev/null | cat >"$work/usage.piped") || true
cmp -s "$work/usage.expected" "$work/usage.piped" ||
  { od -c "$work/usage.piped" | head -n 20; fail "the checker's usage through a pipe is not its UTF-8 text"; }
(cd "$work" && WINEDEBUG=-all wine "$app/dolmet-check-template.exe" "$location\\templates\\template1.doc" | cat >"$work/check.piped")
[ "$(head -n 1 "$work/check.piped")" = "Шаблон: $location\templates\template1.doc"$'\r' ] ||
  { head -n 3 "$work/check.piped" | od -c | head -n 20; fail "the checker's report through a pipe is not its UTF-8 text"; }
(cd "$work" && WINEDEBUG=-all script -qec "wine '$app/dolmet-check-template.exe' --wrong" /dev/null >"$work/usage.console" 2>&1) || true
grep -q 'Без ФАЙЛА проверяет шаблон, который взяла бы программа\.' "$work/usage.console" ||
  { od -c "$work/usage.console" | head -n 20; fail "the checker's usage on a console is not its Russian text"; }
phase "template checker"

# --- the installed program, by keys alone ---
key_press() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 20 "$1"; }
settle() { sleep 0.5; }
window_named() {
  local found=""
  for _ in $(seq $(($2 * 10))); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    sleep 0.1
  done
  echo "$found"
}
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
(cd "$work" && exec wine "$app/dolmet.exe") >"$work/dolmet.log" 2>&1 &
program=$!
title="Формирование пояснительной записки к дипломному проекту"
main=$(window_named "^${title}\$" 90)
[ -n "$main" ] || fail "no main window titled \"$title\""
activate "$main"
sleep 2
import -window root "$shots/wine-wizard-welcome.png"
phase "main window shown"

key_press Return
settle
answers=()
# The title page gives its first row the focus; Tab walks the others.
for row in $(seq 10); do
  answers+=("Answer$row row")
  if [ "$row" -gt 1 ]; then key_press Tab; fi
  type_text "Answer$row row"
done
import -window root "$shots/wine-wizard-title-page.png"
key_press Tab Return
settle
for step in $(seq 3 17); do
  key_press Tab Down Tab Return
  settle
done
key_press Return
document=$(window_named "Документ1" 60)
[ -n "$document" ] || fail "the document window did not appear"
activate "$document"
sleep 2
import -window root "$shots/wine-document-window.png"
phase "wizard run to the document window"

saved_unix=$work/out/note.docx
mkdir -p "$work/out"
key_press ctrl+s
dialog=$(window_named "^Сохранение документа\$" 20)
[ -n "$dialog" ] || fail "no Save As dialog"
activate "$dialog"
key_press ctrl+a
type_text "$(winepath -w "$saved_unix")"
key_press Return
for _ in $(seq 200); do [ -f "$saved_unix" ] && break; sleep 0.1; done
[ -f "$saved_unix" ] || fail "nothing was saved"
# The question after the save (open the document in another program?): No. Then close the
# window; a key that reached a question still open instead is sent again.
question=$(window_named '^Dolmet$' 10)
if [ -n "$question" ]; then
  activate "$question"
  key_press Escape
  settle
fi
for _ in 1 2 3; do
  activate "$document" || true
  key_press ctrl+w
  for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break 2; sleep 0.1; done
  question=$(xdotool search --onlyvisible --name '^Dolmet$' 2>/dev/null | head -n 1 || true)
  if [ -n "$question" ]; then
    activate "$question"
    key_press Escape
  fi
done
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$program" || fail "the program ended with status $?"
# Every typed answer and the second phrase of every choice step (the one Down selected).
/usr/bin/python3 - "$saved_unix" "$source_dir/content/step_content.cpp" "${answers[@]}" <<'EOF'
import re, sys, docx
from docx.oxml.ns import qn
body = docx.Document(sys.argv[1]).element.body
text = "\n".join("".join(t.text or "" for t in p.iter(qn("w:t"))) for p in body.iter(qn("w:p")))
source = open(sys.argv[2], encoding="utf-8").read()
phrases = []
for record in re.split(r"\n      \{\d+,\n", source)[1:]:
    # The record's phrase list: the first brace block made only of string lines.
    block = re.search(r"\{\n((?:\s*u\".*\",?\n)+)\s*\}", record)
    phrases.append(re.findall(r"u\"(.*)\"", block.group(1))[1])
missing = [a for a in sys.argv[3:] + phrases if a not in text]
if len(phrases) != 15 or missing:
    sys.exit(f"{len(phrases)} choice steps; missing from the saved document: {missing}")
EOF
phase "saved .docx holds every answer"

# --- the test suites built for Windows, in the same prefix ---
# Wine passes no QT_* variable to the program; WINEQT_QPA_PLATFORM reaches it as QT_QPA_PLATFORM.
# Qt has no fonts offscreen on Windows, so the Qt tests run on the windows platform: real
# windows on the one display, which can take the focus from each other when run side by side.
# What failed beside others runs again alone, and must pass then.
export WINEQT_QPA_PLATFORM=windows
if ! ctest --test-dir "$build" -j4 --timeout 600 >"$work/ctest.log" 2>&1; then
  echo "windows_check: again, one at a time:" $(sed -n 's/^\s*[0-9]* - \(.*\) (Failed)$/\1/p' "$work/ctest.log")
  ctest --test-dir "$build" -j1 --rerun-failed --output-on-failure --timeout 600 >"$work/ctest-again.log" 2>&1 ||
    { cat "$work/ctest.log" "$work/ctest-again.log" >"$shots/ctest-under-wine.log"
      grep -E '^\s*[0-9]+ - .*\(Failed|Timeout\)' "$work/ctest-again.log" || true
      fail "tests failed under Wine (the log is in $shots/ctest-under-wine.log)"; }
fi
grep -E 'tests passed' "$work/ctest.log"
phase "test suites under Wine"

# --- uninstall: nothing left of what the installer put there ---
wine "$app/uninstall.exe" /S >/dev/null 2>&1
wineserver -w
for _ in $(seq 100); do [ -e "$app" ] || break; sleep 0.1; done
[ ! -e "$app" ] || fail "left behind: $(cd "$app" && find . | head)"
[ ! -e "$start_menu/Dolmet.lnk" ] || fail "the Start-menu shortcut is left"
wine reg query "$key" >/dev/null 2>&1 && fail "the Add/Remove Programs entry is left"
# Only what the tests and the run wrote to the temporary folder may differ.
after=$(cd "$WINEPREFIX/drive_c" && find . | sort)
extra=$(comm -13 <(echo "$before") <(echo "$after") | grep -v -E '/(Temp|AppData/Local/Temp)(/|$)' || true)
[ -z "$extra" ] || fail "left behind after uninstalling: $extra"
phase "uninstall"

# --- for all users, as an administrator chooses: Program Files, the machine's entry ---
wine "$setup" /S /ALLUSERS >/dev/null 2>&1
wineserver -w
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dolmet'
machine_location=$(wine reg query "$machine_key" /v InstallLocation 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *InstallLocation *REG_SZ *//p')
case "$machine_location" in *"Program Files\Dolmet") ;; *) fail "installed for all users to \"$machine_location\"" ;; esac
machine_app=$(winepath -u "$machine_location" 2>/dev/null)
[ -f "$machine_app/dolmet.exe" ] || fail "dolmet.exe not installed for all users"
wine "$machine_app/uninstall.exe" /S /ALLUSERS >/dev/null 2>&1
wineserver -w
for _ in $(seq 100); do [ -e "$machine_app" ] || break; sleep 0.1; done
[ ! -e "$machine_app" ] || fail "left behind for all users: $(cd "$machine_app" && find . | head)"
wine reg query "$machine_key" >/dev/null 2>&1 && fail "the machine's Add/Remove Programs entry is left"
after=$(cd "$WINEPREFIX/drive_c" && find . | sort)
extra=$(comm -13 <(echo "$before") <(echo "$after") | grep -v -E '/(Temp|AppData/Local/Temp)(/|$)' || true)
[ -z "$extra" ] || fail "left behind after uninstalling for all users: $extra"
phase "install and uninstall for all users"
echo "windows_check: passed (screenshots in $shots)"
