#!/bin/sh
# Runs the viewer's self-test the way CI does and checks its report.
#   samotest.sh EXE ok   OUT PATH...  every file opened, "SAMOTEST VIEWER OK", exit 0
#   samotest.sh EXE zly  OUT PATH...  exit 1, the report ending in "Nepodarilo sa otvoriť <the last path>"
#   samotest.sh EXE bez_dielov OUT PATH...  exit 1, the report ending in the loader's reason that the
#                                     last path (a model) gave no part
#   samotest.sh EXE neuplne OUT NC1   the NC1 file copied with a hole row whose diameter is no number
#                                     (1e308), which its solid loses: exit 1, the report ending in the
#                                     reason that the solid is not complete
#   samotest.sh EXE hlavicka_bloku OUT  a 400 x 250 x 12 plate of 3 holes behind a header without its
#                                     free text rows, its hole block's line written "Bo": exit 1, the
#                                     report ending in the reason that the solid is not complete, naming
#                                     the line and the rows not read; never "SAMOTEST VIEWER OK"
#   samotest.sh EXE kazdy OUT         three plates written here, the middle one an inner contour (IK) that
#                                     reaches 100 mm past the plate's edge: exit 1; the first and the last
#                                     are checked all the same (their drawing = solid lines), the middle
#                                     one's failure under its name ("samotest: krok 7 (<name>)") naming the
#                                     IK by its line; never "SAMOTEST VIEWER OK"
#   samotest.sh EXE drzanie OUT       a 400 x 250 x 12 plate with a window 100 x 90 cut in it: with a hole
#                                     beside the window, exit 0; with the hole across the window's edge,
#                                     and with a round inner contour of the hole's size written at the
#                                     hole beside the window, each run alone, exit 1, the report ending in
#                                     the reason that the solid is not complete, naming the hole and the
#                                     contour; never "SAMOTEST VIEWER OK"
#   samotest.sh EXE dlhe_meno OUT NC1  the NC1 file under a name of 254 bytes, the report (not OUT) under
#                                     one of 254 bytes in two-byte letters: exit 0, "SAMOTEST VIEWER OK"
#   samotest.sh EXE ciarka OUT        a 1200 x 250 x 12 plate of 3 holes, written here: as it is, exit 0 and
#                                     its drawing the solid of 3 holes; then each run alone with a figure of
#                                     a row written with a comma (hole x "1,150s", hole y "1,125", diameter
#                                     "22,00", outline x "1200,00"): exit 1, the report ending in the reason
#                                     that the solid is not complete, naming the figure and its line; never
#                                     "SAMOTEST VIEWER OK" (a hole cut at x = 1.15 across the edge would
#                                     draw 2 holes and pass)
#   samotest.sh EXE diery OUT         a 2000 x 1000 plate of 20,000 holes, written here: exit 1 within
#                                     30 s (a quiet machine's run takes 1 to 3 s; $VELBRANT_TIME_SCALE times
#                                     that in a slower tree), the report ending in the converter's refusal
#                                     of the holes' work, given before any of them is cut
#   samotest.sh EXE pasnica OUT NC1   the NC1 file (a section the catalogue holds) copied twice with
#                                     its flange thickness and weight 0: as it is named, its solid takes the
#                                     catalogue's flange and passes; named as no section of the
#                                     catalogue, exit 1, the report ending in the reason that the
#                                     solid is not complete
#   samotest.sh EXE meno OUT NC1      the NC1 file (an I section the catalogue holds) as it is, and with
#                                     its type code U: exit 1, the report ending in the reason that the
#                                     solid cut as a channel under the name of an I section is not complete
#   samotest.sh EXE root OUT          run as root with the browser sandbox on: exit 1, the reason in the
#                                     report, no temporary cache left behind (skipped unless run as root)
#   samotest.sh EXE teleso OUT PATH...  exit 1, the report ending in the failure of the last path (an
#                                     NC1 part whose solid cannot be built) with the reason that the
#                                     NC1-to-STEP converter $NC1_STEP gives for the same file
#   samotest.sh EXE pad OUT            the browser trial child made to abort ($VELBRANT_SKUSKA_3D_ABORT):
#                                     exit 1, the report's line that it crashed, with its signal
#   samotest.sh EXE pricina OUT PATH...  the given files, then one path that is no file to read: a FIFO,
#                                     a link that loops, a device under an NC1 file's name, a file whose
#                                     name is no UTF-8, each run alone: exit 1, the report ending in
#                                     "Nepodarilo sa otvoriť <path>: <what the path is>"
#   samotest.sh EXE plech OUT         plates written here, each drawn as its solid holds it (their report
#                                     lines "NC1 2D: <name>: kresba = teleso (<n> otvorov ...)"): holes on
#                                     the back face h beside one on v, a cut-out on h whose outline repeats
#                                     v's, an outline only on h with the holes on v, a countersink, holes
#                                     whose depth is their wall's thickness or more beside a blind one, holes
#                                     touching the plate's edges (counted, and named as open to the
#                                     solid's outline); exit 0
#   samotest.sh EXE cakanie OUT       a STEP file of 3 GB (sparse, zeros), never a model shown: exit 1,
#                                     the report ending in the failure naming the wait when it has not
#                                     loaded within it (the usual case: its bytes are hashed for the
#                                     cache first), else in the reader's refusal
#   samotest.sh EXE nuly OUT          the same with an IFC file of 2 GB
#   samotest.sh EXE orezane OUT STEP IFC  the two models cut off after 20,000 bytes, each run alone: exit 1,
#                                     the report ending in the cause in words, no name of an error type
#   samotest.sh EXE signal OUT        a closed terminal's SIGHUP (then SIGUSR1, SIGALRM), sent while the
#                                     self-test waits for a model that never loads (the 3 GB STEP file), and
#                                     the window without the self-test: each ends with 128 + the signal
#                                     (each naming it on stderr, "velbrant-viewer: stopped by SIGHUP");
#                                     the self-test's report ends in "samotest zastavený: stopped by SIGHUP"
#                                     (…), the line before it naming the files not checked (the model and
#                                     an NC1 file after it); no temporary cache left behind
#   samotest.sh EXE prepinace OUT PATH...  offscreen on a display (xvfb-run) with the browser switches
#                                     "--ignore-gpu-blocklist --use-gl=desktop": never a crash; either
#                                     "SAMOTEST VIEWER OK" (exit 0) or the switches' failure line (exit 1)
# Every path goes to the self-test as given: one that does not exist fails the run. A third-party
# sample file (under $VELBRANT_FIXTURES) that is absent skips the whole test instead, with a message.
# Folders are passed too; the self-test skips them without an entry.
set -u
exe=$1; rezim=$2; out=$3; shift 3

