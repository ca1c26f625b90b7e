#!/usr/bin/env bash
# End to end: tolvaro-cli check lists a configuration's problems with their
# level and exit status, in English and Chinese; tolvaro-cli write (one radio
# and a fleet) refuses a configuration with errors and sends nothing unless
# --force is given, and goes on after printing warnings.
# Usage: check_e2e.sh BIN_FOLDER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh" "$1"

# patch FILE OFFSET BYTES: overwrites bytes of a data file (printf escapes).
patch() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
copy() { cp "$1.dat" "$2.dat" && cp "$1.fre" "$2.fre"; }

start_sim demo
expect_exit 0 read "$cli" read --port "$port" --no-backup demo.dat || { finish; exit; }
stop_sims

expect_exit 0 clean "$cli" check demo.dat && grep -q '^Errors: 0, warnings: 0, notes: [0-9]*$' clean.out \
  && pass "the demo radio's configuration: exit 0" || fail "demo: $(cat clean.out)"

# Case E: book entry 0 (data file 6793: index, then the call ID at 6795) holds
# the call ID "12A"; case F: the power-on channel (options at 6704, third
# number) is 150, a channel the demo does not have.
copy demo bookid
patch bookid.dat 6795 '12A\000 TEST\000\040\040'
copy demo poweron
patch poweron.dat 6708 '\226\000'

if expect_exit 1 check-e "$cli" check bookid.dat; then
  expect_text check-e.out 'error: Communication book 0 Call ID: The call ID "12A" is not all digits' "case E" \
    && expect_text check-e.out 'Errors: 1, warnings: 0' "case E count" && pass "case E: an error, exit 1"
fi
if expect_exit 1 check-f "$cli" check poweron.dat; then
  expect_text check-f.out 'warning: Options Power-on channel: Channel 150 does not exist.' "case F" \
    && pass "case F: a warning, exit 1"
fi
# show prints what is stored, with a mark, where the item does not exist.
"$cli" show poweron.dat >show-f.out 2>&1 && grep -qE '^  Power-on channel +150 \(no such channel\)$' show-f.out \
  && pass "show: the stored power-on channel with its mark" || fail "show: $(grep Power-on show-f.out)"
"$cli" show demo.dat | grep -q 'no such channel' && fail "show marks a channel of the demo"
expect_exit 1 check-zh "$cli" check --language zh bookid.dat \
  && expect_text check-zh.out '错误: 通讯录 0 Call ID:' "Chinese" && expect_text check-zh.out '错误：1，警告：0' "Chinese count" \
  && pass "--language zh lists in Chinese"
expect_exit 2 usage "$cli" check && pass "no file: usage error"
expect_exit 2 language "$cli" check --language fr demo.dat && pass "an unknown language: usage error"
expect_exit 2 missing "$cli" check nothing.dat && pass "a file that cannot be read: exit 2"

# Writes go to radios whose memory was never written: a refused write leaves
# them exactly so.
head -c 16384 /dev/zero | tr '\0' '\377' >blank.img
untouched() { cmp -s "$1.saved" blank.img; }

start_sim r1 --image blank.img
expect_exit 1 refused "$cli" write --port "$port" bookid.dat \
  && expect_text refused.err 'error: Communication book 0 Call ID' "refusal lists the error" \
  && expect_text refused.err 'nothing was sent' "refusal says nothing was sent" && pass "case E: write refused"
stop_sims
untouched r1 && [ ! -e "$XDG_DATA_HOME/tolvaro/backups" ] && pass "nothing reached the radio, no backup" \
  || fail "the refused write changed the radio"

start_sim f1 --image blank.img
f1="$port"
start_sim f2 --image blank.img
expect_exit 1 fleet-refused "$cli" write --port "$f1" --port "$port" bookid.dat && pass "the fleet write refuses too"
stop_sims
untouched f1 && untouched f2 && pass "no radio of the fleet was written" || fail "the fleet was written"

start_sim r2 --image blank.img
expect_exit 0 forced "$cli" write --port "$port" --no-backup --force bookid.dat \
  && expect_text forced.err 'error: Communication book 0 Call ID' "--force still lists the error" \
  && pass "--force writes anyway"
stop_sims
untouched r2 && fail "the forced write left the radio unwritten"

start_sim r3 --image blank.img
expect_exit 0 warned "$cli" write --port "$port" --no-backup poweron.dat \
  && expect_text warned.err 'warning: Options Power-on channel' "the warning is printed" \
  && pass "a warning is printed and the write goes on"
stop_sims
untouched r3 && fail "the write with a warning left the radio unwritten"
finish
