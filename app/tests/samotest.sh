#!/bin/sh
# Runs the viewer's self-test the way CI does and checks its report.
#   samotest.sh EXE ok  OUT FILE...   every file opened, "SAMOTEST VIEWER OK", exit 0
#   samotest.sh EXE zly OUT FILE...   exit 1, the report ending in "Nepodarilo sa otvoriť <the last file>"
# Files that do not exist are left out (the self-test skips them too).
set -u
exe=$1; rezim=$2; out=$3; shift 3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The browser engine refuses to run as root with its sandbox; this run only.
export QTWEBENGINE_DISABLE_SANDBOX=1
export TRALMO_NASTAVENIA="$tmp/viewer.ini"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
# Under AddressSanitizer: the browser engine's own code frees some objects
# through a base of another size; that one check is off for this run.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"

subory=""
for f in "$@"; do
  [ -e "$f" ] && subory="$subory
$f"
done
rm -f "$out"
# The file list holds no blanks or line feeds inside a name (test data).
IFS='
'
# shellcheck disable=SC2086
timeout 180 "$exe" --samotest "$out" $subory
rc=$?
unset IFS
echo "exit code $rc"
[ -f "$out" ] || { echo "no report written"; exit 1; }
cat "$out"

case "$rezim" in
  ok)
    [ "$rc" -eq 0 ] || exit 1
    grep -qx 'SAMOTEST VIEWER OK' "$out" || exit 1
    grep -q '^viewer: 1.0.0 (kod 1), 1 okno, 3D vnorene OK$' "$out" || exit 1
    for f in $subory; do
      grep -q "^otvorene: $(basename "$f") (rezim=" "$out" || { echo "no entry for $f"; exit 1; }
    done
    ;;
  zly)
    [ "$rc" -eq 1 ] || exit 1
    last=$(for f in $subory; do echo "$f"; done | tail -n 1)
    tail -n 1 "$out" | grep -qF "Nepodarilo sa otvoriť $last" || exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  *) echo "unknown mode $rezim"; exit 2 ;;
esac
exit 0
