#!/usr/bin/env bash
# Many radios at once: several radio-sim processes on their own terminals,
# one tolvaro-cli writing or reading all of them. Usage: fleet_e2e.sh BIN_FOLDER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh" "$1"

holds_image() { cmp -s <(tail -c +257 "$1") <(tail -c +257 image.bin); }
# Radios that are to be written start from memory never written, so that only
# a write can give them the image.
head -c 16384 /dev/zero | tr '\0' '\377' >blank.img

# The configuration every radio gets: what one radio holds, encoded.
start_sim source
"$cli" read --port "$port" config.dat 2>/dev/null && "$cli" encode config.dat image.bin \
  || fail "reading and encoding the configuration"
stop_sims

# --- every radio written, two of them through a port list --------------------------
for name in w1 w2 w3; do start_sim "$name" --image blank.img; done
printf '# the bench\n%s\n\n  %s  \n' "$(cat w2.port)" "$(cat w3.port)" >bench.ports
"$cli" write --port "$(cat w1.port)" --ports-from bench.ports config.dat >all.out 2>all.err; status=$?
stop_sims
if [ "$status" -eq 0 ] && holds_image w1.saved && holds_image w2.saved && holds_image w3.saved \
  && grep -q "Summary: 3 of 3 radio(s) written." all.err; then
  pass "three radios written at once hold the encoded image"
else
  fail "three radios: exit $status"; sed 's/^/    /' all.err
fi

# --- one silent, one with a password, one of another band, two good ----------------
# The silent radio takes about eight seconds of response timers: the section
# runs beside the sections below.
mixed_fleet() {
  start_sim good1 --image blank.img
  start_sim silent --silent --image blank.img
  start_sim locked --password 12ab --image blank.img
  start_sim band --band 50 --image blank.img
  start_sim good2 --image blank.img
  args=()
  for name in good1 silent locked band good2; do args+=(--port "$(cat $name.port)"); done
  "$cli" write "${args[@]}" config.dat >mixed.out 2>mixed.err; status=$?
  stop_sims
  [ "$status" -eq 1 ] || fail "mixed fleet: exit $status, expected 1"
  holds_image good1.saved && holds_image good2.saved && pass "mixed fleet: the good radios are written" \
    || fail "mixed fleet: a good radio does not hold the image"
  summary_line() { sed -n '/^Summary:/,$p' mixed.err | grep -F -- "$(cat "$1.port") "; }
  while IFS='|' read -r name want; do
    line="$(summary_line "$name")"
    grep -qF -- "$want" <<<"$line" || fail "mixed fleet: $name reported as '$line', expected '$want'"
  done <<'CASES'
good1|ok      
good2|ok      
silent|FAILED  
silent|no-answer: The radio does not answer.
locked|FAILED  
locked|password-refused: 
band|FAILED  
band|band-mismatch: Frequencys is wrong!
CASES
  grep -q "Summary: 2 of 5 radio(s) written, 3 failed." mixed.err && pass "mixed fleet: each failure reported with its reason" \
    || { fail "mixed fleet: summary"; sed 's/^/    /' mixed.err; }
  # The refused radios were not touched.
  for name in locked band; do
    cmp -s <(tail -c +257 "$name.saved") <(tail -c +257 blank.img) || fail "$name: the refused radio was written"
  done
}
beside mixed mixed_fleet

# --- Ctrl+C cancels every radio ---------------------------------------------------------
start_sim c1 --baud 9600 --image blank.img
start_sim c2 --baud 9600 --image blank.img
signal_midway INT cancel "$cli" write --port "$(cat c1.port)" --port "$(cat c2.port)" config.dat
stop_sims
[ "$status" -eq 1 ] && [ "$(grep -c "FAILED .*cancelled: " cancel.err)" -eq 2 ] \
  && grep -q "Summary: 0 of 2 radio(s) written, 2 failed." cancel.err \
  && pass "Ctrl+C cancels every radio of a fleet, each reported as cancelled" \
  || { fail "Ctrl+C on a fleet: exit $status"; sed 's/^/    /' cancel.err; }

