#!/usr/bin/env bash
# dolmet-check-template without a file, run from the repository's root as the
# README gives it: it checks the template the program would take and names it,
# the program's own first, then a department's in the user's configuration.
# Usage: which_template.sh CHECKER SOURCE_DIR
set -euo pipefail
checker=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
own="$(dirname "$(readlink -f "$checker")")/templates/template1.doc"

cd "$source_dir"
out=$(XDG_CONFIG_HOME="$work/none" XDG_CONFIG_DIRS="$work/none" "$checker") || fail "the program's own template: exit $?"
grep -qF "Программа взяла бы этот шаблон: $own" <<<"$out" || fail "the program's own template is not named: $out"

mkdir -p "$work/config/dolmet/templates"
cp "$own" "$work/config/dolmet/templates/template1.doc"
out=$(XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/none" "$checker") || fail "the user's template: exit $?"
grep -qF "Программа взяла бы этот шаблон: $work/config/dolmet/templates/template1.doc" <<<"$out" ||
  fail "the user's template is not named: $out"

mkdir -p "$work/xdg/dolmet/templates"
cp "$own" "$work/xdg/dolmet/templates/template1.doc"
out=$(XDG_CONFIG_HOME="$work/none" XDG_CONFIG_DIRS="$work/nothing:$work/xdg" "$checker") || fail "the system's: exit $?"
grep -qF "Программа взяла бы этот шаблон: $work/xdg/dolmet/templates/template1.doc" <<<"$out" ||
  fail "the department's template for the machine is not named: $out"

# A file that cannot be read: the reason in Russian, no English sentence of Word's.
if err=$("$checker" templates/no-such-template.doc 2>&1); then fail "a missing file passed"; fi
grep -qF "Причина: файл не найден." <<<"$err" || fail "no Russian reason: $err"
if grep -q "[A-Za-z]\{4,\}" <<<"${err//templates\/no-such-template.doc/}"; then fail "English in the message: $err"; fi
echo "the checker names the template the program would take"
