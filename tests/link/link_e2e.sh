#!/usr/bin/env bash
# End to end through a pseudo-terminal: radio-sim plays the radio, tolvaro-cli
# reads, writes and queries it. Usage: link_e2e.sh BIN_FOLDER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh" "$1"
backups="$XDG_DATA_HOME/tolvaro/backups"

# --- a radio that stays silent: retries, setting search, failure ------------
# About eight seconds of response timers: it runs beside the sections below.
silent_radio() {
  start_sim silent --silent || return
  expect_exit 1 silent "$cli" read --port "$port" silent.dat && expect_text silent.err "Reading from the radio failed" silent \
    && pass "silent radio: read fails"
  [ ! -e silent.dat ] && [ ! -e silent.fre ] && pass "silent radio: no file written" \
    || fail "silent radio: a failed read left a file behind"
  stop_sims
}
beside silent silent_radio

# --- a clean read, write and info ------------------------------------------
start_sim clean
if expect_exit 0 read "$cli" read --port "$port" clean.dat; then
  [ -s clean.dat ] && [ -s clean.fre ] && pass "read saves the data file and its channel file" \
    || fail "read: files missing"
  "$cli" show clean.dat >show.out 2>&1
  # With no image radio-sim is the demo radio: named channels and signalling entries.
  expect_text show.out "LOW PWR" "show lists the channels read" && expect_text show.out "FIRE" "2-Tone entries" \
    && expect_text show.out "BASE" "5-Tone entries" && pass "show lists the demo radio's channels and signalling"
  # Channels as the grid shows them: Number 1 is "0", VFO is the last row.
  grep -qE '^  0 +401\.00000 +401\.00000 +CALL ' show.out \
    && [ "$(sed -n '/^Channels$/,/channels)$/p' show.out | grep -E '^  ([0-9]+|PA|PB|VFO) ' | tail -n1 | awk '{print $1}')" = VFO ] \
    && pass "show lists channels as the grid does, VFO last" || fail "show: channel rows differ from the grid's"
  # Settings by their captions and displayed values, not record names.
  grep -qE '^  Squelch level +[0-9]+$' show.out && grep -qE '^  First digit delay +[0-9]+ ms$' show.out \
    && ! grep -q 'Option1705' show.out && pass "show names settings as the editors do" \
    || fail "show: settings not in the editors' words"
fi
expect_exit 0 info "$cli" info --port "$port" && expect_text info.out "ZT-914" info \
  && expect_text info.out "ZT9140000012345" info && grep -qE '^5Tone: +yes' info.out \
  && pass "info prints the demo radio's identity and features"
"$cli" encode clean.dat clean.bin || fail "encode"
expect_exit 0 write "$cli" write --port "$port" clean.dat && pass "write"
stop_sims
# The radio holds exactly the encoded image from 0x0100 on.
cmp -s <(tail -c +257 clean.bin) <(tail -c +257 clean.saved) && pass "radio memory equals the encoded image" \
  || fail "radio memory differs from the encoded image"

# --- decoded texts keep their bytes ------------------------------------------
# Names ending in spaces and a message with spaces before its 0x00: the data
# file holds them as the image does, and encoding gives back the image bytes.
cp clean.bin texts.bin
patch_image() { printf "$2" | dd of=texts.bin bs=1 seek="$1" conv=notrunc status=none; }
patch_image 3352 'FIVE   '               # 5-Tone entry 1 name
patch_image 2824 'TWO TO '               # 2-Tone entry 1 name
patch_image 992 'Hi  \000\000\000'       # power-on message
patch_image 3330 '\005\007\022\064\136'  # 5-Tone entry 1 code 12345
"$cli" decode --band 49 texts.bin texts.dat && "$cli" encode texts.dat texts2.bin || fail "decode/encode of texts.bin"
field() { dd if="$1" bs=1 skip="$2" count="$3" status=none | od -An -tx1; }
same=1
for f in "3352 7" "2824 7" "992 7" "3330 5"; do
  # shellcheck disable=SC2086
  [ "$(field texts.bin $f)" = "$(field texts2.bin $f)" ] || { same=0; fail "field at ${f% *} changed on decode -> encode"; }
done
grep -qaF 'FIVE   ' texts.dat && grep -qaF 'TWO TO ' texts.dat && [ "$same" -eq 1 ] \
  && pass "decode -> data file keeps trailing spaces; decode -> encode gives back the image bytes"

# --- one-shot faults are absorbed by the retries ----------------------------
for fault in "--drop-reply 100" "--bad-checksum 50"; do
  name="fault${fault// /}"
  start_sim "$name" $fault
  if expect_exit 0 "$name" "$cli" read --port "$port" "$name.dat"; then
    cmp -s clean.dat "$name.dat" && cmp -s clean.fre "$name.fre" && pass "read with $fault gives the same data" \
      || fail "read with $fault gives different data"
  fi
  stop_sims
