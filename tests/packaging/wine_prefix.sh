# Sourced by the Windows checks: a fresh Wine prefix in which Cyrillic renders as on Windows.
#   WINEPREFIX=... ; . wine_prefix.sh ; make_wine_prefix
export WINEARCH=win64 WINEDEBUG=-all
# Wine brings no Mono or Gecko here, and the program needs neither; a crash ends the program
# instead of waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=,winedbg.exe="

# make_wine_prefix: makes $WINEPREFIX and maps the faces Qt and the dialogs ask for to the
# metric-compatible Liberation fonts.
make_wine_prefix() {
  wineboot -i >/dev/null 2>&1
  wineserver -w
  local fonts=$WINEPREFIX/fonts.reg
  cat >"$fonts" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
"Tahoma"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Arial"="Liberation Sans"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
"Tahoma"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Arial"="Liberation Sans"
REG
  wine regedit /S "$(winepath -w "$fonts")" >/dev/null 2>&1
  wineserver -w
  rm -f "$fonts"
}