# --- a fleet numbered with its own DTMF and 5-Tone IDs ---------------------------------
# Image bytes: poke FILE OFFSET HEX writes them, peek FILE OFFSET COUNT prints them.
poke() { printf "$(sed 's/../\\x&/g' <<<"$3")" | dd of="$1" bs=1 seek=$(($2)) conv=notrunc status=none; }
peek() { xxd -p -c 256 -s $(($2)) -l "$3" "$1"; }
# The digits of a code: FILE DIGITS_OFFSET LENGTH_OFFSET, one digit a nibble.
digits() { local n=$((16#$(peek "$1" "$3" 1))); peek "$1" "$2" 12 | cut -c1-$n; }
# The master carries DTMF ID 101 and 5-Tone ID 10101 in its special calls:
# memory M5 the ANI call 123*101, M6 and the begin code the PTT ID *101; the
# 5-Tone begin code the data call E2 10101, the end code the ANI call 12345D10101.
cp image.bin ids.img
zeros() { printf "%0$(($1 * 2))d" 0; }
poke ids.img 0x440 "123e1010$(zeros 8)07"
poke ids.img 0x450 "e101$(zeros 10)04"
poke ids.img 0x340 "e101$(zeros 10)04"
poke ids.img 0x362 07
poke ids.img 0x364 e2101010
poke ids.img 0x372 0b
poke ids.img 0x374 12345d101010
start_sim master --image ids.img
"$cli" read --port "$(cat master.port)" ids.dat 2>/dev/null || fail "reading the fleet master"
stop_sims
for name in n1 n2 n3; do start_sim "$name" --image blank.img; done
start_sim n3locked --password 12ab --image blank.img
printf '%s\n%s password=12ab\n' "$(cat n2.port)" "$(cat n3locked.port)" >numbered.ports
"$cli" write --port "$(cat n1.port)" --ports-from numbered.ports --dtmf-id-start 101 --five-tone-id-start 12001 \
  --verify ids.dat >ids.out 2>ids.err; status=$?
stop_sims
# --verify passes only when each radio holds its own image, not the master's.
[ "$status" -eq 0 ] || { fail "numbered fleet: exit $status"; sed 's/^/    /' ids.err; }
k=0
for name in n1 n2 n3locked; do
  k=$((k + 1))
  # 5-Tone codes are sent repeat-coded: 12001 as 120E1; the ANI call keeps
  # the separator and the identity's first digit as they are.
  want="01000$k|123e10$k|e10$k|e10$k|010200000$k|e2120e$k|12345d120e$k"
  got="$(peek $name.saved 0x2e7 3)|$(digits $name.saved 0x440 0x44c)|$(digits $name.saved 0x450 0x45c)"
  got+="|$(digits $name.saved 0x340 0x34c)|$(peek $name.saved 0x325 5)|$(digits $name.saved 0x364 0x362)"
  got+="|$(digits $name.saved 0x374 0x372)"
  [ "$got" = "$want" ] && pass "numbered fleet: $name holds DTMF ID 10$k and 5-Tone ID 1200$k with its codes" \
    || fail "numbered fleet: $name holds $got, expected $want"
  line="$(sed -n '/^Summary:/,$p' ids.err | grep -F -- "$(cat $name.port) ")"
  grep -qF "written, DTMF ID 10$k, 5-Tone ID 1200$k" <<<"$line" || fail "numbered fleet: $name summary '$line'"
done
# Apart from the identities and their codes, every radio holds the master's bytes.
for name in n1 n2 n3locked; do
  for place in 0x2e7:3 0x440:16 0x450:16 0x340:16 0x325:5 0x360:32; do
    poke $name.saved "${place%:*}" "$(peek ids.img "${place%:*}" "${place#*:}")"
  done
done
holds_numbered() { cmp -s <(tail -c +257 "$1") <(tail -c +257 ids.img); }
holds_numbered n1.saved && holds_numbered n2.saved && holds_numbered n3locked.saved \
  && pass "numbered fleet: nothing but the identities differs from the master" \
  || fail "numbered fleet: a radio differs from the master beyond its identities"
"$cli" write --port /dev/null --port /dev/zero --dtmf-id-start 999 ids.dat >/dev/null 2>clash.err; status=$?
[ "$status" -eq 2 ] && grep -q "DTMF ID 1000 has more digits" clash.err \
  && pass "numbered fleet: IDs past the radio's digits are refused before any port is opened" \
  || { fail "numbered fleet: IDs past 999, exit $status"; sed 's/^/    /' clash.err; }

# --- reading a fleet into a folder ---------------------------------------------------
cp blank.img serial.img
printf 'SN-4711' | dd of=serial.img bs=1 seek=32 conv=notrunc status=none
start_sim r1 --image serial.img
start_sim r2 --image serial.img
start_sim r3 --image blank.img
start_sim r4
"$cli" read --port "$(cat r1.port)" --port "$(cat r2.port)" --port "$(cat r3.port)" --port "$(cat r4.port)" \
  --out-dir radios --trace t >read.out 2>read.err; status=$?
stop_sims
tag() { sed 's|^/dev/||; s|/|-|g' "$1.port"; }
# Both radios with serial number SN-4711 carry it in their names (the one that
# finished later adds its port); r3, with none, is named by its port; r4 (the
# demo radio) by its own number.
if [ -s "radios/SN-4711-$(tag r2).dat" ]; then first=r1 second=r2; else first=r2 second=r1; fi
demo="$(ls radios/*.dat | grep -v -e SN-4711 -e "/$(tag r3).dat")"
if [ "$status" -eq 0 ] && [ -s radios/SN-4711.dat ] && [ -e radios/SN-4711.fre ] \
  && [ -s "radios/SN-4711-$(tag $second).dat" ] && [ -s "radios/$(tag r3).dat" ] && [ "$(wc -w <<<"$demo")" -eq 1 ] \
  && [ "$(ls radios | wc -l)" -eq 8 ] && [ -s "t.$(tag r1)" ] && [ -s "t.$(tag r4)" ]; then
  pass "read --out-dir: a data file pair and a trace per radio, named by serial number or port"
else
  fail "read --out-dir: exit $status, files: $(ls -s radios t.* 2>&1 | tr "\n" " ")"; sed 's/^/    /' read.err
fi
cmp -s "radios/SN-4711.dat" "radios/SN-4711-$(tag $second).dat" \
  || fail "two radios of the same memory give different data files ($first, $second)"
"$cli" show "$demo" >show.out 2>&1 && grep -qE "^  0 +[0-9.]+ +[0-9.]+ +CALL " show.out \
  && pass "a radio read in a fleet gives a complete data file" || fail "show of a fleet-read file ($demo)"

# --- usage --------------------------------------------------------------------------
while IFS='|' read -r want args; do
  # shellcheck disable=SC2086
  "$cli" $args >usage.out 2>usage.err; status=$?
  [ "$status" -eq "$want" ] || fail "'tolvaro-cli $args' exits $status, expected $want"
done <<'CASES'
2|read --port /dev/null --port /dev/zero x.dat
2|read --port /dev/null --out-dir d x.dat
2|write --port /dev/null --port /dev/null config.dat
2|info --port /dev/null --port /dev/zero
1|write --ports-from no-such-file config.dat
CASES

finish
