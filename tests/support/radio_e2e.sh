# The start of an end-to-end script that drives tolvaro-cli against radio-sim
# radios: `source radio_e2e.sh BIN_FOLDER` sets $cli and $sim, brings in the
# checks and the radio helpers, and moves into a work folder of this run
# ($work, removed on exit after the radios are stopped) that also holds the
# user's data folder, so backups of reads and writes land there.
bin="$(cd "$1" && pwd)"
cli="$bin/tolvaro-cli"
sim="$bin/radio-sim"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/radio_sim.sh"
work="$(mktemp -d)"
trap 'stop_sims; rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_DATA_HOME="$work/data"
