#!/bin/sh
# Runs a command on a private X display (Xvfb) whose windows Openbox manages,
# as a desktop does. Exits 77 (skipped) when a tool it needs is missing.
set -u
for tool in xvfb-run openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
# Under AddressSanitizer, libxkbcommon-x11 reads a string of the X server's reply past its
# end through strndup, which only the strict string check reports; our code is not in it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then echo "openbox did not start"; kill "$wm"; exit 1; fi
    sleep 0.05
  done
  "$@"
  status=$?
  kill "$wm" 2>/dev/null
  exit "$status"' with_openbox "$@"
