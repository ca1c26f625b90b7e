#!/usr/bin/env bash
# Runs inside a fresh Debian 12 root (see scripts/package.sh --test): installs
# the package the way a user does and checks what the user gets. Prints one
# PASS or FAIL line per check and a last line with the overall result.
#   installed_checks.sh /tmp/tolvaro_<version>_amd64.deb
set -uo pipefail
deb=${1:?usage: installed_checks.sh PACKAGE.deb}
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
passed=0
failed=0
check() {  # name, command...: the command's output goes to $work/<n>.log
  local name=$1 log
  shift
  log="$work/$((passed + failed)).log"
  if "$@" >"$log" 2>&1; then
    echo "PASS  $name"
    passed=$((passed + 1))
  else
    echo "FAIL  $name"
    sed 's/^/      /' "$log" | tail -n 20
    failed=$((failed + 1))
  fi
}
finish() {
  echo "package test: $passed passed, $failed failed: $([ "$failed" -eq 0 ] && echo PASS || echo FAIL)"
  [ "$failed" -eq 0 ]
  exit
}

apt-get update >"$work/update.log" 2>&1 || { cat "$work/update.log"; echo "FAIL  apt-get update"; failed=1; finish; }
cd "$(dirname "$deb")"
check "apt-get install ./$(basename "$deb")" apt-get install -y "./$(basename "$deb")"
dpkg-query -W -f='${Status}' tolvaro 2>/dev/null | grep -q "install ok installed" || finish
check "recommended packages installed (fonts-wqy-zenhei, qt6-translations-l10n)" \
  dpkg-query -W fonts-wqy-zenhei qt6-translations-l10n

# What the package's dependencies bring must be enough: checked before the
# test tools below bring libraries of their own.
libraries_found() {
  local file status=0
  for file in /usr/bin/tolvaro /usr/bin/tolvaro_seto /usr/bin/tolvaro-cli /usr/bin/radio-sim \
              /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so; do
    [ -e "$file" ] || { echo "$file missing"; status=1; continue; }
    if ldd "$file" | grep 'not found'; then echo "in $file"; status=1; fi
  done
  return $status
}
check "every library of the programs and the X11 platform plugin is installed" libraries_found

cli_help() {
  tolvaro-cli --help >"$work/help.txt" || return 1
  cat "$work/help.txt"
  grep -q '^  read ' "$work/help.txt" && grep -q 'GPL-3.0-or-later' "$work/help.txt"
}
check "tolvaro-cli --help lists the commands and the licence" cli_help

# tolvaro-cli explains a port it cannot open in the words of the language
# file, which it finds only in the data folder.
data_folder() {
  [ -f /usr/share/tolvaro/language/english.ini ] && [ -f /usr/share/tolvaro/help/TolvaroE.html ] || return 1
  # The command fails (there is no such port); its message is what counts.
  tolvaro-cli info --port /dev/no-such-port >"$work/info.txt" 2>&1
  cat "$work/info.txt"
  grep -q 'The serial port cannot be opened' "$work/info.txt"
}
check "the data folder is found in /usr/share/tolvaro" data_folder

check "manual pages installed" ls /usr/share/man/man1/tolvaro.1.gz /usr/share/man/man1/tolvaro_seto.1.gz \
  /usr/share/man/man1/tolvaro-cli.1.gz /usr/share/man/man1/radio-sim.1.gz

# A read and a write through the simulated radio's pseudo-terminal.
radio-sim --save "$work/sim.bin" --idle-timeout 60 >"$work/sim.out" 2>"$work/sim.err" &
sim=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
pts=$(head -n1 "$work/sim.out")
read_radio() {
  echo "radio-sim on $pts"
  tolvaro-cli read --no-backup --port "$pts" "$work/radio.dat" && [ -s "$work/radio.dat" ] && [ -s "$work/radio.fre" ]
}
check "tolvaro-cli read from radio-sim" read_radio
check "tolvaro-cli write --verify to radio-sim" tolvaro-cli write --no-backup --verify --port "$pts" "$work/radio.dat"
kill -TERM "$sim"
wait "$sim"
check "radio-sim saved its memory on SIGTERM" test "$(stat -c %s "$work/sim.bin" 2>/dev/null)" = 16384

# Tools for the window and desktop checks, installed only now.
check "test tools installed (xvfb, x11-utils, desktop-file-utils, appstream)" \
  apt-get install -y --no-install-recommends xvfb xauth x11-utils desktop-file-utils appstream
application() {
  xvfb-run -a -s '-screen 0 1280x1024x24' tolvaro --no-splash --quit-after-show 2>&1 | tee "$work/gui.txt"
  grep -q 'main window shown' "$work/gui.txt"
}
check "tolvaro --no-splash --quit-after-show on Xvfb" application
# The setting program has no way to end by itself: it counts as started when
# its window is on the screen; then it is ended.
setting_program() {
  xvfb-run -a bash -c '
    tolvaro_seto & program=$!
    for _ in $(seq 100); do
      if xwininfo -root -tree | grep -q "(\"tolvaro_seto\""; then
        xwininfo -root -tree | grep "(\"tolvaro_seto\""; kill $program; exit 0
      fi
      kill -0 $program 2>/dev/null || { echo "tolvaro_seto ended"; exit 1; }
      sleep 0.2
    done
    echo "no tolvaro_seto window after 20 s"; kill $program; exit 1'
}
check "tolvaro_seto starts and shows its window on Xvfb" setting_program
check "desktop entries valid (desktop-file-validate)" \
  desktop-file-validate /usr/share/applications/tolvaro.desktop /usr/share/applications/tolvaro_seto.desktop
check "AppStream metainfo valid (appstreamcli validate)" \
  appstreamcli validate --no-net /usr/share/metainfo/org.tolvaro.tolvaro.metainfo.xml \
  /usr/share/metainfo/org.tolvaro.tolvaro_seto.metainfo.xml
finish
