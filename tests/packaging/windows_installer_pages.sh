#!/usr/bin/env bash
# The Windows installer's pages as a user goes through them, under Wine in a fresh prefix on a
# private X display, by keys alone: in Russian, for the current user, into a folder typed with
# a Cyrillic name, leaving "run Dolmet" on, so the finish page starts the installed program;
# then in English, for all users, into Program Files, with "run Dolmet" turned off. Each time
# the uninstaller's own pages remove it again, as Add/Remove Programs starts them, and nothing
# of it is left. Each page goes to SHOTS as a picture.
# Usage: windows_installer_pages.sh SETUP.EXE [SHOTS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
if [ -z "${DOLMET_ON_DISPLAY:-}" ]; then
  DOLMET_ON_DISPLAY=1 exec "$source_dir/tests/app/desktop/with_openbox.sh" "$0" "$@"
fi
setup=$(realpath "$1")
shots=${2:-$(dirname "$setup")/screenshots}
mkdir -p "$shots"
shots=$(realpath "$shots")

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
. "$here/wine_prefix.sh"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/installer-failure.png" 2>/dev/null || true
  exit 1
}
phase_start=$SECONDS
phase() { printf 'windows_installer_pages: %-44s %4ds\n' "$1" $((SECONDS - phase_start)); phase_start=$SECONDS; }

make_wine_prefix
# The Russian user's locale, built into the work folder: the installer speaks the user's
# language, and Wine needs the locale on this side to name files in it.
mkdir -p "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locale/ru_RU.UTF-8" ] || fail "no Russian locale could be built (the locales package)"
russian=(env LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8)
english=(env LC_ALL=C.UTF-8)
phase "fresh prefix"