done
start_sim resend --resend-request 10
expect_exit 0 resend "$cli" write --port "$port" clean.dat
stop_sims
cmp -s <(tail -c +257 clean.bin) <(tail -c +257 resend.saved) && pass "write with a resend request" \
  || fail "write with a resend request: radio memory differs"


# --- the radio disappears in the middle of a read ---------------------------
# The hang-up ends the exchange at once with "port lost"; the CPU stays idle
# (user + system time of the whole run well under a second).
start_sim vanish --baud 9600
/usr/bin/time -f "%U %S" -o vanish.cpu "$cli" read --port "$port" vanish.dat >vanish.out 2>vanish.err &
cli_pid=$!
sleep 1
kill_sims
wait "$cli_pid"; status=$?
cpu="$(awk '{ print $1 + $2 }' vanish.cpu)"
echo "    radio killed mid-read: CPU time of tolvaro-cli ${cpu} s (user + system)"
[ "$status" -eq 1 ] && [ ! -e vanish.dat ] && expect_text vanish.err "connection to the radio was lost" vanish \
  && awk -v c="$cpu" 'BEGIN { exit !(c < 0.5) }' && pass "radio killed mid-read: port lost, exit 1, no file, CPU idle" \
  || fail "radio killed mid-read: exit $status, CPU $cpu s"

# --- the radio's end of the terminal goes away at every step ------------------
# radio-sim --vanish-after K closes the terminal once K replies are out. Read:
# 1 wake-up, 2 identity, 3 password block, 4..1026 blocks, 1027 END. Write:
# the same up to 3, 4..1011 block acknowledgements, 1012 END. Each exchange
# ends at once with "port lost" (no search, no retries), writes no file and
# leaves the CPU idle.
for run in "read 0" "read 1" "read 2" "read 3" "read 500" "read 1026" \
           "write 0" "write 1" "write 2" "write 3" "write 500" "write 1011"; do
  set -- $run
  name="gone-$1-$2"
  start_sim "$name" --vanish-after "$2" || continue
  file="$name.dat"
  [ "$1" = write ] && file=clean.dat
  /usr/bin/time -f "%e %U %S" -o "$name.time" "$cli" "$1" --port "$port" "$file" >"$name.out" 2>"$name.err"
  status=$?
  stop_sims
  read -r wall user sys < <(tail -n1 "$name.time")
  if [ "$1" = read ]; then
    { [ -e "$name.dat" ] || [ -e "$name.fre" ]; } && fail "$name: a file was written"
  fi
  [ "$status" -eq 1 ] && expect_text "$name.err" "connection to the radio was lost" "$name" \
    && awk -v w="$wall" -v c="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" 'BEGIN { exit !(w < 3 && c < 0.5) }' \
    && pass "$1: the terminal gone after $2 replies ends the exchange (${wall} s, CPU ${user}+${sys} s)" \
    || fail "$name: exit $status after ${wall} s, CPU ${user}+${sys} s"
done

# --- Ctrl+C and SIGTERM cancel an exchange -------------------------------------
# Each signal comes a second into the exchange: they run beside the sections below.
cancel_by_signals() {
  start_sim sigint --baud 9600 || return
  signal_midway INT sigint "$cli" read --port "$port" sigint.dat
  [ "$status" -eq 1 ] && [ ! -e sigint.dat ] && [ ! -e sigint.fre ] && expect_text sigint.err "cancelled" sigint \
    && pass "Ctrl+C cancels a read: exit 1, 'cancelled', no file"
  stop_sims
  start_sim sigterm --baud 9600 || return
  signal_midway TERM sigterm "$cli" write --port "$port" clean.dat
  [ "$status" -eq 1 ] && expect_text sigterm.err "cancelled" sigterm && expect_text sigterm.err "partial write" sigterm \
    && pass "SIGTERM cancels a write and warns of a partial write"
  stop_sims
}
beside signals cancel_by_signals

# --- a serial trace --------------------------------------------------------------
start_sim trace --drop-reply 2
expect_exit 0 trace "$cli" info --port "$port" --trace info.trace && expect_text info.trace "TX  50 52 4F 47 52 41 4D" trace \
  && expect_text info.trace "response timer expired" trace && expect_text info.trace "RX  02 49 5A 54" trace \
  && pass "--trace writes the chunks, the timer expiry and the timings"
stop_sims

