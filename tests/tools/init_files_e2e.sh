#!/usr/bin/env bash
# The factory default files in data/Init/ are exactly what make_init makes
# from tools/make_init/init_files.txt: nobody edited a binary by hand and
# nobody forgot to regenerate after changing the table or the record defaults.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$bin/make_init" "$root/tools/make_init/init_files.txt" "$out" >/dev/null

generated=$(cd "$out" && ls | sort)
shipped=$(cd "$root/data/Init" && ls | sort)
if [[ "$generated" != "$shipped" ]]; then
  echo "data/Init/ holds other files than make_init makes:"
  diff <(echo "$shipped") <(echo "$generated") || true
  exit 1
fi
[[ -n "$generated" ]] || { echo "make_init wrote no files"; exit 1; }
for f in $generated; do
  cmp "$out/$f" "$root/data/Init/$f" || { echo "data/Init/$f is stale: run the regenerate_init target"; exit 1; }
done
[[ -f "$root/data/Init/ZT-914_3.dat" ]] || { echo "the fallback file ZT-914_3.dat is missing"; exit 1; }
# A faulty table is refused with the line it is on, and writes nothing.
bad="$out/bad"
mkdir "$bad"
while IFS='|' read -r table expected; do
  printf 'file X 2\n%b' "$table" > "$bad/table.txt"
  set +e
  message=$("$bin/make_init" "$bad/table.txt" "$bad" 2>&1 >/dev/null)
  status=$?
  set -e
  [[ $status -eq 1 && "$message" == *"$expected"* ]] || {
    echo "make_init on '$table' exited $status with: $message (expected: $expected)"
    exit 1
  }
  [[ ! -e "$bad/X.dat" ]] || { echo "make_init wrote a file from a faulty table"; exit 1; }
done <<'CASES'
channel 1 abc\n|line 2: frequency is not a number
channel 1 144.1\nchannel 1 144.2\n|line 3: channel Number listed twice
channel 201 144.1\n|line 2: memory channel Number out of 1..200
CASES

echo "data/Init/ is current ($(echo "$generated" | wc -w) files)"
