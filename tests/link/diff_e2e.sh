#!/usr/bin/env bash
# End to end: tolvaro-cli diff between two data files and between a radio-sim
# radio and a data file: exit status, the lines in the application's words,
# --brief, usage errors, and that comparing with a radio writes nothing.
# Usage: diff_e2e.sh BIN_FOLDER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh" "$1"

start_sim demo
expect_exit 0 read "$cli" read --port "$port" --no-backup demo.dat || { finish; exit; }

# A read configuration encoded and decoded again is the same configuration.
"$cli" encode demo.dat demo.bin && "$cli" decode --band 49 demo.bin same.dat || fail "encode/decode"
expect_exit 0 equal "$cli" diff demo.dat same.dat && [ ! -s equal.out ] \
  && pass "equal configurations: exit 0, no output" || fail "equal: $(cat equal.out)"

# The squelch level (option region 0x0220 + 3) and the first channel's
# receive frequency changed in the image.
cp demo.bin changed.bin
printf '\007' | dd of=changed.bin bs=1 seek=$((0x0223)) conv=notrunc status=none
"$cli" decode --band 49 changed.bin changed.dat || fail "decode changed.bin"
if expect_exit 1 differ "$cli" diff demo.dat changed.dat; then
  grep -qE '^Options  Squelch level  [0-9]+ → 7$' differ.out \
    && pass "a changed option: exit 1 and its caption and both values" || fail "differ: $(cat differ.out)"
  [ "$(wc -l <differ.out)" -eq 1 ] && pass "one line per difference" || fail "lines: $(cat differ.out)"
fi
expect_exit 1 brief "$cli" diff --brief demo.dat changed.dat && [ "$(cat brief.out)" = "Options  1" ] \
  && pass "--brief counts per section" || fail "brief: $(cat brief.out)"
expect_exit 1 reversed "$cli" diff changed.dat demo.dat && grep -qE '^Options  Squelch level  7 → [0-9]+$' reversed.out \
  && pass "values in the order of the files"

# Usage errors and files that cannot be read: exit 2.
expect_exit 2 one-file "$cli" diff demo.dat && pass "one file is a usage error"
expect_exit 2 three-files "$cli" diff demo.dat same.dat changed.dat && pass "three files are a usage error"
expect_exit 2 missing "$cli" diff demo.dat nothing.dat && pass "a missing file: exit 2"
expect_exit 2 port-two-files "$cli" diff --port "$port" demo.dat same.dat && pass "--port takes one file"

# The radio against a file: equal, then different; nothing saved, no backup.
before="$(ls -A)"
expect_exit 0 radio-equal "$cli" diff --port "$port" demo.dat && pass "radio and its own file: exit 0"
expect_exit 1 radio-differ "$cli" diff --port "$port" changed.dat \
  && grep -qE '^Options  Squelch level  [0-9]+ → 7$' radio-differ.out && pass "radio against a changed file"
after="$(ls -A | grep -v '^radio-')"
[ "$before" = "$after" ] && [ ! -e "$XDG_DATA_HOME/tolvaro/backups" ] \
  && pass "comparing with a radio writes no file" || fail "files appeared: $(comm -13 <(echo "$before") <(echo "$after"))"
stop_sims
finish
