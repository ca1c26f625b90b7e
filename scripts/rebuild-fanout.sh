#!/usr/bin/env bash
# How much of the tree an edit recompiles.
#
#   scripts/rebuild-fanout.sh [-C BUILD] FILE...
#       For each FILE (a path in the source tree, e.g. src/core/option_settings.h),
#       the objects whose compiler dependency file names it, and at the end the
#       objects that name any of them: what the next build recompiles after an
#       edit of all the FILEs. Reads the dependency files of a finished build.
#   scripts/rebuild-fanout.sh [-C BUILD] --build [TARGET...]
#       Builds (cmake --build BUILD -j2 [--target TARGET...]) and prints the
#       objects that build wrote, counted by their modification times.
#
# BUILD defaults to "build". Figures only; nothing here fails on a count.
set -euo pipefail

build=build
if [ "${1-}" = -C ]; then
  build=${2:?usage: rebuild-fanout.sh [-C BUILD] FILE... | --build [TARGET...]}
  shift 2
fi
[ -d "$build" ] || { echo "no build folder $build" >&2; exit 2; }

total=$(find "$build" -name '*.o' | wc -l)

if [ "${1-}" = --build ]; then
  shift
  stamp=$(mktemp)
  trap 'rm -f "$stamp"' EXIT
  sleep 1  # objects written in the same second as the stamp would not count
  targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$build" -j2 "${targets[@]}"
  rebuilt=$(find "$build" -name '*.o' -newer "$stamp" | wc -l)
  echo "objects rebuilt: $rebuilt of $(find "$build" -name '*.o' | wc -l)"
  exit 0
fi

[ "$#" -gt 0 ] || { echo "usage: rebuild-fanout.sh [-C BUILD] FILE... | --build [TARGET...]" >&2; exit 2; }
mapfile -t depfiles < <(find "$build" -name '*.o.d')
[ "${#depfiles[@]}" -gt 0 ] || { echo "no dependency files in $build: build it first" >&2; exit 2; }

# A dependency file names a source file by a path relative to its build
# folder ("../../src/core/options.h") or by an absolute one.
pattern() { printf '(^|[ /])%s( |$)' "$(printf '%s' "$1" | sed 's/[.[\*^$+?(){}|]/\\&/g')"; }

any=()
for file in "$@"; do
  mapfile -t hits < <(grep -lE "$(pattern "$file")" "${depfiles[@]}" || true)
  printf '%5d  %s\n' "${#hits[@]}" "$file"
  any+=("${hits[@]}")
done
union=0
[ "${#any[@]}" -eq 0 ] || union=$(printf '%s\n' "${any[@]}" | sort -u | wc -l)
echo "an edit of all of them recompiles $union of $total objects"