# --- identity checks ---------------------------------------------------------
start_sim killed --state 1
expect_exit 1 killed "$cli" write --port "$port" clean.dat && expect_text killed.err "Radio is killed" killed \
  && pass "a killed radio refuses the write"
stop_sims
start_sim band --band 50
expect_exit 1 band "$cli" write --port "$port" clean.dat && expect_text band.err "Frequencys is wrong!" band \
  && pass "a band mismatch refuses the write"
stop_sims
# Data of band 3 may go to a radio of band 7.
"$cli" decode --band 3 clean.bin band3.dat || fail "decode --band 3"
start_sim band7 --band 7
expect_exit 0 band7 "$cli" write --port "$port" band3.dat && pass "band 3 data is written to a band 7 radio"
stop_sims

# --- password ------------------------------------------------------------------
start_sim password --password 12ab
expect_exit 1 nopw "$cli" read --port "$port" nopw.dat && expect_text nopw.err "--password" nopw \
  && pass "a protected radio without --password fails with a hint"
[ ! -e nopw.dat ] && [ ! -e nopw.fre ] && pass "a refused password writes no file" \
  || fail "a refused password left a file behind"
expect_exit 0 pw "$cli" read --port "$port" --password 12ab pw.dat && pass "the right password reads"
stop_sims
# The radio holds a password as record bytes: "é" typed on the command line
# is its one byte 0xE9, as the password dialog stores it.
start_sim highpw --password "$(printf 'x\351')"
expect_exit 0 highpw "$cli" read --port "$port" --password "xé" highpw.dat \
  && pass "a password with é matches the radio's byte 0xE9"
expect_exit 2 nonrecordpw "$cli" read --port "$port" --password "xΩ" nonrecordpw.dat \
  && expect_text nonrecordpw.err "cannot hold" nonrecordpw && pass "a password character no record byte stands for is refused"
stop_sims
start_sim nopassword
expect_exit 1 extrapw "$cli" read --port "$port" --password 12ab extrapw.dat \
  && expect_text extrapw.err "has no programming password" extrapw && expect_text extrapw.err "without --password" extrapw \
  && pass "a password given to a radio without one: the message says so"
stop_sims

# --- factory test mode: the test block travels as the .ted file ---------------
head -c 16384 /dev/zero | tr '\0' '\377' >ted.img
printf '\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xf0\x0f' | dd of=ted.img conv=notrunc status=none
start_sim ted --image ted.img
expect_exit 0 ted "$cli" read --port "$port" --test-mode ted.dat
stop_sims
cmp -s ted.ted <(head -c 16 ted.img) && pass "test-mode read saves the factory block as .ted" \
  || fail "test-mode read: .ted differs from the radio's block"

# A factory write sends the .ted bytes when told to overwrite the radio's
# adjustment values, keeping the radio's own bytes 0, 1, 14, 15.
printf '\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf' >ted.ted
start_sim tedw --image ted.img
expect_exit 0 tedw "$cli" write --port "$port" --test-mode --overwrite-calibration ted.dat
stop_sims
printf '\x11\x22\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xf0\x0f' >ted.want
cmp -s ted.want <(head -c 16 tedw.saved) && expect_text tedw.err "values were overwritten with: A2 A3" tedw \
  && pass "test-mode write --overwrite-calibration stores the .ted bytes in the factory block" \
  || { fail "test-mode write: factory block differs"; od -An -tx1 -N16 tedw.saved; }

# With no ".ted" beside the data file the live adjustment values are zero: a
# factory write keeps the radio's calibration and says so, unless told to
# overwrite it.
cp ted.img cal.img
printf '\xa0\xa1\x12\x34\x56\x78\x9a\xbc\xde\xf0\x11\x22\x33\x44\xae\xaf' | dd of=cal.img conv=notrunc status=none
start_sim calkeep --image cal.img
expect_exit 0 calkeep "$cli" write --port "$port" --test-mode clean.dat
stop_sims
cmp -s <(head -c 16 cal.img) <(head -c 16 calkeep.saved) \
  && expect_text calkeep.err "values were kept: 12 34 56 78 9A BC DE F0 11 22 33 44" calkeep \
  && pass "test-mode write keeps the radio's calibration and says so" \
  || { fail "test-mode write: the radio's calibration changed"; od -An -tx1 -N16 calkeep.saved; }
start_sim calover --image cal.img
expect_exit 0 calover "$cli" write --port "$port" --test-mode --overwrite-calibration clean.dat
stop_sims
printf '\xa0\xa1\0\0\0\0\0\0\0\0\0\0\0\0\xae\xaf' >cal.want
cmp -s cal.want <(head -c 16 calover.saved) && expect_text calover.err "values were overwritten with: 00 00" calover \
  && pass "test-mode write --overwrite-calibration writes the live values" \
  || { fail "test-mode write --overwrite-calibration: factory block differs"; od -An -tx1 -N16 calover.saved; }
