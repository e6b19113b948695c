#!/bin/bash
# The ticker on air: its rate over 600 fast ticks, then the whole program's
# CPU time with the fast ticker running over a 1920 x 1080 picture on a
# 1920 x 1080 virtual screen, three ways in turn, in rounds of SEKUNDEN each:
#   minimal     a minimal Qt program (bench/minimalticker.cpp): the same
#               picture maximised, the same text stepped every 100 ms in a
#               strip along the bottom that alone is repainted
#   fenster     the program, its window alone
#   sendeschirm the program with the air screen over the window
# Ratios: fenster / minimal and sendeschirm / minimal (goal at most 1.0 each:
# the air screen over the window costs no more than the minimal ticker),
# sendeschirm / fenster (at most 1.2), from the medians of the rounds.
#
#   ticker.sh BUILD_DIR [SEKUNDEN] [RUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-20}
runden=${3:-3}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"
source "$hier/station.sh"
testkarten_station "$bau"

echo "== Takt"
"$bau/bench/bench_ticker_takt" "$station" 600
# With the air screen and a stream of its size beside it: one ticker line
# drawn per tick serves both.
echo "== Takt mit Sendeschirm und Video 1920x1080@25"
"$bau/bench/bench_ticker_takt" "$station" 300 --sendeschirm 1 --y4m /dev/null --format 1920x1080@25

cd "$station"

# One round of one way: CPU seconds per wall second while it runs.
runde() {
    local art=$1 pid fenster
    case $art in
    minimal)
        "$bau/bench/minimalticker" Apollo.bmp melde.txt 16 2>/dev/null &
        pid=$!
        fenster=$(warte_fenster '^Minimal mit Laufschrift$' 20) || fehler "kein Fenster ($art)"
        ;;
    fenster | sendeschirm)
        if [ "$art" = sendeschirm ]; then
            "$bau/flimmrix" --station . --sendeschirm 1 2>/dev/null &
        else
            "$bau/flimmrix" --station . 2>/dev/null &
        fi
        pid=$!
        fenster=$(warte_fenster 'melde.txt' 20) || fehler "kein Hauptfenster ($art)"
        xdotool windowactivate --sync "$fenster" 2>/dev/null || true
        xdotool key --window "$fenster" ctrl+F3
        ;;
    esac
    XS_PIDS+=($pid)
    sleep 3
    cpu_anteil "$pid" "$sekunden"
    kill "$pid"
    warte_ende "$pid" 10 || kill -9 "$pid"
}

echo "== Rechenzeit (% eines Kerns, $runden Runden zu $sekunden s)"
: >"$XS_TMP/werte"
for r in $(seq "$runden"); do
    arten=(minimal fenster sendeschirm)
    [ $((r % 2)) -eq 0 ] && arten=(sendeschirm fenster minimal)
    for art in "${arten[@]}"; do
        wert=$(runde "$art")
        echo "$art $wert" | tee -a "$XS_TMP/werte"
    done
done
mediane "$XS_TMP/werte" fenster/minimal=1.0 sendeschirm/minimal=1.0 sendeschirm/fenster=1.2
