#!/usr/bin/env bash
# scripts/fuzz-run over a tree of stand-in fuzz targets (small shell scripts
# that answer as libFuzzer does): every target's seeds are prepared before
# any target starts, a drawing larger than the inputs tried is cut once and
# the same cut reaches every target of that size, and each way a target can
# end is counted and named: a pass, a failing input (kept in the corpus
# folder and printed), an ending without libFuzzer's statistics, a missing
# log, a missing program and seeds that cannot be prepared.
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
RUNNER="$HERE/../fuzz-run"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fails=0
check() {  # description command...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; fails=$((fails + 1)); fi
}

# The sample files: a drawing of about 6 KB (larger than the 2,000 bytes the
# targets try), a small drawing and an NC1 part.
mkdir -p "$T/fixtures/sub" "$T/build" "$T/bin"
{
  printf '0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n'
  for i in $(seq 1 150); do printf '0\nLINE\n8\n0\n10\n%d.0\n20\n0.0\n11\n%d.5\n21\n1.0\n' "$i" "$i"; done
  printf '0\nENDSEC\n0\nEOF\n'
} > "$T/fixtures/big.dxf"
printf '0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n' > "$T/fixtures/sub/small.dxf"
printf 'ST\n**\n1\nEN\n' > "$T/fixtures/part.nc1"
echo "VELBRANT_FIXTURES:PATH=$T/fixtures" > "$T/build/CMakeCache.txt"

# A stand-in target: records what every target's seed folder held when it
# started, then ends as its name says.
cat > "$T/bin/fake" <<'FAKE'
#!/usr/bin/env bash
me="$(basename "$0")"
seeds="${@: -1}"
for a in "$@"; do case "$a" in -artifact_prefix=*) art="${a#-artifact_prefix=}" ;; esac; done
runs="$(dirname "$seeds")/.."
(cd "$runs" && find . -path '*/seeds/*' -type f | sort) > "$(dirname "$seeds")/seen-at-start"
case "$me" in
  fuzz_crash) printf 'boom' > "${art}crash-1234"; echo "==1==ERROR: AddressSanitizer"; exit 1 ;;
  fuzz_silent) exit 0 ;;
  fuzz_nolog) rm -f "$(dirname "$seeds")/log"; exit 0 ;;
esac
sleep 0.2
echo "Done 42 runs in 1 second(s)"
echo "stat::number_of_executed_units: 42"
FAKE
chmod +x "$T/bin/fake"
for n in fuzz_a fuzz_b fuzz_c fuzz_d fuzz_crash fuzz_silent fuzz_nolog; do ln -s fake "$T/bin/$n"; done
touch "$T/not_a_folder"
cat > "$T/build/fuzz_targets.txt" <<LIST
$T/bin/fuzz_a $T/corpus/a 2000 dxf
$T/bin/fuzz_b $T/corpus/b 2000 dxf nc1
$T/bin/fuzz_c $T/corpus/c 2000 dxf
$T/bin/fuzz_crash $T/corpus/crash 2000 nc1
$T/bin/fuzz_silent $T/corpus/silent 2000 nc1
$T/bin/fuzz_nolog $T/corpus/nolog 2000 nc1
$T/bin/fuzz_missing $T/corpus/missing 2000 nc1
$T/bin/fuzz_d $T/not_a_folder/corpus 2000 nc1
LIST

out="$(VELBRANT_FUZZ_SECONDS=5 "$RUNNER" "$T/build" 2>&1)"
rc=$?
echo "$out" | sed 's/^/  | /'
runs="$T/build/runs"

check "the run fails (exit 1)" test "$rc" -eq 1
check "the count line is the last line" test "$(tail -n 1 <<<"$out")" = "3 passed, 5 failed"
for n in fuzz_a fuzz_b fuzz_c; do
  check "$n passes with its inputs counted" grep -qx "fuzz: $n passed (42 inputs run)" <<<"$out"
done
# Seeds first: each target saw every other target's seeds complete at its start.
want="$(cd "$runs" && find . -path '*/seeds/*' -type f | sort)"
for n in fuzz_a fuzz_b fuzz_c fuzz_crash fuzz_silent; do
  check "$n started after every target's seeds were prepared" \
    diff "$runs/$n/seen-at-start" <(echo "$want")
done
# The drawing is cut once, to at most 2,000 bytes of whole groups, and every
# target of that size has the same cut; the small one is copied as it is.
cuts=("$runs"/.cut/2000/*)
check "one cut of the large drawing" test ${#cuts[@]} -eq 1
check "the cut fits the inputs tried" test "$(stat -c %s "${cuts[0]}")" -le 2000
check "the cut ends with whole groups" test "$(tail -n 2 "${cuts[0]}" | tr '\n' ' ')" = "0 EOF "
check "the cut keeps the first entities" grep -qx 'LINE' "${cuts[0]}"
for n in fuzz_a fuzz_b fuzz_c; do
  check "$n has the cut" cmp -s "${cuts[0]}" "$runs/$n/seeds/$(basename "${cuts[0]}")"
  check "$n has the small drawing whole" test -n "$(cd "$runs/$n/seeds" && for f in *.dxf; do
    cmp -s "$f" "$T/fixtures/sub/small.dxf" && echo "$f"; done)"
  check "$n has two drawings" test "$(ls "$runs/$n/seeds"/*.dxf | wc -l)" -eq 2
done
check "fuzz_b has the NC1 part too" test "$(ls "$runs/fuzz_b/seeds"/*.nc1 | wc -l)" -eq 1
# Each failure names its cause; the failing input is kept and printed.
check "a failing input fails its target" grep -q '^fuzz: fuzz_crash FAILED: exit code 1' <<<"$out"
check "the failing input is kept in the corpus folder" cmp -s "$T/corpus/crash/crash-1234" <(printf 'boom')
check "the failing input is printed to be kept elsewhere" \
  test "$(sed -n "/^fuzz: to keep it elsewhere/,/^END$/p" <<<"$out" | sed '1d;$d' | base64 -d | gzip -d)" = boom
check "an ending without statistics is a failure" \
  grep -q "^fuzz: fuzz_silent FAILED: its log ends without libFuzzer's final statistics" <<<"$out"
check "a missing log is a failure" grep -q '^fuzz: fuzz_nolog FAILED: it left no log' <<<"$out"
check "a missing program is a failure naming it" \
  grep -q "^fuzz: fuzz_missing FAILED: not started, no such program: $T/bin/fuzz_missing" <<<"$out"
check "seeds that cannot be prepared are a failure" grep -q '^fuzz: fuzz_d FAILED: not started, ' <<<"$out"

# No target listed, or no list: a failure, not a pass of nothing.
mkdir -p "$T/empty"
: > "$T/empty/fuzz_targets.txt"
out="$("$RUNNER" "$T/empty" 2>&1)"
check "a tree without targets fails" test "$?" -eq 1
check "... with its count line" test "$(tail -n 1 <<<"$out")" = "0 passed, 1 failed"

[ "$fails" -eq 0 ] && echo "fuzz-run: every check passed"
[ "$fails" -eq 0 ]
