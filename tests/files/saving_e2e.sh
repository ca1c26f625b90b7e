#!/usr/bin/env bash
# Saving end to end with tolvaro-cli on real files: writes go through links
# and keep permissions, what is not a regular file is refused, "-" is standard
# output for print and export-csv, the channel file of a name without a
# three-letter extension is NAME.fre, and a save killed (SIGKILL, injected by
# strace at each of its file system calls in turn) leaves the next open one
# whole configuration, old or new, and no stray files.
# Usage: saving_e2e.sh BIN_FOLDER   (TOLVARO_HOME: the data folder)
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh"
set -uo pipefail

cp "${TOLVARO_HOME:?}/Init/ZT-914_3.dat" "${TOLVARO_HOME}/Init/ZT-914_3.fre" .  # 17 channels
cp ZT-914_3.dat base.dat && cp ZT-914_3.fre base.fre

# --- Links are written through, permissions kept --------------------------------
mkdir synced
echo old >synced/real.img
chmod 640 synced/real.img
ln -s synced/real.img link.img
if expect_exit 0 encode "$cli" encode base.dat link.img; then
  [ -L link.img ] && pass "encode through a link keeps the link" || fail "encode replaced the link"
  [ "$(stat -c %s synced/real.img)" = 16384 ] && pass "the linked file holds the image" \
    || fail "the linked file was not written ($(stat -c %s synced/real.img) bytes)"
  [ "$(stat -c %a synced/real.img)" = 640 ] && pass "the file keeps mode 640" \
    || fail "mode $(stat -c %a synced/real.img), not 640"
fi

# --- What is not a regular file is refused ------------------------------------
mkfifo pipe.img
mkdir folder.csv
for target in pipe.img folder.csv; do
  kind_before=$(stat -c %F "$target")
  case $target in
    *.img) timeout 20 "$cli" encode base.dat "$target" >refuse.out 2>refuse.err; got=$? ;;
    *) timeout 20 "$cli" export-csv base.dat "$target" >refuse.out 2>refuse.err; got=$? ;;
  esac
  [ "$got" = 1 ] && pass "$target refused (exit 1)" || fail "$target: exit $got, expected 1"
  expect_text refuse.err "$target: not a regular file" "$target message"
  [ "$(stat -c %F "$target")" = "$kind_before" ] && pass "$target is still a $kind_before" \
    || fail "$target became a $(stat -c %F "$target")"
done

# --- A pair made read-only is replaced only with --force -----------------------
cp base.dat ro.dat && cp base.fre ro.fre
"$cli" export-csv base.dat ro.csv
sed -n 2p ro.csv | sed 's/^[0-9]*,/150,/' >>ro.csv
chmod 444 ro.dat ro.fre
if expect_exit 1 ro-refused "$cli" import-csv base.dat ro.csv ro.dat; then
  expect_text ro-refused.err "ro.dat is read-only, so it was not replaced (--force replaces it)" "read-only refusal"
  cmp -s ro.dat base.dat && cmp -s ro.fre base.fre && pass "the read-only pair is unchanged" \
    || fail "the read-only pair was changed"
fi
if expect_exit 0 ro-forced "$cli" import-csv --force base.dat ro.csv ro.dat; then
  cmp -s ro.fre base.fre && fail "--force did not replace the pair" || pass "--force replaces the pair"
  [ "$(stat -c %a ro.dat) $(stat -c %a ro.fre)" = "444 444" ] && pass "the replaced pair stays read-only" \
    || fail "modes $(stat -c %a ro.dat) $(stat -c %a ro.fre), not 444"
fi
# New files follow the umask: the configuration holds the radio's password.
(umask 077 && "$cli" encode base.dat private.img >/dev/null 2>&1 && "$cli" decode --band 49 private.img private.dat \
  >/dev/null 2>&1)
[ "$(stat -c %a private.dat) $(stat -c %a private.fre) $(stat -c %a private.img)" = "600 600 600" ] \
  && pass "new files under umask 077 are 600" \
  || fail "under umask 077: $(stat -c %a private.dat) $(stat -c %a private.fre) $(stat -c %a private.img)"

