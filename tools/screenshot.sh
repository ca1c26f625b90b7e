#!/usr/bin/env bash
# Builds the programming application, runs it under a virtual X display and
# saves a picture of its main window to docs/screenshot-main.png.
# Usage: tools/screenshot.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot-main.png}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target tolvaro tolvaro_data >/dev/null
# A fresh settings folder, so the picture shows the program as a newcomer sees it.
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
XDG_CONFIG_HOME="$settings" LANG="${SCREENSHOT_LANG:-en_US.UTF-8}" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  build/bin/tolvaro --no-splash --screenshot "$out" --window-size 1200x720 --open data/Init/ZT-914_49.dat
echo "saved $out"
