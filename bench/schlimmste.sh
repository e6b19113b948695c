#!/bin/bash
# The costliest pictures of a collection (say the fuzzers' corpus): each file
# loaded and drawn by bildprobe of the release build at 1920 x 1080 (nothing
# written), its processor time and peak memory measured for the whole process
# (Qt's start included: about 0.05 s and 26 MiB); the five slowest and the
# five hungriest are printed.
#
#   schlimmste.sh BUILD_DIR ORDNER...

bau=$(readlink -f "$1")
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen
find "$@" -type f -print0 | while IFS= read -r -d '' datei; do
    /usr/bin/time -f "%U %S %M" -o "$tmp/zeit" "$bau/bildprobe" "$datei" 1920 1080 - >/dev/null 2>&1
    read -r u s m < <(tail -1 "$tmp/zeit")
    echo "$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }') $((m / 1024)) $datei"
done > "$tmp/alle"
echo "$(wc -l < "$tmp/alle") Dateien bei 1920 x 1080"
echo "Langsamste (s Prozessorzeit, MiB Spitze, Datei):"
sort -rn -k1,1 "$tmp/alle" | head -5
echo "Speicherhungrigste:"
sort -rn -k2,2 "$tmp/alle" | head -5
