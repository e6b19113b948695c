#!/bin/bash
# The remote control under attack, on a 1920 x 1080 virtual screen with the
# fast ticker, each attack against a fresh start (bench/fernangriff.py):
#   Pingflut          pings as fast as the socket takes them, 15 s, never read
#   Pingflut lesend   the same, reading what comes back
#   acht Stumme       eight clients asking for the state 19 times a second,
#                     never reading, 30 s, with 600 long picture names
#   Ordner            a folder of 20,000 pictures, a client asking for the
#                     state 19 times a second and melde.txt renamed every
#                     0.1 s, 30 s
#   Verbindungswechsel four threads of one address opening a WebSocket and
#                     closing it again as fast as they can, 15 s
#   Seitenabrufe      four threads fetching the page as fast as they can, 15 s
#   300 Rater         300 addresses guessing the password, the operator logging
#                     in every 2 s from 5 s on, 60 s (last: it sets a password)
# Each reports the longest ticker step (goal at most 130 ms) and the peak
# memory above the settled start (goal at most 100 MiB).
#
#   fernangriff.sh BUILD_DIR

bau=$(readlink -f "$1")
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"
source "$hier/station.sh"
testkarten_station "$bau" bild_datei=Apollo.bmp

lauf() { # NAME SEKUNDEN ART [ANZAHL]
    local name=$1 sekunden=$2 art=$3 anzahl=${4:-1}
    local port
    port=$(freier_port)
    "$bau/bench/bench_fern_takt" "$station" "$((sekunden + 4))" "$port" > "$XS_TMP/takt" 2>/dev/null &
    local pid=$!
    for _ in $(seq 100); do grep -q bereit "$XS_TMP/takt" 2>/dev/null && break; sleep 0.1; done
    /usr/bin/python3 "$hier/fernangriff.py" "$port" "$art" "$sekunden" "$anzahl" > "$XS_TMP/angriff" 2>&1 || true
    wait "$pid"
    echo "== $name: $(cat "$XS_TMP/angriff")"
    grep -v bereit "$XS_TMP/takt"
}
lauf "Pingflut" 15 pings
lauf "Verbindungswechsel" 15 wechsel 4
lauf "Seitenabrufe" 15 seiten 4
lauf "Pingflut lesend" 15 pings-lesen

/usr/bin/python3 -c "
import sys
for i in range(600):
    open(f'{sys.argv[1]}/bild-{i:04d}-' + 'x' * 200 + '.bmp', 'wb').write(open(sys.argv[1] + '/Apollo.bmp', 'rb').read(100))
" "$station"
lauf "acht Stumme" 30 zustand 8
rm -f "$station"/bild-*.bmp

for i in $(seq 20000); do ln "$station/Apollo.bmp" "$station/b$i.bmp"; done
umbenennen() {
    while sleep 0.1; do cp "$station/melde.txt" "$station/.melde.neu" && mv "$station/.melde.neu" "$station/melde.txt"; done
}
umbenennen &
XS_PIDS+=($!)
lauf "Ordner mit 20000 Bildern" 30 zustand 1
rm -f "$station"/b[0-9]*.bmp

echo "richtig-geheim" | "$bau/flimmrix" --station "$station" --fernsteuerung-passwort 2>/dev/null
FLIMMRIX_PASSWORT=richtig-geheim lauf "300 Rater" 60 raten 300
