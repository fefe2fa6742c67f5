#!/usr/bin/env bash
# Checks the include graph of src/: every arrow between rooms runs down the order below, and no
# include circle runs between files (a header and its source count as one unit).
# Usage: scripts/check-includes.sh [SRC_DIR]   (exit 0 clean, 1 an arrow up or a circle)
set -euo pipefail
src=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}

# Each room's level: a room may include only rooms of a lower level (and itself).
declare -A level=(
  [plugin]=7 [menu]=6 [profiles]=5 [handling_text]=4 [test_bench]=4
  [handling]=3 [game]=2 [language]=1 [numbers]=1 [seams]=0)

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
cd "$src"
while IFS= read -r file; do
  room=${file%%/*}
  if [ -z "${level[$room]+set}" ]; then
    echo "unknown room: $file"; status=1; continue
  fi
  unit=${file%.*}
  while IFS= read -r included; do
    target=${included%%/*}
    [ -n "${level[$target]+set}" ] || continue   # a header of the build's own folder or a library
    if [ "$target" != "$room" ] && [ "${level[$target]}" -ge "${level[$room]}" ]; then
      echo "arrow up: $file includes $included ($room may not use $target)"; status=1
    fi
    [ "${included%.*}" != "$unit" ] && echo "$unit ${included%.*}" >>"$edges"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' -o -name '*.inc' | sed 's@^\./@@' | sort)

if ! tsort "$edges" >/dev/null 2>"$edges.err"; then
  echo "include circle:"; grep -v 'input contains a loop' "$edges.err" | sed 's/^tsort: /  /'; status=1
fi
rm -f "$edges.err"
[ $status -eq 0 ] && echo "include graph of $src: $(sort -u "$edges" | wc -l) arrows, all running down, no circle"
exit $status
