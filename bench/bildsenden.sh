#!/bin/bash
# A picture from the remote page on air, on a 1920 x 1080 virtual screen with
# the fast ticker over the test card: 5.2 MB bitmaps sent one after another
# (bench/bildsenden.py), each timed from its last byte sent until it is on
# the screen (goal under 1 s); meanwhile the longest ticker step (goal at
# most 130 ms) and the peak memory above the settled start (goal at most
# 100 MiB). Then the same with the largest bitmap a station takes from afar
# (4K UHD, 3840 x 2160: 24.9 MB, 31.6 MiB decoded).
#
#   bildsenden.sh BUILD_DIR [RUNDEN]

bau=$(readlink -f "$1")
runden=${2:-6}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"
source "$hier/station.sh"
testkarten_station "$bau" bild_datei=Apollo.bmp

senden() { # RUNDEN [BREITExHOEHE]
    local port pid
    port=$(freier_port)
    rm -f "$XS_TMP/takt"
    "$bau/bench/bench_fern_takt" "$station" "$(($1 * 3 + 6))" "$port" > "$XS_TMP/takt" 2>/dev/null &
    pid=$!
    XS_PIDS+=($pid)
    for _ in $(seq 100); do grep -q bereit "$XS_TMP/takt" 2>/dev/null && break; sleep 0.1; done
    /usr/bin/python3 "$hier/bildsenden.py" "$port" "$@" || fehler "Bildversand"
    wait "$pid"
    grep -v bereit "$XS_TMP/takt"
}
echo "== Bild von der Fernsteuerung"
senden "$runden"
rm -f "$station"/gesandt*.bmp
echo "== Das größte Bild von der Fernsteuerung"
senden 3 3840x2160
