#!/usr/bin/env bash
# Language keys are looked up by name only. Fails when
#  - code under src/ passes a bare number to Text/Option/Msg or turns a number
#    into a key (static_cast<TextKey>(2403), TextKey{2403}): the number belongs
#    in a key header under a name;
#  - a name in a key header is not a key of its section in every language file
#    (a mistyped number would show an empty caption). Names whose line says
#    "not in the shipped files" and Blank (0) are exempt.
# The key headers are "text/language_keys.h" (the enums) and the captions of
# one area, "text/*_captions.h" (`inline constexpr TextKey kName{2403};`).
#   check_language_keys.sh <src folder> <language folder>
set -u
src=${1:?usage: check_language_keys.sh <src folder> <language folder>}
languages=${2:?usage: check_language_keys.sh <src folder> <language folder>}
keys_header="$src/text/language_keys.h"
[ -f "$keys_header" ] || { echo "no $keys_header"; exit 2; }
key_headers=("$keys_header" "$src"/text/*_captions.h)

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

# 1. No number where a key is expected.
key_type='(TextKey|OptionKey|MsgKey)'
while IFS= read -r hit; do
  fault "$hit: a bare language key; name it in text/language_keys.h"
done < <(grep -rnE --include='*.h' --include='*.cpp' \
           -e "\.(Text|Option|Msg)\([[:space:]]*(0x)?[0-9]+[[:space:]]*\)" \
           -e "static_cast<$key_type>\([[:space:]]*(0x)?[0-9]" \
           -e "\b$key_type[[:space:]]*[({][[:space:]]*(0x)?[0-9]" \
           -e "\b$key_type[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({=][[:space:]]*(0x)?[0-9]" \
           "$src" | grep -vE "^$src/text/(language_keys|[a-z_]+_captions)\.h:")

# 2. Every name is a key of its section in every language file.
# (The loops below run once per name: they use shell builtins only, no
# command substitutions, so the check stays fast on a busy machine.)
declare -A section_of=([TextKey]=OTHER [OptionKey]=OPTION [MsgKey]=MSG)
# Prints the keys of one section of an INI file, one a line.
section_keys() {
  awk -v want="[$2]" '
    { sub(/\r$/, "") }
    /^\[/ { inside = ($0 == want); next }
    inside && /^[^;=][^=]*=/ { key = $0; sub(/=.*/, "", key); print key }' "$1"
}

files=("$languages"/*.ini)
[ -e "${files[0]}" ] || { echo "no language files in $languages"; exit 2; }
declare -A present
for file in "${files[@]}"; do
  for section in OTHER OPTION MSG; do
    while IFS= read -r key; do present["${file##*/} $section $key"]=1; done < <(section_keys "$file" "$section")
  done
done

names=0
for header in "${key_headers[@]}"; do
enum=""
while IFS= read -r line; do
  if [[ "$line" =~ ^enum\ class\ ([A-Za-z]+)\ : ]]; then
    enum=${BASH_REMATCH[1]}
    continue
  fi
  if [[ "$line" =~ ^inline\ constexpr\ (TextKey|OptionKey|MsgKey)\ k([A-Za-z0-9_]+)\{(0x[0-9A-Fa-f]+|[0-9]+)\} ]]; then
    enum=${BASH_REMATCH[1]}
    name=${BASH_REMATCH[2]}
    value=${BASH_REMATCH[3]}
  elif [[ "$line" == "inline constexpr "* ]]; then
    fault "${header##*/}: not a key of the form \`inline constexpr TextKey kName{2403};\`: $line"
    continue
  elif [[ "$line" =~ ^[[:space:]]+([A-Za-z0-9_]+)\ =\ (0x[0-9A-Fa-f]+|[0-9]+), ]]; then
    name=${BASH_REMATCH[1]}
    value=${BASH_REMATCH[2]}
  else
    continue
  fi
  names=$((names + 1))
  [ "$name" = Blank ] && continue
  [[ "$line" == *"not in the shipped files"* ]] && continue
  section=${section_of[$enum]-}
  [ -n "$section" ] || { fault "${header##*/}: $enum::$name is in an enum of no section"; continue; }
  if [ "$enum" = MsgKey ]; then printf -v key '%04X' "$value"; else key=$value; fi
  for file in "${files[@]}"; do
    [ -n "${present["${file##*/} $section $key"]+set}" ] ||
      fault "$enum::$name ($key) in ${header##*/} is not a key of [$section] in ${file##*/}"
  done
done < "$header"
done
[ "$names" -gt 0 ] || fault "$keys_header: no key names found"

if [ "$faults" -gt 0 ]; then
  echo "$faults language key fault(s)"
  exit 1
fi
echo "language keys: $names names in ${#key_headers[@]} key headers, every one in ${#files[@]} language files; no bare numbers in src/"
