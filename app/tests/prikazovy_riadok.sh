#!/bin/sh
# --version and --help print and end at once, with exit code 0, before any
# window or display exists (and so does a self-test refused its report's
# folder): the Qt platform named here does not exist, so a
# program that created its application object would fail instead.
# In the language of the setting: Slovak without one, English with
# jazyk=en.
set -u
exe=$1
export QT_QPA_PLATFORM=ziadna-platforma
unset DISPLAY WAYLAND_DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TRALMO_NASTAVENIA="$tmp/viewer.ini"

out=$(timeout 20 "$exe" --version 2>&1); rc=$?
echo "--version: exit code $rc: $out"
[ "$rc" -eq 0 ] || exit 1
[ "$out" = "Velbrant Viewer 1.0.0" ] || exit 1

out=$(timeout 20 "$exe" --help 2>&1); rc=$?
echo "--help: exit code $rc"
echo "$out"
[ "$rc" -eq 0 ] || exit 1
echo "$out" | head -n 1 | grep -q '^Použitie: velbrant-viewer' || exit 1
for volba in --samotest --version --help; do
  echo "$out" | grep -q -- "$volba" || { echo "no $volba in the usage"; exit 1; }
done

# The self-test's report given as a folder is refused, naming it, before
# any window exists: never an exit 1 without a word.
mkdir "$tmp/vysledok"
out=$(timeout 20 "$exe" --samotest "$tmp/vysledok" 2>&1); rc=$?
echo "--samotest into a folder: exit code $rc: $out"
[ "$rc" -eq 1 ] || exit 1
echo "$out" | grep -qF "$tmp/vysledok je priečinok" || exit 1

printf '[General]\njazyk=en\n' > "$TRALMO_NASTAVENIA"
out=$(timeout 20 "$exe" --help 2>&1); rc=$?
echo "--help in English: exit code $rc"
echo "$out"
[ "$rc" -eq 0 ] || exit 1
echo "$out" | head -n 1 | grep -qx 'Usage: velbrant-viewer \[FILE…\]' || exit 1
echo "$out" | grep -qx '  --samotest OUTPUT  opens the files without a window, writes a report to OUTPUT and ends' || exit 1
echo "$out" | grep -qx '  -h, --help         prints this help and ends' || exit 1
# No Slovak left.
if echo "$out" | grep -q -e 'Použitie' -e 'SÚBOR' -e 'skončí' -e 'Otvorí'; then exit 1; fi
exit 0
