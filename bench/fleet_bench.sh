#!/usr/bin/env bash
# Fleet benchmark: one tolvaro-cli writes one configuration to N radios at
# once, each a radio-sim paced at 9600 baud on its own pseudo-terminal.
# Prints per N: the wall time of the whole run and of the slowest radio that
# succeeded, that time against one radio alone, and tolvaro-cli's CPU time
# (user + system) per radio as a share of the wall time. A last run puts one
# silent radio among 8: the others must finish as fast as without it. After
# every run each radio's memory is checked against the encoded image, so a
# run that skipped blocks fails instead of looking fast.
# Usage: bench/fleet_bench.sh [BIN_FOLDER] [N ...]   (defaults: build/bin, 1 4 8 16)
# KEEP=1 keeps the work folder (radio memories, stamped output) for a look.
set -uo pipefail
bin="$(cd "${1:-build/bin}" && pwd)"
shift || true
counts=("$@")
[ "${#counts[@]}" -gt 0 ] || counts=(1 4 8 16)
cli="$bin/tolvaro-cli"
sim="$bin/radio-sim"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/e2e_checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/radio_sim.sh"
# The radios keep radio-sim's own turnaround: the figures are of a real pace.
sim_options=(--idle-timeout 300)
work="$(mktemp -d)"
trap 'stop_sims; [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
cd "$work" || exit 1
# Backups of reads and writes go into this run's own folder.
export XDG_DATA_HOME="$work/data"

# The configuration: the demo radio read at full speed, and its image.
start_sim source
"$cli" read --port "$port" config.dat 2>/dev/null && "$cli" encode config.dat image.bin \
  || { echo "cannot make the configuration"; exit 1; }
stop_sims
head -c 16384 /dev/zero | tr '\0' '\377' >blank.img

one_radio=""
# run LABEL N SILENT: writes to N radios, radio SILENT (0: none) never answers.
run() {
  local label="$1" n="$2" silent="$3" i
  rm -f ./*.saved ./*.port fleet.ports
  for i in $(seq "$n"); do
    if [ "$i" -eq "$silent" ]; then start_sim "r$i" --baud 9600 --image blank.img --silent
    else start_sim "r$i" --baud 9600 --image blank.img; fi
    cat "r$i.port" >>fleet.ports
  done
  local start=$EPOCHREALTIME
  # Each stderr line stamped as it arrives: "PORT: written" is when that radio
  # finished. A port list makes even one radio a fleet, with the same lines.
  /usr/bin/time -f "%e %U %S" -o time.txt "$cli" write --ports-from fleet.ports config.dat 2>&1 >/dev/null \
    | while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >stamped.txt
  stop_sims
  local wall user sys
  read -r wall user sys < <(tail -n1 time.txt)
  local slowest good=0 bad=0
  slowest=$(awk -v s="$start" '/: written$/ { t = $1 - s; if (t > m) m = t } END { printf "%.2f", m }' stamped.txt)
  for i in $(seq "$n"); do
    if [ "$i" -ne "$silent" ] && cmp -s <(tail -c +257 "r$i.saved") <(tail -c +257 image.bin); then
      good=$((good + 1))
    elif [ "$i" -ne "$silent" ]; then bad=$((bad + 1)); fi
  done
  # A radio that should have succeeded and did not: say which and why.
  grep -F "FAILED" stamped.txt | grep -vF -- "$( [ "$silent" -gt 0 ] && cat "r$silent.port" || echo '^$')" \
    | sed 's/^[0-9.]* */    /' >&2
  [ -z "$one_radio" ] && one_radio="$slowest"
  awk -v label="$label" -v n="$n" -v wall="$wall" -v slow="$slowest" -v one="$one_radio" -v u="$user" -v s="$sys" \
      -v good="$good" -v bad="$bad" 'BEGIN {
    cpu = u + s
    printf "%-16s %3d  %7.2f  %7.2f  %6.2fx  %6.2f  %8.3f  %5.2f%%   %d ok, %d bad\n",
           label, n, wall, slow, slow / one, cpu, cpu / n, 100 * cpu / n / wall, good, bad }'
}

echo "fleet write at 9600 baud, $(nproc) CPU(s), load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-16s %3s  %7s  %7s  %7s  %6s  %8s  %6s   %s\n" "run" "N" "wall s" "slowest" "vs one" "CPU s" \
  "CPU/radio" "of wall" "radios holding the image"
for n in "${counts[@]}"; do run "all answer" "$n" 0; done
[ -n "${NO_SILENT:-}" ] || run "one silent" 8 4
