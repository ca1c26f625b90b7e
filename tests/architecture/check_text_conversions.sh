#!/usr/bin/env bash
# Fails when a source file under src/ turns texts into QStrings or back with
# Qt's own conversions instead of the named ones of text/qstring_text_qt.h
# (record bytes, language texts, paths, ASCII names), so that no view passes
# a record's bytes through a UTF-8 conversion, or the reverse, by accident.
#   check_text_conversions.sh <src folder>
set -u
src=${1:?usage: check_text_conversions.sh <src folder>}
cd "$src" || exit 2

home=text/qstring_text_qt.h
bare='(to|from)(StdString|Latin1|Utf8|Local8Bit)\b|(en|de)codeName\b|QLatin1String(View)?\b|q(Utf8)?Printable\b'

# One grep over every file (a process per file is slow on a busy machine);
# lines that are comments do not count.
faults=0
while IFS=: read -r file line _; do
  [ "$file" = "$home" ] && continue
  echo "$file:$line: use the named conversions of $home"
  faults=$((faults + 1))
done < <(grep -rnE --include='*.h' --include='*.cpp' "$bare" . | sed 's#^\./##' |
           grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' | sort -t: -k1,1 -k2,2n)

if [ "$faults" -gt 0 ]; then
  echo "$faults bare text conversion(s)"
  exit 1
fi
echo "text conversions: every file uses the named ones"
