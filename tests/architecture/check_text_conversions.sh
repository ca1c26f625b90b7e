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

faults=0
while IFS= read -r file; do
  [ "$file" = "$home" ] && continue
  while IFS= read -r hit; do
    echo "$file:$hit: use the named conversions of $home"
    faults=$((faults + 1))
  done < <(grep -nE "$bare" "$file" | grep -vE '^[0-9]+:[[:space:]]*//' | cut -d: -f1)
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ "$faults" -gt 0 ]; then
  echo "$faults bare text conversion(s)"
  exit 1
fi
echo "text conversions: every file uses the named ones"
