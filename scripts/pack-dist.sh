#!/usr/bin/env bash
# Packs what players download: dist/Gripwise.zip with Gripwise.sf, LICENSE.txt and README.txt (English and
# Russian install steps; UTF-8 with a byte-order mark and CR LF line ends, so Notepad shows it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dll="$root/build/win32/Gripwise.sf"
dist="$root/dist"
[ -f "$dll" ] || { echo "pack-dist: $dll is missing: run make dll" >&2; exit 2; }
rm -rf "$dist"
mkdir -p "$dist"
cp "$dll" "$dist/Gripwise.sf"
cp "$root/LICENSE" "$dist/LICENSE.txt"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root/docs/install.txt"; } > "$dist/README.txt"
(cd "$dist" && cmake -E tar cf Gripwise.zip --format=zip Gripwise.sf README.txt LICENSE.txt)
echo "pack-dist: $dist/Gripwise.zip"