# --- "-" is standard output ---------------------------------------------------
if expect_exit 0 csv-stdout "$cli" export-csv base.dat -; then
  "$cli" export-csv base.dat file.csv
  cmp -s csv-stdout.out file.csv && pass "export-csv - writes the CSV to standard output" \
    || fail "export-csv - differs from the file"
  [ ! -e ./- ] && pass "no file named -" || fail "export-csv made a file named -"
fi
if expect_exit 0 pdf-stdout "$cli" print base.dat -; then
  [ "$(head -c 5 pdf-stdout.out)" = "%PDF-" ] && pass "print - writes the PDF to standard output" \
    || fail "print - wrote no PDF"
fi

# --- The channel file of a name without a three-letter extension ---------------
start_sim plain
if expect_exit 0 read-plain "$cli" read --port "$port" --no-backup radio; then
  [ -f radio.fre ] && pass "read to 'radio' writes radio.fre" || fail "no radio.fre"
  [ ! -e rafre ] && pass "no 'rafre'" || fail "'rafre' was written"
  expect_exit 0 show-plain "$cli" show radio && pass "radio opens with its channel file"
fi
stop_sims

# --- A save killed at any step: the next open finds one configuration whole ----
# strace injects the SIGKILL. Where it is missing or may not trace (a container
# that forbids ptrace) this part is skipped: the unit test
# SaveFaults.SigkillAtAnyStepLeavesOneSaveWholeForTheNextOpen kills a forked
# save at every step without it.
if ! command -v strace >/dev/null; then
  echo "skipped: killed saves (strace is missing; scripts/deps.sh installs it)"
elif ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: killed saves (strace may not trace here)"
else
  # The old configuration (base) and the new one: base with one more row.
  "$cli" export-csv base.dat rows.csv
  sed -n 2p rows.csv | sed 's/^[0-9]*,/150,/' >>rows.csv
  "$cli" import-csv base.dat rows.csv new.dat >/dev/null 2>&1
  "$cli" show base.dat >old.show
  "$cli" show new.dat >new.show
  cmp -s old.show new.show && fail "the two configurations do not differ"
  seen_old=0 seen_new=0 runs=0
  for call in link rename unlink; do
    for when in 1 2 3 4; do
      rm -rf kill && mkdir kill
      cp base.dat kill/out.dat && cp base.fre kill/out.fre
      # (Through a shell of its own, whose "Killed" line goes nowhere.)
      bash -c 'strace -f -qq -o /dev/null -e trace="$1" -e inject="$1":signal=KILL:when="$2" \
        "$3" import-csv base.dat rows.csv kill/out.dat >kill.out 2>kill.err; exit $?' \
        killed "$call" "$when" "$cli" 2>/dev/null
      status=$?
      [ "$status" = 137 ] || continue  # the save made fewer such calls
      runs=$((runs + 1))
      if ! "$cli" show kill/out.dat >kill.show 2>kill.showerr; then
        fail "killed at $call #$when: the pair does not open"; sed 's/^/    /' kill.showerr; continue
      fi
      if cmp -s kill.show old.show; then seen_old=$((seen_old + 1))
      elif cmp -s kill.show new.show; then seen_new=$((seen_new + 1))
      else fail "killed at $call #$when: the pair opens as neither configuration"; fi
      left=$(cd kill && ls -A | grep -v -x -e out.dat -e out.fre | tr '\n' ' ')
      [ -z "$left" ] || fail "killed at $call #$when: left behind: $left"
    done
  done
  [ "$runs" -ge 5 ] && pass "$runs saves killed: $seen_old opened old, $seen_new opened new" \
    || fail "only $runs saves were killed"
  [ "$seen_old" -gt 0 ] && [ "$seen_new" -gt 0 ] || fail "expected both outcomes ($seen_old old, $seen_new new)"
fi

finish
