#!/usr/bin/env bash
# tolvaro-cli print end to end: the report of a factory data file to PDF, read
# back with pdftotext (poppler-utils) for its pages and key texts in English
# and Chinese, and the command's usage errors and failures.
# Usage: print_e2e.sh BIN_FOLDER   (TOLVARO_HOME: the data folder)
set -uo pipefail
bin="$(cd "$1" && pwd)"
cli="$bin/tolvaro-cli"
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_checks.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

for tool in pdftotext pdfinfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs poppler-utils)"; exit 1; }
done
cp "${TOLVARO_HOME:?}/Init/ZT-914_3.dat" "${TOLVARO_HOME}/Init/ZT-914_3.fre" .  # 17 channels

pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
# expect_footer PDF PAGE: the page ends with its number, "- N -" (pdftotext may drop the blanks).
expect_footer() {
  pdftotext -f "$2" -l "$2" "$1" - | grep -qE -- "^- ?$2 ?-\$" || fail "$1 page $2 lacks its footer \"- $2 -\""
}
# expect_texts PDF FIRST LAST TEXT...: every TEXT is on pages FIRST..LAST.
expect_texts() {
  local pdf=$1 first=$2 last=$3 text; shift 3
  text=$(pdftotext -f "$first" -l "$last" "$pdf" -)
  for wanted in "$@"; do
    grep -qF -- "$wanted" <<<"$text" || fail "$pdf pages $first-$last lack \"$wanted\""
  done
}

# Every section, English: 4 channel pages (17 channels) and one page for each other section.
if "$cli" print ZT-914_3.dat all.pdf 2>err.txt; then
  [ "$(pages all.pdf)" = 11 ] && pass "all sections: 11 pages" || fail "all sections: $(pages all.pdf) pages, not 11"
  expect_texts all.pdf 1 1 "Tolvaro Radio Programming Information" "Model Type" "KELVO VZ-31 (VHF)" \
    "ZT-914_3.dat" "Channel information" "Channel 0" "CH-01" "138.22500 MHz" "Offset"
  expect_texts all.pdf 4 4 "Channel 15" "Channel VFO"
  expect_texts all.pdf 5 5 "Options" "Display mode"
  expect_texts all.pdf 6 6 "DTMF" "M16"
  expect_texts all.pdf 7 7 "2 Tone" "Settings" "Sequence type" "Decode table"
  expect_texts all.pdf 8 8 "5 Tone" "Information code"
  expect_texts all.pdf 9 9 "Communication Book" "Call ID" "127"
  expect_texts all.pdf 10 10 "Embedded Message"
  expect_texts all.pdf 11 11 "Emergency alert" "Lone worker"
  for page in 1 4 5 11; do expect_footer all.pdf "$page"; done
else
  fail "print of every section failed: $(cat err.txt)"
fi

# The sections keep their order whatever the order given.
if "$cli" print --sections alert,options ZT-914_3.dat two.pdf 2>err.txt; then
  [ "$(pages two.pdf)" = 2 ] || fail "alert,options: $(pages two.pdf) pages, not 2"
  expect_texts two.pdf 1 1 "Options"
  expect_texts two.pdf 2 2 "Emergency alert"
  expect_footer two.pdf 1
  expect_footer two.pdf 2
  pass "alert,options prints options first"
else
  fail "print --sections alert,options failed: $(cat err.txt)"
fi

# Chinese: the texts of the Chinese language file, in a font that has them.
if "$cli" print --language zh --sections channels,book ZT-914_3.dat zh.pdf 2>err.txt; then
  [ "$(pages zh.pdf)" = 5 ] || fail "Chinese channels and book: $(pages zh.pdf) pages, not 5"
  expect_texts zh.pdf 1 1 "Tolvaro 对讲机编程信息" "机型类型" "文件名" "信道信息" "信道 0" "接收频率"
  expect_texts zh.pdf 5 5 "通信簿" "序号"
  pass "Chinese report"
else
  fail "Chinese print failed: $(cat err.txt)"
fi

# Usage errors: exit 2, no file.
for args in "--sections channels,scan" "--sections ," "--language fr" "--bogus"; do
  # shellcheck disable=SC2086
  "$cli" print $args ZT-914_3.dat bad.pdf >/dev/null 2>&1
  status=$?
  [ "$status" = 2 ] || fail "print $args: exit $status, not 2"
  [ -e bad.pdf ] && fail "print $args left bad.pdf"
done
"$cli" print ZT-914_3.dat >/dev/null 2>&1; [ $? = 2 ] || fail "print with one file: not a usage error"
pass "usage errors exit 2"

# Failures: exit 1 with the reason; nothing half written.
"$cli" print missing.dat out.pdf >/dev/null 2>err.txt
[ $? = 1 ] || fail "missing data file: not exit 1"
[ -e out.pdf ] && fail "missing data file left out.pdf"
"$cli" print ZT-914_3.dat no-such-folder/out.pdf >/dev/null 2>err.txt
status=$?
[ "$status" = 1 ] || fail "unwritable PDF: exit $status, not 1"
grep -q 'Cannot write "no-such-folder/out.pdf": No such file or directory' err.txt ||
  fail "unwritable PDF: no reason given: $(cat err.txt)"
mkdir taken.pdf
"$cli" print ZT-914_3.dat taken.pdf >/dev/null 2>err.txt
[ $? = 1 ] || fail "a folder in place of the PDF: not exit 1"
[ -d taken.pdf ] || fail "a folder in place of the PDF was replaced"
[ "$(ls | grep -c -v -E '^(ZT-914_3\.(dat|fre)|all\.pdf|two\.pdf|zh\.pdf|taken\.pdf|err\.txt)$')" = 0 ] ||
  fail "temporary files left behind: $(ls)"
pass "failures exit 1 with their reason"

finish
