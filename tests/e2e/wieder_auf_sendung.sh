#!/bin/bash
# A power cut on air: the station runs with the automatic picture change, the
# air screen and the fast ticker, and is killed (SIGKILL, nothing saved). The
# next start, without any option, comes back the same: the air screen covers
# the screen and the pictures change on it. What the command line switched on
# is not what comes back: only the operator's own actions (keys, the remote)
# are kept.
#
#   wieder_auf_sendung.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
satz="$(dirname "$programm")/satz"
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/xsitzung.sh"

# Two pictures of one colour each, red and blue.
station_anlegen "a_rot.bmp=255,0,0 b_blau.bmp=0,0,255" rufzeichen=DL0PWR bild_datei=a_rot.bmp

# The colour in the middle of the screen, as the transmitter sees it.
mitte() {
    /usr/bin/python3 -c "
from Xlib import display, X
d = display.Display(); r = d.screen().root; g = r.get_geometry()
p = r.get_image(g.width // 2, g.height // 3, 1, 1, X.ZPixmap, 0xffffffff).data
print('%d,%d,%d' % (p[2], p[1], p[0]))"
}

port=$(freier_port)
"$programm" --station . --bildwechsel 10 --fernsteuerung "127.0.0.1:$port" 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
haupt=$(warte_fenster 'melde.txt' 20) || { cat "$XS_TMP/stderr" >&2; fehler "kein Hauptfenster"; }
xdotool windowactivate --sync "$haupt"
xdotool key ctrl+F3
xdotool key F11
warte_fenster '^ATV-Flimmrix Sendeschirm$' 10 >/dev/null || fehler "kein Sendeschirm"
sleep 0.5
grep -q '^Bildwechsel=0$' flimmrix.ini || fehler "die Angabe --bildwechsel wurde gemerkt: $(cat flimmrix.ini)"
grep -q '^Fernsteuerung' flimmrix.ini && fehler "die Angabe --fernsteuerung wurde gemerkt: $(cat flimmrix.ini)"
# The picture change every second, from the remote as from a phone.
/usr/bin/python3 "$hier/../../tools/fern.py" --adresse "ws://127.0.0.1:$port/fern" '{"befehl":"bildwechsel","sekunden":1}' >/dev/null \
    || fehler "die Fernsteuerung nimmt den Bildwechsel nicht"
sleep 1
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
grep -q '^Bildwechsel=1$' flimmrix.ini || fehler "der Bildwechsel ist nicht gemerkt: $(cat flimmrix.ini)"
grep -q '^Sendeschirm=1$' flimmrix.ini || fehler "der Sendeschirm ist nicht gemerkt: $(cat flimmrix.ini)"
grep -q '^Laufschrift=100$' flimmrix.ini || fehler "die Geschwindigkeit ist nicht gemerkt: $(cat flimmrix.ini)"
echo "ok    nach dem Stromausfall: $(tr '\n' ' ' < flimmrix.ini)"

"$programm" --station . 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
schirm=$(warte_fenster '^ATV-Flimmrix Sendeschirm$' 20) || fehler "der Sendeschirm kommt nicht wieder"
sleep 1
farben=()
for _ in $(seq 8); do
    farben+=("$(mitte)")
    sleep 0.4
done
echo "ok    Farben in der Bildmitte: ${farben[*]}"
printf '%s\n' "${farben[@]}" | grep -qx '2[0-9][0-9],0,0' || fehler "kein rotes Bild auf dem Sendeschirm"
printf '%s\n' "${farben[@]}" | grep -qx '0,0,2[0-9][0-9]' || fehler "der Bildwechsel läuft nicht wieder"
kill -TERM "$pid"
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
echo "ok    wieder auf Sendung wie zuvor"
