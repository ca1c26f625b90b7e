#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: the
# programs in bin/, the data folder in share/tolvaro, the desktop entries, their
# icon and AppStream metainfo, the manual pages and the package documents; the
# installed programs find their data from bin/.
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
[ -f "$prefix/share/icons/hicolor/scalable/apps/tolvaro.svg" ] || fail "icon missing"
for program in tolvaro tolvaro_seto; do
  desktop=$prefix/share/applications/$program.desktop
  [ -f "$desktop" ] || { fail "desktop entry of $program missing"; continue; }
  grep -qx "Exec=$program" "$desktop" || fail "desktop entry does not start $program"
  grep -qx 'Icon=tolvaro' "$desktop" || fail "desktop entry of $program does not name the icon"
  desktop-file-validate "$desktop" || fail "desktop entry of $program does not validate"
  metainfo=$prefix/share/metainfo/org.tolvaro.$program.metainfo.xml
  grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
    fail "AppStream metainfo of $program missing or not tied to its desktop entry"
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" || { cat "$work/appstream.txt"; fail "metainfo of $program does not validate"; }
done
for program in tolvaro tolvaro_seto tolvaro-cli radio-sim; do
  gzip -t "$prefix/share/man/man1/$program.1.gz" || fail "manual page of $program missing or not gzip"
done
for file in copyright changelog.gz; do
  [ -f "$prefix/share/doc/tolvaro/$file" ] || fail "share/doc/tolvaro/$file missing"
done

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
