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
