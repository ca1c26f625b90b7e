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
echo "data/Init/ is current ($(echo "$generated" | wc -w) files)"