skip() { echo "SKIPPED: $*"; exit 77; }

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

fixtures=${VELBRANT_FIXTURES:-}
for f in "$@"; do
  [ -e "$f" ] && continue
  case "$f" in
    "$fixtures"/*) [ -n "$fixtures" ] && skip "fixture not available: $f" ;;
  esac
done

if [ "$rezim" = root ]; then
  [ "$(id -u)" = 0 ] || skip "the run as root needs root; this machine runs the tests as another user"
  unset QTWEBENGINE_DISABLE_SANDBOX QTWEBENGINE_CHROMIUM_FLAGS
  # The temporary cache would be made here.
  export TMPDIR="$tmp/tmp"
  mkdir "$TMPDIR"
fi

if [ "$rezim" = prepinace ]; then
  command -v xvfb-run >/dev/null 2>&1 || skip "xvfb-run is not installed on this machine"
  export QTWEBENGINE_CHROMIUM_FLAGS="--ignore-gpu-blocklist --use-gl=desktop"
fi
if [ "$rezim" = pad ]; then
  # Switches of the caller's own make the self-test try the browser in a
  # child first; the hook makes that child abort.
  export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu-compositing"
  export VELBRANT_SKUSKA_3D_ABORT=1
fi

if [ "$rezim" = neuplne ]; then
  for last in "$@"; do :; done
  sed 's/^BO$/BO\
  v    700.00s     60.00    1e308/' "$last" > "$tmp/neuplne.nc1"
  set -- "$tmp/neuplne.nc1"
fi

if [ "$rezim" = hlavicka_bloku ]; then
  {
    printf 'ST\n'
    for r in Z1 V1 F1 P3 S355 1 PL12 B 400.00 250.00 12.00 12.00 12.00 0.00 23.55 0.00 0.00 0.00 0.00 0.00; do
      printf '  %s\n' "$r"
    done
    printf 'Bo\n  v 100.00 60.00 22.00\n  v 200.00 125.00 22.00\n  v 300.00 190.00 22.00\nEN\n'
  } > "$tmp/riadok_bloku.nc1"
  set -- "$tmp/riadok_bloku.nc1"
fi

if [ "$rezim" = drzanie ]; then
  # The plate with its window and one hole at x = $1 (with $2, a round contour of its size at it).
  okno() {
    printf 'ST\n'
    for r in Z1 V1 F1 P4 S355 1 PL12 B 400.00 250.00 12.00 12.00 12.00 0.00 94.20 0.00 0.00 0.00 0.00 0.00 - - - -; do
      printf '  %s\n' "$r"
    done
    printf 'AK\n  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n  v 0.00 0.00 0.00\n'
    printf 'IK\n  v 150.00 80.00 0.00\n  v 250.00 80.00 0.00\n  v 250.00 170.00 0.00\n  v 150.00 170.00 0.00\n  v 150.00 80.00 0.00\n'
    # A round contour of the hole's size at its place ($2 set): the hole written twice.
    [ -z "${2:-}" ] || printf 'IK\n  v 89.00 125.00 -11.00\n  v 111.00 125.00 -11.00\n  v 89.00 125.00 0.00\n'
    printf 'BO\n  v %s 125.00 22.00\nEN\n' "$1"
  }
  okno 100.00 > "$tmp/okno_vedla.nc1"
  okno 150.00 > "$tmp/okno_cez.nc1"
  okno 100.00 dvakrat > "$tmp/okno_dvakrat.nc1"
  set -- "$tmp/okno_vedla.nc1"
fi

if [ "$rezim" = diery ]; then
  awk 'BEGIN {
    print "ST"; split("A1 D1 1 DIERY S355 1 PL10 B 2000 1000 10 10 10 0 78.5 0 0 0 0 0", h, " ")
    for (i = 1; i <= 20; i++) print "  " h[i]
    for (i = 0; i < 4; i++) print ""
    print "AK"; print "  v 0 0 0"; print "    2000 0 0"; print "    2000 1000 0"; print "    0 1000 0"; print "    0 0 0"
    print "BO"
    for (k = 0; k < 20000; k++) printf "  v %.2f %.2f 3\n", 5 + 9.95 * (k % 200 + 0.5), 5 + 9.9 * (int(k / 200) + 0.5)
    print "EN" }' > "$tmp/diery.nc1"
  set -- "$tmp/diery.nc1"
  zaciatok=$(date +%s)
fi

if [ "$rezim" = pasnica ]; then
  for last in "$@"; do :; done
  # Line 9 of the sample is its section, line 14 its flange thickness and
  # line 17 its weight per metre (none: no weight to repair the section by).
  sed '14s/.*/  0.00/; 17s/.*/  0.00/' "$last" > "$tmp/pasnica_katalog.nc1"
  sed '9s/.*/  HX200/; 14s/.*/  0.00/; 17s/.*/  0.00/' "$last" > "$tmp/pasnica_bez_riadku.nc1"
  set -- "$tmp/pasnica_katalog.nc1" "$tmp/pasnica_bez_riadku.nc1"