# The installer's and the uninstaller's windows: their titles name the version, in either
# language ("Установка Dolmet 1.0.0", "Dolmet 1.0.0 Setup").
version=$(sed -n 's/^project(Dolmet VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
window_titled() {
  local found=""
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
# A page is told from the next by its top: the header's title, or the side picture of the
# first and last pages (the caret blinking lower down changes nothing there).
page_top() { import -window "$1" png:- 2>/dev/null | convert png:- -crop 480x48+0+0 +repage -depth 8 rgb:- | md5sum; }
# wait_for_next_page WINDOW TOP: until the window's top is no longer TOP.
wait_for_next_page() {
  for _ in $(seq 300); do
    [ "$(page_top "$1")" != "$2" ] && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "the page did not change"
}
# wait_for_finish_page WINDOW: the files are copied, then the last page shows by itself, with
# the side picture (dark) at its top left and bottom.
dark_at() {
  import -window "$1" png:- 2>/dev/null | convert png:- -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 |
    awk '{ exit !($1 + $2 + $3 < 200) }'
}
wait_for_finish_page() {
  for _ in $(seq 600); do
    dark_at "$1" 20 20 && dark_at "$1" 100 250 && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "no finish page"
}
# page WINDOW NAME KEY...: a picture of the page, then the keys, then the next page.
page() {
  local window=$1 name=$2 top
  shift 2
  activate "$window"
  import -window "$window" "$shots/$name.png"
  top=$(page_top "$window")
  xdotool key --delay 60 "$@"
  wait_for_next_page "$window" "$top"
}
# uninstall_entry HIVE NAME: a value of the program's Add/Remove Programs entry in HKCU or
# HKLM, exported as the system writes it (UTF-16), so that Cyrillic comes through.
uninstall_entry() {
  local file=$work/entry.reg
  rm -f "$file"
  wine reg export "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dolmet" "$(winepath -w "$file")" \
    >/dev/null 2>&1 || return 0
  iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' | sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\\\/\\/g; s/\\"/"/g'
}
windows_folder() { winepath -u "$1" 2>/dev/null; }
drive_listing() { (cd "$WINEPREFIX/drive_c" && find . | sort); }
# Only what the run wrote to the temporary folder may differ from before the install.
expect_nothing_left() {
  local extra
  extra=$(comm -13 <(echo "$before") <(drive_listing) | grep -v -E '/(Temp|AppData/Local/Temp)(/|$)' || true)
  [ -z "$extra" ] || fail "left behind after uninstalling $1: $extra"
}
# uninstall_through_pages HIVE LANGUAGE PREFIX: the uninstaller as Add/Remove Programs starts
# it, its confirmation page and its last page by keys, then nothing of the program left.
uninstall_through_pages() {
  local hive=$1 prefix=$3 command program arguments window top
  local -n language=$2
  command=$(uninstall_entry "$hive" UninstallString)
  [ -n "$command" ] || fail "no UninstallString in $hive"
  program=${command#\"}
  program=${program%%\"*}
  arguments=${command##*\" }
  local folder
  folder=$(windows_folder "$(uninstall_entry "$hive" InstallLocation)")
  (cd "$work" && exec "${language[@]}" wine "$program" $arguments) >/dev/null 2>&1 &
  window=$(window_titled "Dolmet $version")
  [ -n "$window" ] || fail "no uninstaller window"
  page "$window" "$prefix-1-confirm" Return
  for _ in $(seq 300); do [ -e "$folder" ] || break; sleep 0.1; done
  [ ! -e "$folder" ] || fail "the uninstaller left $(cd "$folder" && find . | head)"
  activate "$window"
  import -window "$window" "$shots/$prefix-2-done.png"
  xdotool key Return
  for _ in $(seq 100); do xdotool search --onlyvisible --name "Dolmet $version" >/dev/null 2>&1 || break; sleep 0.1; done
  wineserver -w
  [ -z "$(uninstall_entry "$hive" InstallLocation)" ] || fail "the Add/Remove Programs entry is left in $hive"
}

before=$(drive_listing)

# --- in Russian, for the current user, into a folder of the user's choosing ---
folder='C:\Программы студента'
(cd "$work" && exec "${russian[@]}" wine "$setup") >/dev/null 2>&1 &
installer=$(window_titled "Dolmet $version")
[ -n "$installer" ] || fail "no installer window"
page "$installer" installer-ru-1-welcome Return
page "$installer" installer-ru-2-licence Return
page "$installer" installer-ru-3-for-whom Return  # the current user, as it stands
activate "$installer"
# Wine takes the first key of a layout xdotool maps on the fly as nothing: one is spent first.
xdotool type --delay 60 "ж"
xdotool key --delay 60 BackSpace ctrl+a
xdotool type --delay 60 "$folder"
page "$installer" installer-ru-4-folder Return
wait_for_finish_page "$installer"
# "Запустить Dolmet" stays ticked: "Готово" starts the installed program.
activate "$installer"
import -window "$installer" "$shots/installer-ru-5-finish.png"
xdotool key Return
title="Формирование пояснительной записки к дипломному проекту"
program_window=$(window_titled "^${title}\$")
[ -n "$program_window" ] || fail "the finish page did not start the program"
sleep 2
import -window root "$shots/installer-ru-6-program-started.png"
[ "$(uninstall_entry HKCU InstallLocation)" = "$folder" ] || fail "installed to \"$(uninstall_entry HKCU InstallLocation)\""
app=$(windows_folder "$folder")
for f in dolmet.exe dolmet-check-template.exe templates/template1.doc uninstall.exe LICENSE.txt; do
  [ -f "$app/$f" ] || fail "not installed: $f"
done
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
[ -f "$appdata/Microsoft/Windows/Start Menu/Programs/Dolmet.lnk" ] || fail "no Start-menu shortcut for the user"
wineserver -k
wineserver -w
phase "install in Russian for the current user"
uninstall_through_pages HKCU russian uninstaller-ru
[ ! -e "$appdata/Microsoft/Windows/Start Menu/Programs/Dolmet.lnk" ] || fail "the user's shortcut is left"
expect_nothing_left "for the current user"
phase "uninstall in Russian"

# --- in English, for all users, into Program Files ---
(cd "$work" && exec "${english[@]}" wine "$setup") >/dev/null 2>&1 &
installer=$(window_titled "Dolmet $version")
[ -n "$installer" ] || fail "no installer window"
page "$installer" installer-en-1-welcome Return
page "$installer" installer-en-2-licence Return
# From "Next" back over "Back" to the chosen option, then up to "for all users".
activate "$installer"
xdotool key --delay 60 shift+Tab shift+Tab Up
page "$installer" installer-en-3-for-whom Return
page "$installer" installer-en-4-folder Return
wait_for_finish_page "$installer"
activate "$installer"
# The box has the focus: untick "Run Dolmet", then "Finish".
xdotool key space
sleep 0.3
import -window "$installer" "$shots/installer-en-5-finish.png"
xdotool key Return
for _ in $(seq 100); do xdotool search --onlyvisible --name "Dolmet $version" >/dev/null 2>&1 || break; sleep 0.1; done
wineserver -w
[ -z "$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)" ] || fail "the program started though unticked"
machine_folder=$(uninstall_entry HKLM InstallLocation)
case "$machine_folder" in *"Program Files\Dolmet") ;; *) fail "installed for all users to \"$machine_folder\"" ;; esac
[ -z "$(uninstall_entry HKCU InstallLocation)" ] || fail "an entry for the current user too"
[ -f "$(windows_folder "$machine_folder")/dolmet.exe" ] || fail "dolmet.exe not installed for all users"
common_start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
[ -f "$common_start_menu/Dolmet.lnk" ] || fail "no Start-menu shortcut for all users"
phase "install in English for all users"
uninstall_through_pages HKLM english uninstaller-en
[ ! -e "$common_start_menu/Dolmet.lnk" ] || fail "the shortcut for all users is left"
expect_nothing_left "for all users"
phase "uninstall in English"
echo "windows_installer_pages: passed (pictures of each page in $shots)"
