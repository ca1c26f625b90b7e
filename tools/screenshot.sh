#!/usr/bin/env bash
# Builds the programming application and takes its pictures under a virtual X
# display (Xvfb; offscreen when xvfb-run is missing), each with fresh settings
# so they show the program as a newcomer sees it:
#  - docs/screenshot-main.png, the main window over the UHF factory data;
#  - data/help/en/*.png and data/help/zh/*.png, every window of the user guide
#    in English and in Chinese, after a Read from the virtual radio.
# Usage: tools/screenshot.sh [main-window.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot-main.png}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target tolvaro make_screenshots tolvaro_data >/dev/null
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
display() {
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}
XDG_CONFIG_HOME="$settings/main" XDG_DATA_HOME="$settings/data" LANG="${SCREENSHOT_LANG:-en_US.UTF-8}" \
  display build/bin/tolvaro --no-splash --screenshot "$out" --window-size 1200x720 --open data/Init/ZT-914_49.dat
echo "saved $out"
for language in en zh; do
  XDG_CONFIG_HOME="$settings/$language" XDG_DATA_HOME="$settings/data" display build/bin/make_screenshots data "$language" data/help/"$language" \
    >/dev/null
  echo "saved data/help/$language/ ($(ls data/help/"$language" | wc -l) pictures)"
done
