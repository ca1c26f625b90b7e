#!/usr/bin/env bash
# Ports and traces end to end with tolvaro-cli and radio-sim: a port held by
# another tolvaro-cli is told as busy with its process; a user outside the
# device's group is told the group, the command and the new login (needs root
# to run as another user); a trace masks the password unless --trace-secrets,
# is created 0600, and a trace on a full disk is a warning while the read
# itself completes.
# Usage: port_e2e.sh BIN_FOLDER   (TOLVARO_HOME: the data folder)
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh"
set -uo pipefail

# --- A busy port names the program holding it, and never waits -----------------
start_sim busy --turnaround 4
"$cli" read --port "$port" --no-backup first >first.out 2>first.err &
holder=$!
sleep 1
if expect_exit 1 second timeout 20 "$cli" read --port "$port" --no-backup second; then
  # (radio-sim itself keeps its terminal open too, and is named as well.)
  expect_text second.err "is in use by another program (" "busy port"
  expect_text second.err "(process $holder, \"tolvaro-cli\")" "the holder is named"
  grep -q "cannot be opened. Check the port" second.err && fail "the generic text is shown as well"
fi
wait "$holder" && pass "the holder's read completed" || fail "the holder's read failed: $(cat first.err)"
stop_sims

# --- Not in the device's group (as another user) ---------------------------------
# The other user must be able to run the built program: a build inside a folder
# only root may enter (a private temporary folder) cannot show this.
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
if [ "$(id -u)" = 0 ] && getent group dialout >/dev/null && command -v setpriv >/dev/null &&
   as_nobody test -x "$cli"; then
  start_sim group
  chown root:dialout "$port" && chmod 660 "$port"
  chmod 755 "$work"
  as_nobody env HOME="$work" XDG_DATA_HOME="$work/nobody" XDG_CONFIG_HOME="$work/nobody" \
    "$cli" info --port "$port" >group.out 2>group.err
  status=$?
  [ "$status" = 1 ] && pass "another user is refused (exit 1)" || fail "another user: exit $status, expected 1"
  expect_text group.err "it belongs to the group \"dialout\"" "the device's group is named"
  expect_text group.err "sudo usermod -aG dialout \$USER" "the command that adds the user"
  expect_text group.err "log out and log in again" "a new login is needed"
  stop_sims
else
  echo "skipped: another user's view of a device (needs root, the group dialout, setpriv and a build the user nobody may run)"
fi

# --- Traces: the password masked, the file the owner's only, a full disk told ---
start_sim secret --password 4321
umask 022
if expect_exit 0 masked "$cli" info --port "$port" --password 4321 --trace masked.txt; then
  grep -q "34 33 32 31" masked.txt && fail "the masked trace holds the password" || pass "the password is masked"
  grep -q "\*\* \*\* \*\* \*\* \*\* 06" masked.txt && pass "masked as **" || fail "no ** in the trace"
  [ "$(stat -c %a masked.txt)" = 600 ] && pass "the trace is created 0600" \
    || fail "the trace has mode $(stat -c %a masked.txt)"
fi
if expect_exit 0 kept "$cli" info --port "$port" --password 4321 --trace kept.txt --trace-secrets; then
  grep -q "34 33 32 31" kept.txt && pass "--trace-secrets keeps the password" || fail "--trace-secrets lost it"
fi
stop_sims
start_sim full
if expect_exit 0 full "$cli" read --port "$port" --no-backup --trace /dev/full fullread; then
  [ "$(grep -c "trace /dev/full could not be written completely" full.err)" = 1 ] \
    && pass "a full disk is warned once" || fail "the full disk was not warned once: $(cat full.err)"
  [ -f fullread ] && pass "the read completed" || fail "no data file after the read"
fi
stop_sims

finish
