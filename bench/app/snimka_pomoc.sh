#!/bin/sh
# The screenshot tool asked for its usage prints it and ends at once, with
# exit code 0, before any window or display exists, and writes nothing; with
# no output prefix it prints the usage as an error (exit code 2).
set -u
exe=$1
export QT_QPA_PLATFORM=ziadna-platforma
unset DISPLAY WAYLAND_DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
for volba in --help -h; do
  out=$(timeout 20 "$exe" "$volba" 2>&1); rc=$?
  echo "$volba: exit code $rc"
  echo "$out"
  [ "$rc" -eq 0 ] || exit 1
  echo "$out" | head -n 1 | grep -q '^usage: bench_app_okno_snimka OUT_PREFIX' || exit 1
  left=$(ls -A)
  [ -z "$left" ] || { echo "written: $left"; exit 1; }
done
timeout 20 "$exe" > out.txt 2> chyba.txt; rc=$?
echo "no arguments: exit code $rc"
[ "$rc" -eq 2 ] || exit 1
grep -q '^usage: ' chyba.txt || exit 1
exit 0
