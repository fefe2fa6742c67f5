#!/usr/bin/env bash
# Checks the loader binding against the loader's exported names (scripts/loader-names.txt):
#   check-loader-names.sh plugin FILE   the plug-in holds exactly those names (both spellings) as
#                                       strings to resolve, and no other decorated name;
#   check-loader-names.sh loader FILE   a loader exports every operation under its first spelling.
set -euo pipefail
role=$1 file=$2
list="$(dirname "$0")/loader-names.txt"
names() { sed -e '/^#/d' -e '/^$/d' "$list" | awk -v all="$1" '{ print $1; if (all && NF > 1) print $2 }' | sort; }
case "$role" in
  plugin)
    # Decorated names: ?name@class@@ or ?name@@ followed by the type code, NUL-terminated.
    found=$(tr '\0' '\n' < "$file" | grep -oaE '[?][A-Za-z_][A-Za-z0-9_]*@([A-Za-z_][A-Za-z0-9_]*@)?@[A-Za-z0-9_@$?]+$' | sort -u)
    expected=$(names 1)
    ;;
  loader)
    found=$(i686-w64-mingw32-objdump -p "$file" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
      sed -n 's/^\s*\[ *[0-9]*\] \(?.*\)/\1/p' | sort)
    expected=$(names "")
    ;;
  *) echo "usage: $0 plugin|loader FILE" >&2; exit 2 ;;
esac
if [ "$found" != "$expected" ]; then
  echo "$file: the loader's names differ from $list (< expected, > found):" >&2
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$found") >&2 || true
  exit 1
fi
