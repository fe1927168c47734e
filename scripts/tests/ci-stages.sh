#!/usr/bin/env bash
# The stages of .ci/run (scripts/ci-stages.sh) over stand-in commands: the
# counts of every stage are summed, a stage that fails without a count of
# failures counts as one, stages started beside run while the next ones do and
# print their output afterwards in their order, each stage's processor
# seconds count the work of its children, and CI_LOG_DIR keeps every stage's
# log and times.
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fails=0
check() {  # description command...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; fails=$((fails + 1)); fi
}

out="$(CI_LOG_DIR="$T/logs" bash -c '
  source "$1/../ci-stages.sh"
  stage "counted" bash -c "echo three; echo \"3 passed, 0 failed\""
  stage "broken" bash -c "echo no counts here; exit 2"
  beside "slow" bash -c "sleep 2; echo \"2 passed, 1 failed, 1 skipped\"; exit 1"
  # About a second of processor time in a grandchild (a count of work, not
  # a time: a busy machine only stretches it).
  beside "busy" bash -c "python3 -c \"sum(range(30000000))\"; echo \"1 passed, 0 failed\""
  stage "meanwhile" bash -c "echo \"1 passed, 0 failed\""
  together
  ci_summary
' _ "$HERE")"
rc=$?
echo "$out" | sed 's/^/  | /'
logs="$T/logs"

check "the run fails (a stage failed)" test "$rc" -eq 1
check "the counts are summed, a failure without counts counted as one" \
  test "$(tail -n 1 <<<"$out")" = "7 passed, 2 failed, 1 skipped"
check "a stage's line names its count line and exit code" \
  grep -qE '^=== counted: 3 passed, 0 failed, exit code 0, [0-9]+ s, [0-9]+ s processor$' <<<"$out"
check "a stage without counts names its last line" \
  grep -qE '^=== broken: no counts here, exit code 2, ' <<<"$out"
check "a stage's output is shown" grep -qx 'three' <<<"$out"
# The stages beside end after the one started after them, and print after it.
order="$(grep -E '^=== (slow|busy|meanwhile): [0-9]' <<<"$out" | cut -d: -f1 | tr '\n' ' ')"
check "stages beside print after the next stage, in their order" test "$order" = "=== meanwhile === slow === busy "
check "the output of a stage beside comes with its result" \
  test "$(grep -A1 '^=== slow: its output' <<<"$out" | tail -n 1)" = "2 passed, 1 failed, 1 skipped"
check "stages.tsv holds every stage" test "$(cut -f1 "$logs/stages.tsv" | tr '\n' ' ')" = "counted broken meanwhile slow busy "
field() { awk -F'\t' -v n="$1" -v c="$2" '$1 == n { print $c }' "$logs/stages.tsv"; }
check "the next stage ran while the stages beside did" \
  awk -v a="$(field meanwhile 3)" -v b="$(field slow 3)" -v c="$(field slow 2)" 'BEGIN { exit !(a < b && a > c) }'
check "the stages beside ran side by side" \
  awk -v a="$(field slow 3)" -v b="$(field busy 2)" 'BEGIN { exit !(b < a) }'
# The work in the grandchild shows, the waiting does not.
check "a grandchild's processor seconds count" \
  awk -v busy="$(field busy 4)" -v idle="$(field slow 4)" 'BEGIN { exit !(busy >= 0.2 && busy > 10 * idle) }'

check "each stage's log is kept" test "$(ls "$logs"/*.log | wc -l)" -eq 5
check "the log holds the stage's whole output" grep -qx 'three' "$logs/1-counted.log"

[ "$fails" -eq 0 ] && echo "ci-stages: every check passed"
[ "$fails" -eq 0 ]
