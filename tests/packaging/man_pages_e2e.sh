#!/usr/bin/env bash
# The manual pages keep up with the programs: every command of tolvaro-cli's
# table (as its --help lists them) has a section in tolvaro-cli(1), and every
# option a command takes (as "COMMAND --help" lists them) is named in that
# section or among the link options, so a new command or option cannot ship
# undocumented. Every page renders without a warning from man, and every
# program's --help names the licence.
# Usage: man_pages_e2e.sh <build>/bin
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_checks.sh"
bin=$(cd "$1" && pwd)
pages=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../packaging/man" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page as plain words: "\-" is "-" and font changes are dropped.
plain() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(dq/"/g' "$1"; }
plain "$pages/tolvaro-cli.1" >"$work/cli.man"
# The tags of the described items (the line after each .TP) in one ".SS" or
# ".SH" section, headed by its name: a synopsis alone does not describe an option.
section() {
  awk -v want="$2" '/^\.S[SH] / { inside = ($0 == ".SS " want || $0 == ".SH " want); next }
                    inside && tag { print } { tag = inside && /^\.T[PQ]/ }' "$1"
}

"$bin/tolvaro-cli" --help >"$work/overview.txt" || fail "tolvaro-cli --help"
commands=$(awk '/^Commands:/ { inside = 1; next } inside && /^$/ { inside = 0 } inside { print $1 }' "$work/overview.txt")
[ -n "$commands" ] || fail "tolvaro-cli --help lists no commands"
section "$work/cli.man" "LINK OPTIONS" >"$work/link.man"
for command in $commands; do
  section "$work/cli.man" "$command" >"$work/$command.man"
  if ! grep -qx ".SS $command" "$work/cli.man"; then
    fail "tolvaro-cli(1) has no section \".SS $command\""
    continue
  fi
  "$bin/tolvaro-cli" "$command" --help >"$work/$command.help" || fail "tolvaro-cli $command --help"
  # Option lines of Qt's help: "  --port <DEVICE>   The serial device ...".
  for option in $(grep -oE '^ +(-[a-z], )?--[a-z0-9-]+' "$work/$command.help" | grep -oE -- '--[a-z0-9-]+$'); do
    [ "$option" = --help ] && continue
    grep -qE -- "$option\b" "$work/$command.man" "$work/link.man" ||
      fail "tolvaro-cli(1) does not describe $option of $command (a .TP item in its section or LINK OPTIONS)"
  done
done

# Every page renders cleanly, and every program's --help names the licence.
if command -v man >/dev/null; then
  for page in "$pages"/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
fi
for program in tolvaro tolvaro_seto tolvaro-cli radio-sim; do
  [ -f "$pages/$program.1" ] || fail "no manual page for $program"
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --help >"$work/help.txt" 2>&1 || fail "$program --help failed"
  grep -q 'GPL-3.0-or-later' "$work/help.txt" || fail "$program --help does not name the licence"
done
finish
