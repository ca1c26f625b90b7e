#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: the
# programs in bin/, the data folder in share/tolvaro, the desktop entry and
# its icon; the installed programs find their data from bin/.
# Usage: install_e2e.sh <build>/bin
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_checks.sh"
bin=$(cd "$1" && pwd)
build=$(dirname "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
prefix=$work/prefix

# Nothing else can be checked without the installed files.
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; finish; exit; }
for program in tolvaro tolvaro_seto tolvaro-cli radio-sim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing"
done
for file in language/english.ini language/chinese.ini Init/ZT-914_49.dat help/TolvaroE.html help/TolvaroC.html \
            Background.jpg StartE.jpg; do
  [ -f "$prefix/share/tolvaro/$file" ] || fail "share/tolvaro/$file missing"
done
[ ! -e "$prefix/bin/language" ] || fail "the data folder was copied into bin/"
desktop=$prefix/share/applications/tolvaro.desktop
[ -f "$desktop" ] || fail "desktop entry missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/tolvaro.svg" ] || fail "icon missing"
grep -qx 'Exec=tolvaro' "$desktop" || fail "desktop entry does not start tolvaro"
grep -qx 'Icon=tolvaro' "$desktop" || fail "desktop entry does not name the icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi

# The installed programs find the data folder from bin/: tolvaro-cli explains
# a failed exchange in the language file's words, which it cannot without it;
# the application opens its main window.
unset TOLVARO_HOME
cannot_open='The serial port cannot be opened'
"$prefix/bin/tolvaro-cli" info --port "$work/no-such-port" >"$work/cli.txt" 2>&1 && fail "info on a missing port succeeded"
grep -q "$cannot_open" "$work/cli.txt" || { cat "$work/cli.txt"; fail "installed tolvaro-cli found no language file"; }
XDG_CONFIG_HOME=$work/config LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/tolvaro" --no-splash --quit-after-show >"$work/gui.txt" 2>&1 || { cat "$work/gui.txt"; fail "tolvaro"; }
grep -q 'main window shown' "$work/gui.txt" || fail "the installed application showed no main window"
[ -f "$work/config/tolvaro/mysetup.ini" ] || fail "the installed application kept no settings"
mv "$prefix/share/tolvaro" "$prefix/share/elsewhere"
"$prefix/bin/tolvaro-cli" info --port "$work/no-such-port" >"$work/cli.txt" 2>&1 || true
! grep -q "$cannot_open" "$work/cli.txt" || fail "the check does not depend on the data folder"
finish