fi

if [ "$rezim" = meno ]; then
  for last in "$@"; do :; done
  # Line 10 of the sample is its type code: U under the name of an I
  # section is a channel cut under another section's name.
  cp "$last" "$tmp/kod_vlastny.nc1"
  sed '10s/.*/  U/' "$last" > "$tmp/kod_inej_rodiny.nc1"
  set -- "$tmp/kod_vlastny.nc1" "$tmp/kod_inej_rodiny.nc1"
fi

if [ "$rezim" = plech ]; then
  # A plate of 500 x 200 x 10 of the given AK and BO / IK blocks.
  plate() {
    printf 'ST\n'
    for r in Z1 V1 F1 "$1" S235JR 1 PL10 B 500.00 200.00 10.00 10.00 10.00 0.00 78.50 0.00 0.00 0.00 0.00 0.00 - - - -; do
      printf '  %s\n' "$r"
    done
    printf '%b' "$2"
    printf 'EN\n'
  }
  ak() { printf 'AK\\n  %s 0.00 0.00 0.00\\n  %s 500.00 0.00 0.00\\n  %s 500.00 200.00 0.00\\n  %s 0.00 200.00 0.00\\n  %s 0.00 0.00 0.00\\n' "$1" "$1" "$1" "$1" "$1"; }
  plate H6 "$(ak v)BO\\n  v 100.00 100.00 14.00\\n  h 200.00 50.00 11.00\\n  h 200.00 150.00 11.00\\n  h 300.00 50.00 11.00\\n  h 300.00 150.00 11.00\\n  h 400.00 50.00 11.00\\n  h 400.00 150.00 11.00\\n" > "$tmp/h6.nc1"
  plate HV "$(ak v)$(ak h)IK\\n  h 200.00 50.00 0.00\\n  h 300.00 50.00 0.00\\n  h 300.00 150.00 0.00\\n  h 200.00 150.00 0.00\\n  h 200.00 50.00 0.00\\n" > "$tmp/h_vyrez.nc1"
  plate HO "$(ak h)BO\\n  v 100.00 100.00 14.00\\n  v 400.00 100.00 14.00\\n" > "$tmp/h_obrys.nc1"
  plate CS "$(ak v)BO\\n  v 100.00o 100.00s 18.00 5.00\\n" > "$tmp/zahlbenie.nc1"
  # Holes touching the plate's edges (at x = 0 and y = 200) beside one
  # inside: the solid holds the two as notches of its outline.
  plate OK "$(ak v)BO\\n  v 7.00 100.00 14.00\\n  v 250.00 100.00 14.00\\n  v 400.00 193.00 14.00\\n" > "$tmp/okraj.nc1"
  # An IPE 200 1000 long of piece mark $1: its header and the outlines of
  # its web and flanges.
  ipe() {
    printf 'ST\n'
    for r in Z1 V1 F1 "$1" S235JR 1 "IPE 200" I 1000.00 200.00 100.00 8.50 5.60 12.00 22.40 1.000 0 0 0 0 - - - -; do
      printf '  %s\n' "$r"
    done
    for f in v o u; do
      w=100.00
      [ "$f" = v ] && w=200.00
      printf 'AK\n  %s 0.00 0.00 0.00\n  %s 1000.00 0.00 0.00\n  %s 1000.00 %s 0.00\n  %s 0.00 %s 0.00\n  %s 0.00 0.00 0.00\n' \
        "$f" "$f" "$f" "$w" "$f" "$w" "$f"
    done
  }
  # An IPE 200 with a cut-out of 100 x 40 through its upper flange across
  # the web: the web's top lies under the middle of it.
  {
    ipe IV
    printf 'IK\n  o 400.00 30.00 0.00\n  o 500.00 30.00 0.00\n  o 500.00 70.00 0.00\n  o 400.00 70.00 0.00\n  o 400.00 30.00 0.00\n'
    printf 'EN\n'
  } > "$tmp/ipe_vyrez.nc1"
  # Hole rows whose depth is the wall's thickness or more (holes through it,
  # as writers of drilled holes put the thickness there) beside a blind one:
  # on the plate from both faces, on the IPE's web and flanges.
  plate HL "$(ak v)BO\\n  v 100.00 100.00 22.00 10.00\\n  h 200.00 100.00 22.00 10.00\\n  v 300.00 100.00 22.00 15.00\\n  v 400.00 100.00 22.00 4.00\\n" > "$tmp/hlbka.nc1"
  {
    ipe IH
    printf 'BO\n  v 500.00 100.00 13.00 5.60\n  o 300.00 25.00 13.00 8.50\n  u 700.00 75.00 13.00 12.00\n'
    printf '  o 800.00 25.00 13.00 4.00\n'
    printf 'EN\n'
  } > "$tmp/ipe_hlbka.nc1"
  set -- "$tmp/h6.nc1" "$tmp/h_vyrez.nc1" "$tmp/h_obrys.nc1" "$tmp/zahlbenie.nc1" "$tmp/ipe_vyrez.nc1" \
    "$tmp/hlbka.nc1" "$tmp/ipe_hlbka.nc1" "$tmp/okraj.nc1"
