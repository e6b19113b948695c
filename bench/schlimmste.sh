#!/bin/bash
# The costliest pictures of a collection (say the fuzzers' corpus): each file
# loaded and drawn by bildprobe of the release build at 1920 x 1080 (nothing
# written), its processor time and peak memory measured for the whole process
# (Qt's start included: about 0.05 s and 26 MiB), once with the address space
# left free, as on a station, and once under a 1 GiB address-space limit,
# under which the rasteriser silently skips what it cannot allocate; the five
# slowest and the five hungriest of either run are printed.
#
#   schlimmste.sh BUILD_DIR ORDNER...

bau=$(readlink -f "$1")
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen
messen() { # LIMIT DATEI: "seconds MiB file"
    local grenze=$1 datei=$2 u s m
    if [ "$grenze" = frei ]; then
        /usr/bin/time -f "%U %S %M" -o "$tmp/zeit" "$bau/bildprobe" "$datei" 1920 1080 - >/dev/null 2>&1
    else
        /usr/bin/time -f "%U %S %M" -o "$tmp/zeit" prlimit --as=$((1 << 30)) \
            "$bau/bildprobe" "$datei" 1920 1080 - >/dev/null 2>&1
    fi
    read -r u s m < <(tail -1 "$tmp/zeit")
    echo "$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }') $((m / 1024)) $datei"
}
find "$@" -type f -print0 | while IFS= read -r -d '' datei; do
    messen frei "$datei" >> "$tmp/frei"
    messen 1G "$datei" >> "$tmp/1G"
done
for lauf in frei 1G; do
    [ $lauf = frei ] && echo "$(wc -l < "$tmp/$lauf") Dateien bei 1920 x 1080, Adressraum frei" \
        || echo "Dieselben unter prlimit --as=1G"
    echo "Langsamste (s Prozessorzeit, MiB Spitze, Datei):"
    sort -rn -k1,1 "$tmp/$lauf" | head -5
    echo "Speicherhungrigste:"
    sort -rn -k2,2 "$tmp/$lauf" | head -5
done
