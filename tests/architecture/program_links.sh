#!/usr/bin/env bash
# Fails when a program without a window links more of Qt than it may: the
# command line uses Qt Core and SerialPort, and Qt Gui for its print command,
# never Widgets or PrintSupport; the simulated radio links no GUI module, and
# no YAML library (only the programs that read and write text configurations do).
#   program_links.sh <bin folder>
set -uo pipefail
bin=${1:?usage: program_links.sh <bin folder>}
faults=0
check() {  # program, pattern of the Qt modules it must not link
  local libraries found
  libraries=$(ldd "$bin/$1") || { echo "ldd failed on $1"; exit 1; }
  found=$(grep -oE "libQt6($2)[^ ]*" <<<"$libraries")
  if [ -n "$found" ]; then
    echo "$1 links Qt modules it must not: $(tr '\n' ' ' <<<"$found")"
    faults=$((faults + 1))
  fi
}
check tolvaro-cli 'Widgets|PrintSupport|OpenGL|Xcb'
check radio-sim 'Gui|Widgets|PrintSupport|OpenGL|Xcb'
if grep -q 'libyaml-cpp' <<<"$(ldd "$bin/radio-sim")"; then
  echo "radio-sim links yaml-cpp"
  faults=$((faults + 1))
fi
# The checks above are only worth something when ldd shows Qt at all.
for expected in "tolvaro-cli:libQt6SerialPort" "tolvaro-cli:libQt6Gui" "tolvaro:libQt6Widgets" "tolvaro-cli:libyaml-cpp"; do
  program=${expected%%:*}
  if ! grep -q "${expected#*:}" <<<"$(ldd "$bin/$program")"; then
    echo "$program does not show ${expected#*:} in ldd: the check cannot see Qt modules"
    faults=$((faults + 1))
  fi
done
[ "$faults" -eq 0 ] && echo "tolvaro-cli links no Widgets or PrintSupport; radio-sim no GUI module of Qt and no yaml-cpp"
exit $((faults > 0))