fi

if [ "$rezim" = signal ]; then
  export TMPDIR="$tmp/tmp"
  mkdir "$TMPDIR"
  truncate -s 3G "$tmp/obrovsky.stp" 2>/dev/null || skip "no sparse file of 3G here"
  # A part after the model, which the stopped run never reaches.
  printf 'ST\n  Z1\nEN\n' > "$tmp/potom.nc1"
fi

if [ "$rezim" = cakanie ] || [ "$rezim" = nuly ]; then
  velky="$tmp/obrovsky.stp"
  [ "$rezim" = nuly ] && velky="$tmp/nuly.ifc"
  velkost=3G
  [ "$rezim" = nuly ] && velkost=2G
  truncate -s "$velkost" "$velky" 2>/dev/null || skip "no sparse file of $velkost here"
  set -- "$velky"
fi

# One run of the self-test on the paths given, its report shown; rc holds
# its exit code.
samostatne() {
  rm -f "$out"
  timeout 180 "$exe" --samotest "$out" "$@"
  rc=$?
  echo "exit code $rc"
  [ -f "$out" ] || { echo "no report written"; exit 1; }
  cat "$out"
}

if [ "$rezim" = dlhe_meno ]; then
  # Names of 254 bytes, the longest a file system takes with room to spare:
  # the NC1 part in ASCII, the report in two-byte letters. Each is read and
  # written under its own name (its temporary file's name is bounded).
  cast=$(printf 'A%.0s' $(seq 250))
  cp "$1" "$tmp/$cast.nc1" || exit 1
  out="$tmp/$(printf '\304\215%.0s' $(seq 125)).txt"
  samostatne "$tmp/$cast.nc1"
  [ "$rc" -eq 0 ] || exit 1
  [ "$(basename "$out" | wc -c)" -eq 255 ] || { echo "the report's name is not 254 bytes"; exit 1; }
  grep -qx 'SAMOTEST VIEWER OK' "$out" || exit 1
  grep -q "^otvorene: $cast.nc1 (rezim=nc1, okna=1)$" "$out" || exit 1
  [ -z "$(find "$tmp" -maxdepth 1 -name '.*.tmp')" ] || { echo "a temporary file left"; exit 1; }
  exit 0
