#!/usr/bin/env bash
# Fails when a program that has no window links a GUI module of Qt: the
# command line and the simulated radio use Qt Core and SerialPort at most.
#   program_links.sh <bin folder>
set -uo pipefail
bin=${1:?usage: program_links.sh <bin folder>}
faults=0
for program in tolvaro-cli radio-sim; do
  libraries=$(ldd "$bin/$program") || { echo "ldd failed on $program"; exit 1; }
  gui=$(grep -oE 'libQt6(Gui|Widgets|PrintSupport|OpenGL|Xcb)[^ ]*' <<<"$libraries")
  if [ -n "$gui" ]; then
    echo "$program links GUI modules: $(tr '\n' ' ' <<<"$gui")"
    faults=$((faults + 1))
  fi
done
# The check above is only worth something when ldd shows Qt at all.
if ! grep -q 'libQt6SerialPort' <<<"$(ldd "$bin/tolvaro-cli")"; then
  echo "tolvaro-cli does not show Qt SerialPort in ldd: the check cannot see Qt modules"
  faults=$((faults + 1))
fi
if ! grep -q 'libQt6Widgets' <<<"$(ldd "$bin/tolvaro")"; then
  echo "tolvaro does not show Qt Widgets in ldd: the check cannot see Qt modules"
  faults=$((faults + 1))
fi
[ "$faults" -eq 0 ] && echo "tolvaro-cli and radio-sim link no GUI module of Qt"
exit $((faults > 0))
