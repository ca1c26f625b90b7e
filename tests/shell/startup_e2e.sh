#!/usr/bin/env bash
# The programming application starts with a missing, empty or damaged
# "mysetup.ini", rewrites it with every key, keeps keys it does not use, and
# keeps the feature flags of "Setting.ini".
set -euo pipefail
bin="$1"
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
export XDG_CONFIG_HOME="$settings" QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8
ini="$settings/tolvaro/mysetup.ini"

start() { "$bin/tolvaro" --no-splash --quit-after-show >/dev/null 2>&1; }
check_keys() {
  for key in IsFirstRun comPort Handshaking StopBit FactoryFres; do
    grep -q "^$key=" "$ini" || { echo "$1: $key missing from mysetup.ini"; cat "$ini"; exit 1; }
  done
  grep -q "^IsFirstRun=0$" "$ini" || { echo "$1: IsFirstRun not cleared"; exit 1; }
}

start; check_keys "missing file"
: > "$ini"; start; check_keys "empty file"
printf '\x01\xff garbage\n[language\nStopBit=7\n' > "$ini"; start; check_keys "damaged file"
printf '[language]\nSkin=2\nStopBit=9\n' > "$ini"; start; check_keys "bad value"
grep -q "^Skin=2$" "$ini" || { echo "Skin was not kept"; exit 1; }
grep -q "^StopBit=1$" "$ini" || { echo "StopBit 9 was not replaced by 1"; exit 1; }

printf '\x01\x00\x00\x00\x01\x00\x00\x00' > "$settings/tolvaro/Setting.ini"
start
[ "$(od -An -tx1 "$settings/tolvaro/Setting.ini" | tr -d ' \n')" = "0100000001000000" ] ||
  { echo "Setting.ini changed"; exit 1; }
echo "start-up settings: ok"