fi

if [ "$rezim" = ciarka ]; then
  # The plate with its outline's x, the holes' rows and their line numbers:
  # the header takes lines 1-25, AK 26-31, BO 32, the holes 33-35.
  ciarkovy() {
    {
      printf 'ST\n'
      for r in Z1 V1 F1 P3 S355 1 PL12 B 1200.00 250.00 12.00 12.00 12.00 0.00 23.55 0.00 0.00 0.00 0.00 0.00; do
        printf '  %s\n' "$r"
      done
      printf '  -\n  -\n  -\n  -\n'
      printf 'AK\n  v 0.00 0.00 0.00\n  v %s 0.00 0.00\n  v 1200.00 250.00 0.00\n  v 0.00 250.00 0.00\n  v 0.00 0.00 0.00\n' "$1"
      printf 'BO\n  v %s\n  v 600.00 125.00 22.00\n  v 1000.00 190.00 22.00\nEN\n' "$2"
    } > "$tmp/$3"
  }
  ciarkovy 1200.00 "150.00s 125.00 22.00" ciarka_ok.nc1
  ciarkovy 1200.00 "1,150s 125.00 22.00" ciarka_x.nc1
  ciarkovy 1200.00 "150.00s 1,125 22.00" ciarka_y.nc1
  ciarkovy 1200.00 "150.00s 125.00 22,00" ciarka_d.nc1
  ciarkovy 1200,00 "150.00s 125.00 22.00" ciarka_ak.nc1
  samostatne "$tmp/ciarka_ok.nc1"
  [ "$rc" -eq 0 ] || exit 1
  grep -qx 'SAMOTEST VIEWER OK' "$out" || exit 1
  grep -qx 'NC1 2D: ciarka_ok.nc1: kresba = teleso (3 otvorov v stenách v)' "$out" || exit 1
  for pripad in "ciarka_x.nc1|'1,150s'|33" "ciarka_y.nc1|'1,125'|33" "ciarka_d.nc1|'22,00'|33" \
                "ciarka_ak.nc1|'1200,00'|28"; do
    meno=${pripad%%|*}
    zvysok=${pripad#*|}
    figura=${zvysok%%|*}
    riadok=${zvysok#*|}
    samostatne "$tmp/$meno"
    [ "$rc" -eq 1 ] || exit 1
    posledny=$(tail -n 1 "$out")
    case "$posledny" in
      "Teleso NC1 $meno je neúplné: "*) ;;
      *) echo "not the incomplete solid of $meno"; exit 1 ;;
    esac
    case "$posledny" in
      *"$figura"*) ;;
      *) echo "$figura not named"; exit 1 ;;
    esac
    echo "$posledny" | grep -qE "(line|lines|riadok) ([0-9, -]*[, -])?$riadok\b" || { echo "line $riadok not named"; exit 1; }
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
  done
  exit 0
fi

if [ "$rezim" = kazdy ]; then
  # A 400 x 250 x 12 plate with 3 holes of 22 and the cut-out x $1, y 100-160
  # (its rows on lines 33-37).
  platna() {
    printf 'ST\n'
    for r in Z1 V1 F1 "$2" S355 1 PL12 B 400.00 250.00 12.00 12.00 12.00 0.00 94.20 0.00 0.00 0.00 0.00 0.00 - - - -; do
      printf '  %s\n' "$r"
    done
    printf 'AK\n  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n  v 0.00 0.00 0.00\n'
    printf 'IK\n  v %s 100.00 0.00\n  v %s 100.00 0.00\n  v %s 160.00 0.00\n  v %s 160.00 0.00\n  v %s 100.00 0.00\n' \
      "${1%-*}" "${1#*-}" "${1#*-}" "${1%-*}" "${1%-*}"
    printf 'BO\n  v 50.00 50.00 22.00\n  v 50.00 200.00 22.00\n  v 120.00 125.00 22.00\nEN\n'
  }
  platna 250.00-300.00 P1 > "$tmp/prvy.nc1"
  platna 350.00-500.00 P2 > "$tmp/druhy.nc1"
  platna 200.00-260.00 P3 > "$tmp/treti.nc1"
  samostatne "$tmp/prvy.nc1" "$tmp/druhy.nc1" "$tmp/treti.nc1"
  [ "$rc" -eq 1 ] || exit 1
  for meno in prvy.nc1 treti.nc1; do
    grep -qx "NC1 2D: $meno: kresba = teleso (4 otvorov v stenách v)" "$out" || { echo "$meno not checked"; exit 1; }
  done
  grep -q '^otvorene: druhy.nc1 (rezim=nc1, okna=1)$' "$out" || exit 1
  grep -A 1 -x 'samotest: krok 7 (druhy.nc1)' "$out" | tail -n 1 |
    grep -q '^Teleso NC1 druhy.nc1 je neúplné: .*WARN: inner contour (IK) of face v at line 33 crosses the outer contour of the face (it reaches 100.00 mm past it)' ||
    { echo "the failure of druhy.nc1 not named"; exit 1; }
  [ "$(grep -c '^samotest: krok' "$out")" -eq 1 ] || exit 1
  if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
  exit 0
