# Checks for the end-to-end scripts, sourced by them: every failure is counted
# in $failures and printed; `finish` prints the count and gives the script's
# exit status.
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# expect_exit WANT NAME COMMAND...: runs a command into NAME.out and NAME.err
# and checks its exit status.
expect_exit() {
  local want="$1" name="$2"; shift 2
  "$@" >"$name.out" 2>"$name.err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    fail "$name: exit $got, expected $want"; sed 's/^/    /' "$name.err"; return 1
  fi
}

# signal_midway SIGNAL NAME COMMAND...: runs a command into NAME.out and
# NAME.err and sends it SIGNAL (INT, TERM) a second in, in the middle of its
# work; its exit status is in $status.
signal_midway() {
  local signal="$1" name="$2" pid; shift 2
  "$@" >"$name.out" 2>"$name.err" &
  pid=$!
  sleep 1
  kill -"$signal" "$pid"
  wait "$pid"; status=$?
}

# expect_text FILE TEXT NAME: FILE holds TEXT.
expect_text() {
  grep -qF -- "$2" "$1" || { fail "$3: '$2' not in $1"; sed 's/^/    /' "$1"; return 1; }
}

# beside NAME FUNCTION: runs a section of checks in the background, beside
# the sections that follow, for a section that mostly waits (a radio that
# stays silent through every retry and the setting search, a signal sent a
# second into an exchange). It starts with no radios of its own and stops the
# ones it started; its output goes to NAME.beside. join_beside waits for every
# such section, prints its output and adds its failures.
beside_pids=()
beside_names=()
beside() {
  local name="$1"; shift
  (
    failures=0
    sims=()
    "$@"
    declare -F stop_sims >/dev/null && stop_sims
    exit $((failures > 255 ? 255 : failures))
  ) >"$name.beside" 2>&1 &
  beside_pids+=("$!")
  beside_names+=("$name")
}
join_beside() {
  local i status
  for i in "${!beside_pids[@]}"; do
    wait "${beside_pids[$i]}"; status=$?
    cat "${beside_names[$i]}.beside"
    failures=$((failures + status))
  done
  beside_pids=()
  beside_names=()
}

finish() {
  join_beside
  echo "$failures failure(s)"
  [ "$failures" -eq 0 ]
}