expect_exit 2 calusage "$cli" write --port "$port" --overwrite-calibration clean.dat \
  && pass "--overwrite-calibration without --test-mode is a usage error"

# --- encoding that fails sends nothing ---------------------------------------------
cp clean.dat broken.dat; cp clean.fre broken.fre
printf 'ZZZZZZZZZ' | dd of=broken.fre bs=1 seek=6 conv=notrunc status=none
start_sim broken --image ted.img
# The check names the value first; forced past it, the encoder still refuses.
expect_exit 1 broken "$cli" write --port "$port" broken.dat \
  && expect_text broken.err 'error: Channels CH 0 RX frequency: The stored text "ZZZZZZZZZ" is not a frequency.' broken
expect_exit 1 broken-forced "$cli" write --port "$port" --force broken.dat \
  && expect_text broken-forced.err "SetCommDataByFrequencyError" broken-forced
stop_sims
cmp -s ted.img broken.saved && pass "failed encoding: nothing reaches the radio" \
  || fail "failed encoding: the radio memory changed"

# --- paced line: one info read at 9600 baud -------------------------------------
start_sim paced --baud 9600 --turnaround 5
expect_exit 0 paced "$cli" info --port "$port" && pass "info over a paced 9600-baud line"
stop_sims

# --- backups and verify after write ------------------------------------------------
rm -rf "$backups"
start_sim safety --corrupt-write 3
if expect_exit 0 safety-read "$cli" read --port "$port" safety.dat; then
  ls "$backups"/*_ZT-914_*_SN*_read.img >/dev/null 2>&1 && ls "$backups"/*_read.dat "$backups"/*_read.fre >/dev/null 2>&1 \
    && expect_text safety-read.err "Backup: $backups/" safety-read && pass "read leaves a backup named by its radio"
fi
# The third block written (0x0120) is stored changed but acknowledged.
expect_exit 1 verify "$cli" write --verify --port "$port" safety.dat \
  && expect_text verify.err "Differing blocks: 0x0120 (1 / 1008)" verify \
  && ls "$backups"/*_write.img >/dev/null 2>&1 && pass "write --verify names the block the radio changed"
expect_exit 0 verify-again "$cli" write --verify --no-backup --port "$port" safety.dat \
  && [ "$(ls "$backups"/*_write.img | wc -l)" -eq 1 ] && pass "written again it verifies; --no-backup makes none"
stop_sims
# A write that never reaches a radio leaves no backup.
start_sim silentw --silent
expect_exit 1 silentw "$cli" write --port "$port" safety.dat
stop_sims
[ "$(ls "$backups"/*_write.img | wc -l)" -eq 1 ] && pass "a write to a silent radio leaves no backup" \
  || fail "a write to a silent radio left a backup"
# A backup folder that cannot be made is a warning; the read goes on.
start_sim nobackup
XDG_DATA_HOME="$work/clean.dat" expect_exit 0 nobackup "$cli" read --port "$port" nobackup.dat \
  && expect_text nobackup.err "warning: The backup could not be written" nobackup && [ -s nobackup.dat ] \
  && pass "a backup that cannot be written only warns"
stop_sims

# --- CSV export and import ---------------------------------------------------------
if expect_exit 0 export "$cli" export-csv clean.dat clean.csv; then
  head -n1 clean.csv | grep -q '^Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq' \
    && pass "export-csv writes the common header"
  sed 's/^7,LOW PWR,404.500000,/7,LOW PWR,404.750000,/' clean.csv >edited.csv
  printf '50,BAD,530.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n' >>edited.csv
  expect_exit 1 import "$cli" import-csv clean.dat edited.csv edited.dat \
    && expect_text import.err "edited.csv: line $(wc -l <edited.csv): receive 530 MHz is outside the band" import \
    && "$cli" export-csv edited.dat edited-back.csv \
    && grep -q '^7,LOW PWR,404.750000,' edited-back.csv && ! grep -q '^50,BAD' edited-back.csv \
    && pass "import-csv stores the valid rows and lists the refused one"
fi

# --- usage errors -------------------------------------------------------------------
for args in "" "frobnicate" "read out.dat" "read --port" "decode x.bin y.dat" "show"; do
  # shellcheck disable=SC2086
  "$cli" $args >/dev/null 2>&1; status=$?
  [ "$status" -eq 2 ] || fail "'tolvaro-cli $args' exits $status, expected 2"
done
"$cli" read --help >help.out 2>&1 && expect_text help.out "usage: tolvaro-cli read" help && pass "usage errors and --help"

finish
