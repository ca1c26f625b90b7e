#!/usr/bin/env bash
# tolvaro-cli with files from elsewhere: numbers with "." in a comma-decimal
# locale (import, export, show), reasons that carry no control characters,
# files that cannot be opened named with the reason, rows that make new
# channels unless the other settings are kept, and every reader refusing a
# 100 GB sparse file at once with a message (exit 1).
# Usage: csv_files_e2e.sh BIN_FOLDER
set -uo pipefail
bin="$(cd "$1" && pwd)"
cli="$bin/tolvaro-cli"
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_checks.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# An empty UHF configuration: an erased image decoded for band 49.
head -c 16384 /dev/zero | tr '\0' '\377' >erased.bin
"$cli" decode --band 49 erased.bin base.dat 2>decode.err || fail "decode of an erased image"

# --- numbers with "." whatever the locale ------------------------------------
# The comma-decimal locale is made in the test folder when the system lacks it.
locale_ok() { [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = "," ]; }
if ! locale_ok; then
  mkdir -p locales
  localedef -i de_DE -f UTF-8 locales/de_DE.UTF-8 >/dev/null 2>&1 && export LOCPATH="$work/locales"
fi
printf 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Power\r\n' >in.csv
printf '0,GMRS1,462.562500,,0.000000,,88.5,5.0W\r\n' >>in.csv
printf '1,RPT,462.575000,+,5.000000,TSQL,141.3,2.0W\r\n' >>in.csv
if locale_ok; then
  if LC_ALL=de_DE.UTF-8 expect_exit 0 import_de "$cli" import-csv base.dat in.csv de.dat \
    && LC_ALL=de_DE.UTF-8 expect_exit 0 export_de "$cli" export-csv de.dat de.csv; then
    grep -q '^1,RPT,462.575000,+,5.000000,TSQL,141.3,141.3,' de.csv && ! grep -q '462,5' de.csv \
      && pass "under de_DE.UTF-8 import reads and export writes \".\" numbers" \
      || { fail "export under de_DE.UTF-8"; sed 's/^/    /' de.csv; }
    LC_ALL=de_DE.UTF-8 "$cli" show de.dat >show_de.out 2>&1
    grep -q '462.57500' show_de.out && ! grep -q '462,57500' show_de.out \
      && pass "under de_DE.UTF-8 show prints \".\" numbers" || { fail "show under de_DE.UTF-8"; sed 's/^/    /' show_de.out; }
  fi
else
  echo "SKIP: the locale de_DE.UTF-8 is missing and localedef could not make it (no locale sources?)"
fi

# --- reasons on the terminal carry no control characters ---------------------
printf 'Location,Name,Frequency\n0,"\033[2J",446.0\n1,OK,446.0125\n' >esc.csv
if expect_exit 1 esc "$cli" import-csv base.dat esc.csv esc.dat; then
  ! grep -q $'\033' esc.err && expect_text esc.err '\x1B[2J' esc \
    && pass "a name holding ESC [2J is refused with the byte escaped"
fi

# --- a file that cannot be opened is named, with the reason -----------------
head -c 120 base.dat >short.dat
expect_exit 1 short_dat "$cli" show short.dat \
  && expect_text short_dat.err "tolvaro-cli: short.dat: not a data file (8586 bytes expected, 120 found)" short_dat \
  && pass "a short data file is named with its size"
if "$cli" import-csv base.dat in.csv two.dat 2>/dev/null; then
  head -c 150 two.fre >cut.fre && cp two.dat cut.dat
  expect_exit 1 cut_fre "$cli" export-csv cut.dat cut.csv \
    && expect_text cut_fre.err "tolvaro-cli: cut.fre: not a channel file (150 bytes, not a multiple of 108)" cut_fre \
    && pass "a channel file cut inside a record is named with its size"
else
  fail "import-csv of in.csv into two.dat"
fi

# --- a row makes a new channel; --keep-other-settings keeps the rest --------
# The demo radio's memory has channels with signalling and squelch modes a
# CSV has no column for.
"$bin/radio-sim" --save demo.bin --idle-timeout 1 >sim.out 2>&1
if "$cli" decode --band 49 demo.bin demo.dat 2>/dev/null && "$cli" export-csv demo.dat demo.csv 2>/dev/null; then
  expect_exit 0 kept "$cli" import-csv --keep-other-settings demo.dat demo.csv kept.dat \
    && expect_exit 0 kept_diff "$cli" diff demo.dat kept.dat \
    && pass "its own export imported with --keep-other-settings changes nothing"
  expect_exit 0 fresh "$cli" import-csv demo.dat demo.csv fresh.dat
  "$cli" diff demo.dat fresh.dat >fresh_diff.out 2>&1; status=$?
  if [ "$status" -eq 1 ] && grep -qi "signalling" fresh_diff.out && ! grep -q "RX frequency" fresh_diff.out; then
    pass "without it the channels keep their listed fields and lose the rest"
  else
    fail "import-csv without --keep-other-settings: diff exit $status"; sed 's/^/    /' fresh_diff.out
  fi
else
  fail "the demo radio's memory as a data file"
fi

# --- a 100 GB sparse file is refused at once by every reader -----------------
# Each command must end within a few seconds with exit 1 and a message.
truncate -s 100G huge.bin huge.csv huge.dat
# A data file with channels whose channel file is huge.
"$cli" import-csv base.dat in.csv bigfre.dat >/dev/null 2>&1 || fail "import-csv of in.csv"
truncate -s 100G bigfre.fre
refuses() {  # NAME WORDS COMMAND...: exit 1 within 5 s, WORDS on stderr
  local name="$1" words="$2"; shift 2
  local start end
  start=$(date +%s%N)
  expect_exit 1 "$name" timeout 60 "$@" || return 1
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  [ "$ms" -lt 5000 ] || { fail "$name took $ms ms"; return 1; }
  [ -s "$name.err" ] || { fail "$name: no message"; return 1; }
  [ -z "$words" ] || expect_text "$name.err" "$words" "$name" || return 1
  pass "$name: refused in $ms ms"
}
refuses image "is too large: 107374182400 bytes" "$cli" decode --band 49 huge.bin x.dat
refuses csv "is too large: 107374182400 bytes" "$cli" import-csv base.dat huge.csv x.dat
refuses data "" "$cli" show huge.dat
refuses channels "" "$cli" export-csv bigfre.dat x.csv
refuses radio_sim_image "" "$bin/radio-sim" --image huge.bin
printf '%s\n' /dev/null >ports.txt && truncate -s 100G ports.txt
refuses port_list "port list" "$cli" write --ports-from ports.txt base.dat

finish
