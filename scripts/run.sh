#!/usr/bin/env bash
# Builds the four programs and starts the programming application.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without a display the application cannot start: say so before the build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "tolvaro needs a graphical display (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
  exit 1
fi
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvaro tolvaro_seto tolvaro-cli radio-sim tolvaro_data
exec build/bin/tolvaro "$@"
