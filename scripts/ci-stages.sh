# The stages of .ci/run: each runs a command, prints its output, its count
# line ("N passed, N failed", or its output's last line), its exit code and
# its wall and processor seconds, and adds its counts to P, F and S (a stage
# that fails without a count of failures counts as one). Sourced by .ci/run;
# scripts/tests/ci-stages.sh tests it.
#   stage NAME COMMAND...    runs the stage now, its output shown as it comes
#   beside NAME COMMAND...   starts the stage and goes on with the next ones
#   together                 waits for the stages started beside and prints
#                            each one's output and result, in their order
#   ci_summary               the last line: the counts summed; its status is
#                            that of the whole run
# CI_LOG_DIR, when set, receives each stage's whole output (<n>-<name>.log)
# and one line per stage in stages.tsv: name, start and end (seconds since
# the epoch), processor seconds, exit code, count line (scripts/ci-time
# reads them).
start=$(date +%s)
P=0; F=0; S=0
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
N=0
BG=()  # stages running beside the next ones: their numbers

# _run N NAME COMMAND...: the stage's command with its output in its log, then
# its times and exit code in N.res ("start end processor exit").
_run() {
  local n="$1" name="$2"; shift 2
  local t0 t1 r cpu
  t0=$(date +%s.%N)
  # The processor seconds of the command and every process it waited for:
  # the children's line of `times` in a shell that ran only the command.
  # (`times` itself, not in a pipeline: a pipeline's subshell has no children.)
  cpu=$( { ( "$@" >>"$WORK/$n.log" 2>&1; r=$?; times >&3; exit "$r" ) 3>&1; echo "rc=$?"; } )
  r=${cpu##*rc=}
  cpu=$(sed -n 2p <<<"$cpu" | awk '{ for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); t += a[1] * 60 + a[2] } printf "%.2f", t }')
  t1=$(date +%s.%N)
  echo "$t0 $t1 $cpu $r" >"$WORK/$n.res"
}

# _report N NAME: prints what the stage left and adds its counts.
_report() {
  local n="$1" name="$2" t0 t1 cpu r line p f s wall
  read -r t0 t1 cpu r <"$WORK/$n.res"
  line="$(grep -E '^[0-9]+ passed, [0-9]+ failed' "$WORK/$n.log" | tail -n 1)"
  # A check that runs no tests ends with a line of its own.
  [ -n "$line" ] || line="$(tail -n 1 "$WORK/$n.log")"
  p=$(sed -n 's/^\([0-9]*\) passed.*/\1/p' <<<"$line"); p=${p:-0}
  f=$(sed -n 's/.* \([0-9]*\) failed.*/\1/p' <<<"$line"); f=${f:-0}
  s=$(sed -n 's/.* \([0-9]*\) skipped.*/\1/p' <<<"$line"); s=${s:-0}
  if [ "$r" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  P=$((P + p)); F=$((F + f)); S=$((S + s))
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", b - a }')
  echo "=== $name: ${line:-no result}, exit code $r, $wall s, $(printf '%.0f' "$cpu") s processor"
  if [ -n "${CI_LOG_DIR:-}" ]; then
    mkdir -p "$CI_LOG_DIR"
    cp "$WORK/$n.log" "$CI_LOG_DIR/$n-$(tr ' ,/' '___' <<<"$name").log"
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$t0" "$t1" "$cpu" "$r" "$line" >>"$CI_LOG_DIR/stages.tsv"
  fi
}

# _start NOTE NAME COMMAND...: numbers the stage, announces it and starts it
# in the background, its process in STARTED.
_start() {
  local note="$1" name="$2"; shift 2
  N=$((N + 1))
  echo "=== $name: $*$note"
  : >"$WORK/$N.log"
  echo "$name" >"$WORK/$N.name"
  _run "$N" "$name" "$@" &
  STARTED=$!
}

# stage NAME COMMAND...: runs the stage now, its output shown as it comes.
stage() {
  _start "" "$@"
  tail -n +1 -f --pid="$STARTED" "$WORK/$N.log" 2>/dev/null || true
  wait "$STARTED"
  _report "$N" "$1"
}

# beside NAME COMMAND...: starts the stage and goes on with the next ones; its
# output is shown once it ends, at the next `together`.
beside() {
  _start " (beside the next stages)" "$@"
  echo "$STARTED" >"$WORK/$N.pid"
  BG+=("$N")
}

# together: waits for the stages started beside, then prints each one's
# output and result in the order they were started.
together() {
  local n
  for n in "${BG[@]}"; do
    wait "$(cat "$WORK/$n.pid")"
    echo "=== $(cat "$WORK/$n.name"): its output"
    cat "$WORK/$n.log"
    _report "$n" "$(cat "$WORK/$n.name")"
  done
  BG=()
}

ci_summary() {
  local line="$P passed, $F failed"
  [ "$S" -gt 0 ] && line="$line, $S skipped"
  echo "$line"
  [ "$F" -eq 0 ]
}

