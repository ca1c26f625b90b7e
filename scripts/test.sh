#!/usr/bin/env bash
# Builds everything and runs every test (model, Qt views without a display,
# end-to-end through a pseudo-terminal).
#   scripts/test.sh             normal build in build/, warnings as errors
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build
flags=(-DTOLVARO_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DTOLVARO_WERROR=ON -DTOLVARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DTOLVARO_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
