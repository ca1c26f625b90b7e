#!/usr/bin/env bash
# Cross-builds the model library (tolvaro_model) and its GoogleTest program
# for 64-bit Windows with mingw-w64, then runs the tests under wine and prints
# GoogleTest's summary. Exit status 0 when every test that ran passed.
#
#   scripts/windows-test.sh [--all] [GTEST_ARGUMENTS...]    e.g. --gtest_filter='PlatformFiles.*'
#
# By default the test program holds the tests that read and write files and
# folders (the data file pair and its journal, save faults, backups,
# snapshots, test data files, and PlatformFiles and UserFolders): the cross
# build of every test takes several times as long. --all builds and runs
# every test.
#
# The build goes to build-windows/ (GoogleTest itself is built from Debian's
# sources in /usr/src/googletest with the same compiler), wine's files to
# build-windows/wine/. Test files named *_posix_test.cpp are left out (they
# need named pipes, symbolic links, permission bits, sparse files,
# pseudo-terminals or /proc; tests/CMakeLists.txt); the cases that need fork()
# or permission bits skip with the reason, which the summary lists.
set -euo pipefail
cd "$(dirname "$0")/.."
tests="files/;core/platform_files;config/test_data"
if [ "${1:-}" = "--all" ]; then
  tests=""
  shift
fi
root=$(pwd)
build=build-windows

packages=(g++-mingw-w64-x86-64 wine64 wine googletest cmake make)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
started=$SECONDS
# Unoptimised: the tests check behaviour, not speed, and the build takes a
# fraction of an optimised one's time.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DTOLVARO_MODEL_ONLY=ON \
  -DTOLVARO_GTEST_SOURCE=/usr/src/googletest -DTOLVARO_WERROR=ON -DCMAKE_BUILD_TYPE= -DTOLVARO_TESTS="$tests" "${launcher[@]}" >/dev/null
cmake --build "$build" --target tolvaro_model_tests -j"$(nproc)"
built=$SECONDS
echo "windows-test: cross build took $((built - started)) s"
echo "windows-test: tests: ${tests:-all}; left out (POSIX only):" \
  $(cd tests && find . -name '*_posix_test.cpp' | sort)

# A prefix of its own, made once; no Mono or Gecko prompts, no debug chatter.
export WINEPREFIX="$root/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
# Unix paths (the data folder the tests were built with) resolve on wine's
# drive Z:, the one the working folder is on.
cd "$build"
log=tests-under-wine.log
status=0
TOLVARO_HOME="$root/data" wine bin/tolvaro_model_tests.exe --gtest_brief=1 "$@" >"$log" 2>&1 || status=$?
sed -i 's/\r$//' "$log"  # the console's CR LF
# GoogleTest's summary (how many ran, passed, were skipped and failed, and
# which failed), then where each skipped test stopped and why.
grep -E '^\[==========\] .* ran|^\[  (PASSED|SKIPPED|FAILED)  ?\]' "$log" || true
awk '/: Skipped$/ { where = $1; getline; print "  skipped at " where " " $0 }' "$log"
echo "windows-test: tests under wine took $((SECONDS - built)) s; full output in $build/$log"
if [ $status -ne 0 ]; then
  echo "windows-test: FAIL (exit status $status)"
  exit 1
fi
echo "windows-test: PASS"
