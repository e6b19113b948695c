#!/bin/bash
# The ticker on air: its rate over 600 fast ticks, and the whole program's CPU
# time over 60 seconds of the fast ticker running over a 1920 x 1080 picture,
# on a 1920 x 1080 virtual screen.
#
#   ticker.sh BUILD_DIR [SEKUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-60}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"

station="$XS_TMP/station"
mkdir "$station"
cp "$bau/Apollo.bmp" "$bau/melde.txt" "$station/"
"$bau/satz" "$station/flimmrix.cfg" rufzeichen=DL0BEN schrift_groesse=16

echo "== Takt"
"$bau/bench/bench_ticker_takt" "$station" 600

echo "== Rechenzeit"
cd "$station"
"$bau/flimmrix" 2>/dev/null &
pid=$!
XS_PIDS+=($pid)
fenster=$(warte_fenster 'melde.txt' 20) || fehler "kein Hauptfenster"
xdotool windowactivate --sync "$fenster"
xdotool key ctrl+F3
sleep 2
tick=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
vorher=$(cpu)
start=$(date +%s.%N)
sleep "$sekunden"
nachher=$(cpu)
ende=$(date +%s.%N)
/usr/bin/python3 -c "
cpu = ($nachher - $vorher) / $tick
wand = $ende - $start
print(f'{cpu:.2f} s CPU in {wand:.1f} s: {100 * cpu / wand:.2f} % eines Kerns (Ziel unter 1 %)')"
