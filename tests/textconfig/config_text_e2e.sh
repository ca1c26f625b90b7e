#!/usr/bin/env bash
# End to end: the configuration as a text file. export-text then import-text
# of every factory file gives the same bytes; a radio read into a .yaml file,
# one line edited with sed, written and read back differs by exactly that
# line; every command that reads a configuration takes a .yaml file; a text
# with problems is refused with FILE:LINE:COLUMN and writes nothing.
# Usage: config_text_e2e.sh BIN_FOLDER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh" "$1"
init="${TOLVARO_HOME:-$bin}/Init"

# Every factory file through the text and back: the same bytes.
count=0
for dat in "$init"/*.dat; do
  name="$(basename "$dat" .dat)"
  "$cli" export-text "$dat" "$name.yaml" 2>"$name.err" || { fail "export-text $name: $(cat "$name.err")"; continue; }
  "$cli" import-text "$name.yaml" "$name.dat" 2>"$name.err" || { fail "import-text $name: $(cat "$name.err")"; continue; }
  if cmp -s "$dat" "$name.dat" && cmp -s "${dat%.dat}.fre" "$name.fre"; then
    count=$((count + 1))
  else
    fail "$name: the pair through the text differs"
  fi
  "$cli" export-text "$name.dat" "$name.again.yaml" && cmp -s "$name.yaml" "$name.again.yaml" \
    || fail "$name: the text of the pair read back differs"
done
[ "$count" -gt 0 ] && [ "$failures" -eq 0 ] && pass "export-text then import-text of $count factory files: the same bytes"

# A radio read into text, one line edited, written, read back.
start_sim demo
expect_exit 0 read "$cli" read --port "$port" --no-backup demo.yaml || { finish; exit; }
head -n1 demo.yaml | grep -qx 'format: 1' && pass "read writes a text configuration for OUT.yaml" \
  || fail "read: $(head -n3 demo.yaml)"
[ ! -e demo.fre ] && [ ! -e demo.yaml.fre ] && pass "a text configuration has no channel file"
level="$(sed -n 's/^  Option1705: \([0-9]*\)$/\1/p' demo.yaml)"
new=$(( level == 7 ? 8 : 7 ))
sed "s/^  Option1705: $level\$/  Option1705: $new/" demo.yaml >edited.yaml
expect_exit 0 write "$cli" write --port "$port" --no-backup edited.yaml || { finish; exit; }
expect_exit 0 read-back "$cli" read --port "$port" --no-backup back.yaml || { finish; exit; }
diff demo.yaml back.yaml >text.diff
[ "$(grep -c '^[<>]' text.diff)" -eq 2 ] && grep -qx "< *Option1705: $level" text.diff \
  && grep -qx "> *Option1705: $new" text.diff && pass "diff of the texts shows exactly the edited line" \
  || fail "text diff: $(cat text.diff)"
expect_exit 1 cli-diff "$cli" diff demo.yaml back.yaml \
  && [ "$(wc -l <cli-diff.out)" -eq 1 ] && grep -qE "Squelch level +$level → $new" cli-diff.out \
  && pass "tolvaro-cli diff of two texts: that one change" || fail "cli diff: $(cat cli-diff.out)"
stop_sims

# Every command that reads a configuration takes the text as it takes the pair.
"$cli" import-text demo.yaml demo.dat || fail "import-text demo.yaml"
for command in show "export-csv -"; do
  # shellcheck disable=SC2086
  "$cli" $command demo.dat >pair.out 2>&1; "$cli" $command demo.yaml >text.out 2>&1
  cmp -s pair.out text.out && pass "$command of the text is $command of the pair" || fail "$command differs"
done
"$cli" encode demo.dat pair.bin && "$cli" encode demo.yaml text.bin && cmp -s pair.bin text.bin \
  && pass "encode of the text is encode of the pair" || fail "encode differs"
expect_exit 0 same "$cli" diff demo.dat demo.yaml && pass "diff of the pair and its text: no difference"
expect_exit 0 print "$cli" print demo.yaml demo.pdf && [ -s demo.pdf ] && pass "print takes a text"
"$cli" decode --band 49 pair.bin decoded.yaml && "$cli" diff demo.yaml decoded.yaml >/dev/null \
  && pass "decode writes a text for OUT.yaml"

# Problems: every one listed with its place; nothing written.
printf 'format: 1\nband: 49\nband: 50\nchannels:\n  - Number: 0\n    DtmfCode: M17\n' >bad.yaml
expect_exit 1 bad "$cli" import-text bad.yaml bad.dat
expect_text bad.err "bad.yaml:3:1: configuration: key \"band\" is given twice" "a repeated key"
expect_text bad.err "bad.yaml:6:15: DtmfCode: \"M17\" is not a DTMF memory (M1..M16)" "a reference to M17"
[ ! -e bad.dat ] && pass "a refused text writes nothing"
printf 'format: 99\n' >newer.yaml
expect_exit 1 newer "$cli" show newer.yaml && expect_text newer.err "newer.yaml:1:9: format: 99 is newer" "format 99"
finish
