#!/bin/bash
# The clock's cost on air: the program's CPU time with the fast ticker over
# the test card on a 1920 x 1080 virtual screen, the clock off and on, in
# alternating rounds of SEKUNDEN each; goal: on / off at most 1.1.
#
#   uhr.sh BUILD_DIR [SEKUNDEN] [RUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-20}
runden=${3:-3}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"
source "$hier/station.sh"
testkarten_station "$bau"
cd "$station"

messen() { # UHR: 0 or 1
    printf '[Sendung]\nLaufschrift=100\nUhr=%s\n' "$1" > flimmrix.ini
    "$bau/flimmrix" --station . 2>/dev/null &
    local pid=$!
    XS_PIDS+=($pid)
    warte_fenster 'melde.txt' 20 >/dev/null || fehler "kein Hauptfenster"
    sleep 3
    cpu_anteil "$pid" "$sekunden"
    kill "$pid"
    warte_ende "$pid" 10 || kill -9 "$pid"
}

echo "== Uhr (% eines Kerns, $runden Runden zu $sekunden s)"
: >"$XS_TMP/werte"
for r in $(seq "$runden"); do
    echo "ohne $(messen 0)" | tee -a "$XS_TMP/werte"
    echo "mit $(messen 1)" | tee -a "$XS_TMP/werte"
done
mediane "$XS_TMP/werte" mit/ohne=1.1
