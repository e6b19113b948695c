#!/bin/bash
# The remote control on air, on a 1920 x 1080 virtual screen with the fast
# ticker over a 1920 x 1080 picture:
#   Rechenzeit  the program's CPU time without the remote control, and with it
#               on and one client that gets the state and the preview once a
#               second (as the page does), in rounds of SEKUNDEN each; goal:
#               with / without at most 1.2
#   Wirkung     how long from a command sent (call sign on, off, ...) until
#               the screen shows it, 20 times; goal at most 200 ms
#
#   fernsteuerung.sh BUILD_DIR [SEKUNDEN] [RUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-20}
runden=${3:-3}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"
source "$hier/station.sh"
testkarten_station "$bau" call_left=1500 call_top=1500 farbe_call=0x00FFFFFF
cd "$station"
port=$(freier_port)

starte() {
    "$bau/flimmrix" --station . "$@" 2>/dev/null &
    pid=$!
    XS_PIDS+=($pid)
    fenster=$(warte_fenster 'melde.txt' 20) || fehler "kein Hauptfenster"
    xdotool windowactivate --sync "$fenster" 2>/dev/null || true
    xdotool key --window "$fenster" ctrl+F3
    sleep 3
}

# CPU per wall second of the running program over SEKUNDEN, in %.
messen() { cpu_anteil "$pid" "$sekunden"; }

beenden() {
    kill "$pid"
    warte_ende "$pid" 10 || kill -9 "$pid"
}

echo "== Rechenzeit (% eines Kerns, $runden Runden zu $sekunden s)"
: >"$XS_TMP/werte"
for r in $(seq "$runden"); do
    starte
    echo "ohne $(messen)" | tee -a "$XS_TMP/werte"
    beenden
    starte --fernsteuerung "127.0.0.1:$port"
    /usr/bin/python3 "$hier/fernkunde.py" "ws://127.0.0.1:$port/fern" $((sekunden + 5)) >"$XS_TMP/kunde" &
    kunde=$!
    sleep 2
    echo "mit $(messen)" | tee -a "$XS_TMP/werte"
    wait "$kunde"
    cat "$XS_TMP/kunde"
    beenden
done
mediane "$XS_TMP/werte" mit/ohne=1.2

echo "== Wirkung eines Befehls auf dem Schirm"
starte --fernsteuerung "127.0.0.1:$port"
/usr/bin/python3 "$hier/fernkunde.py" "ws://127.0.0.1:$port/fern" 0 20
beenden
