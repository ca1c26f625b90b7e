#!/usr/bin/env bash
# tolvaro-cli's command line: every command of the overview has its own
# --help, unknown commands and options are usage errors (exit 2, a message on
# stderr, nothing on stdout, no file made). Usage: cli_usage_e2e.sh BIN_FOLDER
set -uo pipefail
cli="$(cd "$1" && pwd)/tolvaro-cli"
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_checks.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The commands as the overview lists them.
"$cli" --help >overview.out 2>overview.err || fail "--help exits $?"
mapfile -t commands < <(sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p' overview.out)
[ "${#commands[@]}" -ge 6 ] || fail "the overview lists ${#commands[@]} commands: ${commands[*]}"
# Every summary starts in one column, at least two spaces after the longest name.
listed="$(sed -n '/^Commands:/,/^$/{/^  [a-z]/p}' overview.out)"
[ "$(printf '%s\n' "$listed" | awk '{ match($0, /^  [a-z-]+ +/); print RLENGTH }' | sort -u | wc -l)" -eq 1 ] \
  && ! printf '%s\n' "$listed" | grep -qvE '^  [a-z-]+  +[^ ]' \
  || { fail "the overview's summaries do not start in one column"; sed 's/^/    /' <<<"$listed"; }

for command in "${commands[@]}"; do
  # Its own help, on stdout, naming every option of its usage line.
  "$cli" "$command" --help >help.out 2>help.err || fail "$command --help exits $?"
  head -n1 help.out | grep -q "^usage: tolvaro-cli $command" || fail "$command --help: no usage line"
  for option in $(head -n1 help.out | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qE "^ +(-[a-z], )?$option\b" help.out || fail "$command --help: $option of the usage line is not described"
  done
  "$cli" help "$command" >help2.out 2>&1 && cmp -s help.out help2.out || fail "'help $command' differs from '$command --help'"
  # An unknown option, wherever it stands, is refused before anything runs.
  for args in "--frobnicate" "x.dat --frobnicate" "-q x.dat"; do
    # shellcheck disable=SC2086
    "$cli" "$command" $args >bad.out 2>bad.err; status=$?
    [ "$status" -eq 2 ] || fail "'$command $args' exits $status, expected 2"
    [ -s bad.out ] && fail "'$command $args' wrote to stdout"
    grep -q "Unknown option" bad.err && grep -q "^usage: tolvaro-cli $command" bad.err \
      || { fail "'$command $args': no usage message"; sed 's/^/    /' bad.err; }
  done
done

# Usage errors: exit 2 and a message on stderr.
while IFS='|' read -r args why; do
  # shellcheck disable=SC2086
  "$cli" $args >usage.out 2>usage.err; status=$?
  [ "$status" -eq 2 ] || fail "'tolvaro-cli $args' ($why) exits $status, expected 2"
  [ -s usage.err ] || fail "'tolvaro-cli $args' ($why): no message"
done <<'CASES'
|no command
frobnicate|unknown command
--port /dev/null read x.dat|an option before the command
help frobnicate|help on an unknown command
read x.dat|no --port
read --port|--port without a value
read --port /dev/null|no file
read --port /dev/null a.dat b.dat|two files
info --port /dev/null x.dat|a file where none is taken
write --password 1 x.dat|no --port
encode x.dat|one file of two
decode x.bin y.dat|no --band
decode --band abc x.bin y.dat|a band that is no number
decode --band 12345 x.bin y.dat|a band that does not exist
show|no file
CASES
ls ./*.dat ./*.fre ./*.bin >/dev/null 2>&1 && fail "a refused command left a file: $(ls)"

finish
