#!/bin/bash
# The remote control in a real browser: the station runs under a virtual
# screen with a password set, and headless Chromium works its page (through
# fernsteuerung.py). The picture and the call sign it switches must change
# the screen's pixels; a wrong password, a path out of the station folder, an
# oversized message and a foreign page must be refused, and the station
# stays on air throughout. The call sign, a ticker line and a picture sent
# from the page, once saved there, are on air again after a power cut.
#
#   fernsteuerung.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
satz="$(dirname "$programm")/satz"
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/xsitzung.sh"

# Two pictures of one colour each (and the default, given to the folder); a
# third, blue too, just outside the folder, and a yellow one to send.
station_anlegen "rot.bmp=255,0,0 blau.bmp=0,0,255 ../draussen.bmp=0,0,255 ../gelb.bmp=255,255,0" \
    rufzeichen=DL0WEB bild_datei=rot.bmp call_left=1500 call_top=1500 farbe_call=0x00FFFFFF farbe_text=0x0000FF00

# The password, as an operator sets it on a headless station.
echo "richtig-geheim" | "$programm" --station . --fernsteuerung-passwort 2>"$XS_TMP/passwort" \
    || { cat "$XS_TMP/passwort" >&2; fehler "--fernsteuerung-passwort"; }
grep -q '^FernsteuerungPasswort=pbkdf2-sha256\$100000\$' flimmrix.ini || fehler "kein Schlüssel in flimmrix.ini"
grep -q "richtig-geheim" flimmrix.ini && fehler "das Passwort steht im Klartext in flimmrix.ini"
[ "$(stat -c %a flimmrix.ini)" = 600 ] || fehler "flimmrix.ini ist für andere lesbar ($(stat -c %a flimmrix.ini))"

port=$(freier_port)
"$programm" --station . --fernsteuerung "127.0.0.1:$port" 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
warte_fenster "melde.txt" 30 >/dev/null || { cat "$XS_TMP/stderr" >&2; fehler "kein Fenster"; }

/usr/bin/python3 "$hier/fernsteuerung.py" "http://127.0.0.1:$port/" "$pid" "$XS_TMP" \
    || { cat "$XS_TMP/stderr" >&2; fehler "die Fernsteuerung im Browser"; }
kill -0 "$pid" 2>/dev/null || fehler "das Programm lief nicht bis zum Ende des Tests"
grep -q "Fernsteuerung unter http://127.0.0.1:$port/" "$XS_TMP/stderr" || fehler "keine Adresse auf stderr"

# A power cut, and the next start.
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
[ "$(head -c 15 flimmrix.cfg)" = "DL0WEB/PORTABEL" ] || fehler "das Rufzeichen steht nicht im Satz: $(head -c 15 flimmrix.cfg)"
cmp -s gelb.bmp ../gelb.bmp || fehler "das gesandte Bild liegt nicht Byte für Byte im Stationsordner"
[ -z "$(ls -A | grep '^\.flimmrix-empfang')" ] || fehler "Reste einer Übertragung im Stationsordner"
"$programm" --station . 2>"$XS_TMP/stderr2" &
pid=$!
XS_PIDS+=($pid)
warte_fenster "melde.txt" 30 >/dev/null || { cat "$XS_TMP/stderr2" >&2; fehler "kein Fenster nach dem Neustart"; }
/usr/bin/python3 "$hier/fernsteuerung.py" --nachher "$XS_TMP" || fehler "nach dem Neustart nicht wie von der Seite gelassen"
echo "ok"