fi

if [ "$rezim" = orezane ]; then
  for model in "$@"; do
    meno=$(basename "$model")
    head -c 20000 "$model" > "$tmp/$meno"
    samostatne "$tmp/$meno"
    [ "$rc" -eq 1 ] || exit 1
    tail -n 1 "$out" | grep -q "^Model $meno sa nenačítal: " || exit 1
    if tail -n 1 "$out" | grep -qE 'Error:'; then echo "the name of an error type"; exit 1; fi
    case "$meno" in
      *.stp) tail -n 1 "$out" | grep -qF "the file ends before its closing line END-ISO-10303-21; (cut off?)" || exit 1 ;;
    esac
  done
  exit 0
fi

# Starts the viewer with the arguments in the background, sends the signal
# once it has had time to start, and sets rc to its exit code.
zastav_signalom() {
  sig=$1; shift
  "$exe" "$@" &
  pid=$!
  sleep 4
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  echo "exit code $rc after SIG$sig"
}

if [ "$rezim" = signal ]; then
  # Linux numbers the signals 1 (HUP), 10 (USR1) and 14 (ALRM).
  for pripad in "HUP|129" "USR1|138" "ALRM|142"; do
    sig=${pripad%%|*}
    rm -f "$out"
    zastav_signalom "$sig" --samotest "$out" "$tmp/obrovsky.stp" "$tmp/potom.nc1" 2>"$tmp/samotest.err"
    [ "$rc" -eq "${pripad#*|}" ] || exit 1
    # The stop is told on the error stream too, as the window tells it.
    grep -qxF "velbrant-viewer: stopped by SIG$sig" "$tmp/samotest.err" || { cat "$tmp/samotest.err"; exit 1; }
    [ -f "$out" ] || { echo "no report written"; exit 1; }
    cat "$out"
    tail -n 1 "$out" | grep -qxF "samotest zastavený: stopped by SIG$sig" || exit 1
    grep -qxF "nekontrolované: obrovsky.stp, potom.nc1" "$out" || { echo "the files not checked not named"; exit 1; }
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    left=$(ls -A "$TMPDIR")
    [ -z "$left" ] || { echo "left behind in the temporary folder: $left"; exit 1; }
  done
  zastav_signalom HUP 2>"$tmp/okno.err"
  cat "$tmp/okno.err"
  [ "$rc" -eq 129 ] || exit 1
  # The window closed itself (a process the signal ended says nothing).
  grep -qxF "velbrant-viewer: stopped by SIGHUP" "$tmp/okno.err" || exit 1
  exit 0
fi

