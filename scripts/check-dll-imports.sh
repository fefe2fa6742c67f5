#!/usr/bin/env bash
# Checks a Windows binary's imports and exports: it may import system DLLs only (no MinGW runtime
# beside the game) and must export exactly the names given (none for the plug-in, whose only entry is
# DllMain). Usage: scripts/check-dll-imports.sh FILE [EXPORT...]
set -euo pipefail
file=$1; shift
dump=$(i686-w64-mingw32-objdump -p "$file")
allowed='^(kernel32|user32|gdi32|dwmapi|msvcrt|d3d9|advapi32|imm32)\.dll$'
status=0
while read -r dll; do
  [ -n "$dll" ] || continue
  lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
  if [[ ! $lower =~ $allowed ]]; then
    echo "$file imports $dll, which is not a system DLL" >&2
    status=1
  fi
done < <(printf '%s\n' "$dump" | sed -n 's/^\s*DLL Name: //p')
exports=$(printf '%s\n' "$dump" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort)
expected=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
if [ "$exports" != "$expected" ]; then
  echo "$file exports differ from the expected ones:" >&2
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$exports") >&2 || true
  status=1
fi
exit $status
