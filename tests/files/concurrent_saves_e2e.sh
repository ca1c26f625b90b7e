#!/usr/bin/env bash
# Saves beside a second program, with tolvaro-cli on real files: a save of a
# pair while a `show` opens it, and two saves of one pair at once, many times
# over. Every run must end with one configuration whole (the old one or a new
# one, never a mix), no file left behind, every `show` that succeeds showing
# a whole configuration, and no save that reports success for nothing saved.
# Usage: concurrent_saves_e2e.sh BIN_FOLDER   (TOLVARO_HOME: the data folder;
# TOLVARO_SAVE_RUNS: how many runs of each, default 30)
source "$(dirname "${BASH_SOURCE[0]}")/../support/radio_e2e.sh"
set -uo pipefail
runs=${TOLVARO_SAVE_RUNS:-30}

cp "${TOLVARO_HOME:?}/Init/ZT-914_3.dat" base.dat && cp "${TOLVARO_HOME}/Init/ZT-914_3.fre" base.fre
# Three configurations: base, base with one more row, base with two more rows.
"$cli" export-csv base.dat rows.csv
cp rows.csv more.csv
sed -n 2p rows.csv | sed 's/^[0-9]*,/150,/' >>rows.csv
sed -n 2p more.csv | sed 's/^[0-9]*,/151,/' >>more.csv
sed -n 2p more.csv | sed 's/^[0-9]*,/152,/' >>more.csv
"$cli" import-csv base.dat rows.csv new.dat >/dev/null 2>&1
"$cli" import-csv base.dat more.csv more.dat >/dev/null 2>&1
"$cli" show base.dat >old.show
"$cli" show new.dat >new.show
"$cli" show more.dat >more.show
cmp -s old.show new.show || cmp -s new.show more.show && fail "the configurations do not differ"

# whole FOLDER: the pair in FOLDER opens as one of the three configurations
# (printed: old, new or more) and nothing else is in the folder.
whole() {
  local shown
  "$cli" show "$1/x.dat" >"$1.show" 2>"$1.err" || { echo broken; return; }
  if cmp -s "$1.show" old.show; then shown=old
  elif cmp -s "$1.show" new.show; then shown=new
  elif cmp -s "$1.show" more.show; then shown=more
  else shown=mixed; fi
  [ -z "$(cd "$1" && ls -A | grep -v -x -e x.dat -e x.fre)" ] || shown="$shown+leftovers"
  echo "$shown"
}

# --- A save beside an open ------------------------------------------------------
good=0
for ((i = 1; i <= runs; i++)); do
  rm -rf run && mkdir run && cp base.dat run/x.dat && cp base.fre run/x.fre
  "$cli" import-csv base.dat rows.csv run/x.dat >save.out 2>save.err & saver=$!
  "$cli" show run/x.dat >open.show 2>open.err & opener=$!
  wait $saver; saved=$?
  wait $opener; opened=$?
  end=$(whole run)
  problem=""
  [ "$saved" = 0 ] || problem="save exit $saved: $(head -c 200 save.err)"
  [ "$end" = new ] || problem="$problem; ends $end"
  if [ "$opened" = 0 ]; then
    cmp -s open.show old.show || cmp -s open.show new.show || problem="$problem; show printed a mix"
  else
    problem="$problem; show exit $opened: $(head -c 200 open.err)"
  fi
  if [ -z "$problem" ]; then good=$((good + 1)); else fail "save beside show, run $i: $problem"; fi
done
echo "save beside show: $good of $runs runs whole"

# --- Two saves at once ----------------------------------------------------------
good=0
for ((i = 1; i <= runs; i++)); do
  rm -rf run && mkdir run && cp base.dat run/x.dat && cp base.fre run/x.fre
  "$cli" import-csv base.dat rows.csv run/x.dat >first.out 2>first.err & first=$!
  "$cli" import-csv base.dat more.csv run/x.dat >second.out 2>second.err & second=$!
  wait $first; one=$?
  wait $second; two=$?
  end=$(whole run)
  problem=""
  [ "$one" = 0 ] && [ "$two" = 0 ] || problem="exits $one and $two: $(head -c 200 first.err) $(head -c 200 second.err)"
  [ "$end" = new ] || [ "$end" = more ] || problem="$problem; ends $end"
  if [ -z "$problem" ]; then good=$((good + 1)); else fail "two saves, run $i: $problem"; fi
done
echo "two saves at once: $good of $runs runs whole"

finish
