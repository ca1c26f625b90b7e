#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs with clang (in build-fuzz/,
# with AddressSanitizer and UBSan) and runs each for SECONDS (default 60),
# starting from its committed corpus in fuzz/corpus/<target>/. New inputs the
# fuzzer finds go to build-fuzz/corpus/<target>/ (the committed corpus stays
# small: add an input there by hand when it fixed a crash); a crash, leak,
# property violation or hang leaves its input in build-fuzz/findings/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: book csv data_file grid_paste ini link regions setting ted)
#   scripts/fuzz.sh --build-only            (builds every target and runs none, as CI does)
# Needs clang++ and its libFuzzer runtime (Debian: clang libclang-rt-14-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
seconds="${1:-60}"
shift || true
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzz.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name%_fuzz}")
  done
fi

cxx="${CXX_FUZZ:-clang++}"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$cxx" -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz.sh: $cxx cannot link libFuzzer programs; install clang and libclang-rt-14-dev" >&2
  exit 2
fi

build=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DTOLVARO_FUZZ=ON -DTOLVARO_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_programs -j"$(nproc)"
[ "$build_only" -eq 1 ] && exit 0

# Longest input worth trying per target.
declare -A max_len=([book]=4096 [csv]=8192 [data_file]=22000 [ted]=64 [ini]=4096 [regions]=16384 [link]=4096 [setting]=4096)
export ASAN_OPTIONS=detect_leaks=1
# Targets that save files flush them; on tmpfs that costs nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
summary=()
for t in "${targets[@]}"; do
  program="$build/fuzz/${t}_fuzz"
  [ -x "$program" ] || program="$build/bin/${t}_fuzz"
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  log="$build/findings/$t/run.log"
  echo "== $t: ${seconds} s"
  if "$program" "$build/corpus/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -timeout=25 \
       -rss_limit_mb=2048 -max_len="${max_len[$t]:-4096}" -print_final_stats=1 \
       -artifact_prefix="$build/findings/$t/" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | grep -o '[0-9]*$' || true)"
  summary+=("$(printf '%-10s %-8s executions %-10s cov %-6s' "$t" "${seconds}s" "${runs:-?}" "${cov:-?}") $result")
done
printf '%s\n' "${summary[@]}"
exit "$status"