if [ "$rezim" = pricina ]; then
  mkfifo "$tmp/rura.nc1"
  ln -s "$tmp/slucka.nc1" "$tmp/slucka.nc1"
  ln -s /dev/null "$tmp/zariadenie.nc1"
  for pripad in "rura.nc1|je to rúra (FIFO), nie súbor" "slucka.nc1|odkaz vedie do slučky odkazov" \
                "zariadenie.nc1|je to zariadenie, nie súbor"; do
    meno=${pripad%%|*}
    pricina=${pripad#*|}
    samostatne "$@" "$tmp/$meno"
    [ "$rc" -eq 1 ] || exit 1
    tail -n 1 "$out" | grep -qxF "Nepodarilo sa otvoriť $tmp/$meno: $pricina" || exit 1
  done
  # A file that is there under a name that is no UTF-8 (the byte 0xE1): named
  # by its name, never "nothing such exists".
  for first in "$@"; do break; done
  cp "$first" "$tmp/$(printf 'zl\341.nc1')"
  samostatne "$@" "$tmp/$(printf 'zl\341.nc1')"
  [ "$rc" -eq 1 ] || exit 1
  tail -n 1 "$out" | grep -qxF "Nepodarilo sa otvoriť $tmp/zl\\xe1.nc1: názov nie je platné UTF-8 (bajt 0xE1) a pod ním sa súbor nečíta: premenujte ho" || exit 1
  exit 0
fi

rm -f "$out"
# The path list holds no blanks or line feeds inside a name (test data).
subory=""
for f in "$@"; do
  subory="$subory
$f"
done
IFS='
'
if [ "$rezim" = prepinace ]; then
  # xvfb-run's X authority goes into this run's folder, out of the way of
  # the other tests that share the suite's TMPDIR, as a file named here: a
  # folder of its own is removed by xvfb-run itself, which ends with exit
  # code 5 instead of the viewer's when that removal fails (seen on a loaded
  # machine after the browser's crash this run provokes).
  # shellcheck disable=SC2086
  TMPDIR="$tmp" timeout 180 xvfb-run -a -f "$tmp/Xauthority" -s "-screen 0 1280x1024x24" "$exe" --samotest "$out" $subory
else
  # shellcheck disable=SC2086
  timeout 180 "$exe" --samotest "$out" $subory
fi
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
    n=0
    for f in "$@"; do
      [ -d "$f" ] && continue
      n=$((n + 1))
      grep -q "^otvorene: $(basename "$f") (rezim=" "$out" || { echo "no entry for $f"; exit 1; }
    done
    # An NC1 file also shows its solid through the 2D/3D switch.
    for f in "$@"; do
      case "$f" in
        *samotest.nc1) grep -qx "NC1 3D: $(basename "$f"): teleso OK (rezim=3d)" "$out" || { echo "no solid for $f"; exit 1; } ;;
      esac
    done
    # Folders get no entry.
    [ "$(grep -c '^otvorene: ' "$out")" -eq "$n" ] || { echo "entries for other paths than the files"; exit 1; }
    ;;
  plech)
    [ "$rc" -eq 0 ] || exit 1
    grep -qx 'SAMOTEST VIEWER OK' "$out" || exit 1
    for pripad in "h6.nc1|7|v" "h_vyrez.nc1|1|v" "h_obrys.nc1|2|v" "zahlbenie.nc1|1|v" "ipe_vyrez.nc1|1|v, o, u" \
      "hlbka.nc1|3|v" "ipe_hlbka.nc1|3|v, o, u" \
      "okraj.nc1|3|v, z toho 2 otvorené k obrysu telesa: plocha v: dieru Ø14 x 7 y 100; plocha v: dieru Ø14 x 400 y 193"; do
      meno=${pripad%%|*}
      zvysok=${pripad#*|}
      grep -qx "NC1 2D: $meno: kresba = teleso (${zvysok%%|*} otvorov v stenách ${zvysok#*|})" "$out" ||
        { echo "no drawing = solid for $meno"; exit 1; }
    done
    ;;
  cakanie|nuly)
    [ "$rc" -eq 1 ] || exit 1
    meno=$(basename "$velky")
    if ! tail -n 1 "$out" | grep -qxF "Model $meno sa nenačítal do 20 s, ktoré samotest čaká na model"; then
      tail -n 1 "$out" | grep -q "^Model $meno sa nenačítal: " || exit 1
    fi
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  zly)
    [ "$rc" -eq 1 ] || exit 1
    for last in "$@"; do :; done
    tail -n 1 "$out" | grep -qF "Nepodarilo sa otvoriť $last" || exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  bez_dielov)
    [ "$rc" -eq 1 ] || exit 1
    for last in "$@"; do :; done
    tail -n 1 "$out" |
      grep -qxF "Model $(basename "$last") sa nenačítal: V modeli sa nenašiel žiadny diel s geometriou." ||
      exit 1
    grep -q "^otvorene: $(basename "$last") (rezim=3d, okna=1)$" "$out" || exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  teleso)
    [ "$rc" -eq 1 ] || exit 1
    for last in "$@"; do :; done
    # The converter's own reason for the file, from the line it prints:
    # "[1/1] FAIL name ... (reason)".
    dovod=$("$NC1_STEP" -o "$tmp/prevod" --no-png "$last" | sed -n 's/^\[1\/1\] FAIL .*  (\(.*\))$/\1/p')
    echo "converter: $dovod"
    [ -n "$dovod" ] || { echo "the converter built the part"; exit 1; }
    tail -n 1 "$out" | grep -qxF "Teleso NC1 $(basename "$last") sa nepodarilo pripraviť: $dovod" || exit 1
    grep -q "^otvorene: $(basename "$last") (rezim=nc1, okna=1)$" "$out" || exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  pad)
    [ "$rc" -eq 1 ] || exit 1
    grep -q "^3D prehliadač (Chromium) s prepínačmi QTWEBENGINE_CHROMIUM_FLAGS='--disable-gpu-compositing' spadol pri zobrazení stránky (signál [0-9][0-9]*): " "$out" ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  neuplne)
    [ "$rc" -eq 1 ] || exit 1
    grep -q '^otvorene: neuplne.nc1 (rezim=nc1, okna=1)$' "$out" || exit 1
    tail -n 1 "$out" |
      grep -q '^Teleso NC1 neuplne.nc1 je neúplné: WARN: 1 unreadable input row(s) dropped by the parser (1 hole (BO) row; lines 28;' ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  hlavicka_bloku)
    [ "$rc" -eq 1 ] || exit 1
    grep -q '^otvorene: riadok_bloku.nc1 (rezim=nc1, okna=1)$' "$out" || exit 1
    tail -n 1 "$out" |
      grep -q "^Teleso NC1 riadok_bloku.nc1 je neúplné: WARN: line 22 'Bo' stands for a block head 'BO' written otherwise .* its 3 row(s) (lines 23-25) are missing from the solid" ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  drzanie)
    # The sound plate alone passes; the damaged one fails naming its hole.
    [ "$rc" -eq 0 ] || exit 1
    grep -qx 'SAMOTEST VIEWER OK' "$out" || exit 1
    out="$tmp/okno_cez.txt"
    samostatne "$tmp/okno_cez.nc1"
    [ "$rc" -eq 1 ] || exit 1
    grep -q '^otvorene: okno_cez.nc1 (rezim=nc1, okna=1)$' "$out" || exit 1
    tail -n 1 "$out" |
      grep -q '^Teleso NC1 okno_cez.nc1 je neúplné: WARN: hole on v x=150 y=125 d=22 crosses the inner contour of face v around x=200 y=125' ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    out="$tmp/okno_dvakrat.txt"
    samostatne "$tmp/okno_dvakrat.nc1"
    [ "$rc" -eq 1 ] || exit 1
    tail -n 1 "$out" |
      grep -q '^Teleso NC1 okno_dvakrat.nc1 je neúplné: WARN: inner contour (IK) of face v around x=100 y=125 lies wholly within the hole on v x=100 y=125 d=22: it cuts nothing of the part' ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  diery)
    [ "$rc" -eq 1 ] || exit 1
    trvanie=$(( $(date +%s) - zaciatok ))
    echo "self-test: $trvanie s"
    [ "$trvanie" -le "$(awk -v s="${VELBRANT_TIME_SCALE:-1}" 'BEGIN { print int(30 * s) }')" ] || exit 1
    grep -q '^otvorene: diery.nc1 (rezim=nc1, okna=1)$' "$out" || exit 1
    tail -n 1 "$out" | grep -qxF "Teleso NC1 diery.nc1 sa nepodarilo pripraviť: UNSUPPORTED: cutting its 20000 holes would take too long: an estimated 20000 units of work (a hole of a flat plate cut in strips is one), more than the 3000 a solid is built with" ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  meno)
    [ "$rc" -eq 1 ] || exit 1
    grep -qx "NC1 3D: kod_vlastny.nc1: teleso OK (rezim=3d)" "$out" || exit 1
    tail -n 1 "$out" |
      grep -q "^Teleso NC1 kod_inej_rodiny.nc1 je neúplné: WARN: witness: the header's type code U is not that of 'HEA200', the section the header names (code I)" ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  pasnica)
    [ "$rc" -eq 1 ] || exit 1
    grep -qx 'NC1 3D: pasnica_katalog.nc1: teleso OK (rezim=3d)' "$out" || exit 1
    tail -n 1 "$out" |
      grep -q '^Teleso NC1 pasnica_bez_riadku.nc1 je neúplné: WARN: flange thickness missing, using web thickness 6.5: ' ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    ;;
  root)
    [ "$rc" -eq 1 ] || exit 1
    grep -q '^3D prehliadač (Chromium) sa pod používateľom root so zapnutým sandboxom nespustí' "$out" ||
      exit 1
    if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi
    left=$(ls -A "$TMPDIR")
    [ -z "$left" ] || { echo "left behind in the temporary folder: $left"; exit 1; }
    ;;
  prepinace)
    case "$rc" in
      0) grep -qx 'SAMOTEST VIEWER OK' "$out" || exit 1 ;;
      1) grep -q "^3D prehliadač (Chromium) s prepínačmi QTWEBENGINE_CHROMIUM_FLAGS='--ignore-gpu-blocklist --use-gl=desktop' " "$out" ||
           exit 1
         if grep -q 'SAMOTEST VIEWER OK' "$out"; then exit 1; fi ;;
      *) echo "the self-test ended with $rc"; exit 1 ;;
    esac
    ;;
  *) echo "unknown mode $rezim"; exit 2 ;;
esac
exit 0
