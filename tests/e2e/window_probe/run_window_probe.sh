#!/bin/sh
# Runs window_probe over hostile cases, each under a 3 GB address-space limit
# and a 60 s timeout, and prints one summary line per case. A sanitized probe
# (SANITIZED=1) cannot run under an address-space limit (its shadow memory is
# terabytes of address space), so there the sanitizer's own 3 GB limits hold.
#   run_window_probe.sh <window_probe binary> <cases folder> <out folder> [open|handover] [case ...]
set -u
probe=$1 cases=$2 out=$3 mode=${4:-open}
shift 4 2>/dev/null || shift $#
mkdir -p "$out"
if [ $# -eq 0 ]; then
  set -- $(cd "$cases" && ls *.docx | sed 's/\.docx$//')
fi
for name in "$@"; do
  log="$out/$name.$mode.log"
  rm -f "$out/$name.saved.docx"
  if [ "${SANITIZED:-0}" = 1 ]; then
    limit="env ASAN_OPTIONS=hard_rss_limit_mb=3000:malloc_limit_mb=3000:detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1"
  else
    limit="prlimit --as=3000000000"
  fi
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f "TIME wall_s=%e maxrss_kb=%M" \
    $limit timeout 60 "$probe" "$cases/$name.docx" "$out/$name.saved.docx" "$mode" >"$log" 2>&1
  rc=$?
  shown=$(grep '^STEP shown' "$log" | head -1)
  saved=$(grep '^STEP saved' "$log" | head -1)
  timing=$(grep '^TIME' "$log" | tail -1)
  ubsan=$(grep -m1 'runtime error' "$log")
  printf '%s\t%s\trc=%s\t%s\t%s\t%s\t%s\n' "$name" "$mode" "$rc" "$timing" "${shown:-no window}" "${saved:-not saved}" "$ubsan"
done
