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

finish() {
  echo "$failures failure(s)"
  [ "$failures" -eq 0 ]
}
