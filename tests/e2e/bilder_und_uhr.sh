#!/bin/bash
# The further formats, the kept proportions and the clock, as a station uses
# them: a PNG, a JPEG and a bitmap in the picture change, a 4:3 picture of a
# circle on the window's wider box and on the air screen (round on both),
# the clock advancing a second a second on the screen, and in a y4m stream,
# read back through ffmpeg, changing every 25th frame at 25 frames a second.
# Screenshots go to $BILDER_UND_UHR when that is set.
#
#   bilder_und_uhr.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
satz="$(dirname "$programm")/satz"
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/xsitzung.sh"
blick() { /usr/bin/python3 "$hier/bilder_und_uhr.py" "$@"; }
bilder="${BILDER_UND_UHR:-$XS_TMP/bilder}"
mkdir -p "$bilder"

station="$XS_TMP/station"
mkdir "$station"
cd "$station"
kreis="if(lt(hypot(X-320\,Y-240)\,200)\,0\,255)"
ffmpeg -v error -f lavfi -i color=white:s=640x480 -frames:v 1 \
    -vf "format=rgb24,geq=r=255:g='$kreis':b='$kreis'" kreis.png || fehler "ffmpeg schreibt kein PNG"
ffmpeg -v error -f lavfi -i color=0x0000FF:s=320x240 -frames:v 1 blau.jpg || fehler "ffmpeg schreibt kein JPEG"
/usr/bin/python3 "$hier/einfarbig.py" gruen.bmp=0,255,0
printf 'CQ ATV\r\n' > melde.txt
"$satz" flimmrix.cfg rufzeichen=DL0UHR bild_datei=kreis.png call_left=9000 call_top=6000
printf '[Sendung]\nWeitereBildformate=1\nSeitenverhaeltnisBehalten=1\nUhr=1\nUhrOrt=300,300\n' > flimmrix.ini

"$programm" --station . 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
haupt=$(warte_fenster "melde.txt" 20) || { cat "$XS_TMP/stderr" >&2; fehler "kein Hauptfenster"; }
# The circle round (within a pixel or two) and the clock (300 twips = 20 px
# into the client area) on the screen, advancing over a second.
rund_und_uhr() { # WO BILDNAME
    local b h eins zwei
    sleep 1
    read -r b h < <(blick kreis "$bilder/$2.png")
    [ "$b" -gt 100 ] && [ $((b - h)) -le 2 ] && [ $((h - b)) -le 2 ] || fehler "$1 ist der Kreis nicht rund: $b x $h"
    echo "ok    $1 ist der Kreis rund ($b x $h)"
    eins=$(blick uhr 0 0 400 120); sleep 1.1; zwei=$(blick uhr 0 0 400 120)
    [ "$eins" != "$zwei" ] || fehler "$1 geht die Uhr nicht"
    echo "ok    $1 geht die Uhr"
}
rund_und_uhr "im Fenster" fenster
xdotool windowactivate --sync "$haupt"
xdotool key F11
warte_fenster '^ATV-Flimmrix Sendeschirm$' 10 >/dev/null || fehler "kein Sendeschirm"
rund_und_uhr "auf dem Sendeschirm" sendeschirm
# The change every second: the PNG's red middle, the JPEG's blue, the bitmap's green.
kill "$pid"; wait "$pid" 2>/dev/null
"$programm" --station . --bildwechsel 1 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
warte_fenster "melde.txt" 20 >/dev/null || fehler "kein Hauptfenster beim Bildwechsel"
gesehen=$(blick farben 5)
[ "$gesehen" = "blau gruen rot" ] || { cat "$XS_TMP/stderr" >&2; fehler "im Bildwechsel gezeigt: $gesehen"; }
echo "ok    PNG, JPEG und BMP wechseln sich ab"
kill "$pid"; wait "$pid" 2>/dev/null

# The stream: the clock's second in the frames' own time.
"$programm" --station . --y4m strom.y4m --format 320x240@25 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
warte_fenster "melde.txt" 20 >/dev/null || fehler "kein Hauptfenster beim Strom"
sleep 4.5
kill "$pid"; wait "$pid" 2>/dev/null
wechsel=$(blick strom strom.y4m)
/usr/bin/python3 - "$wechsel" <<'PY' || fehler "im Strom wechselt die Uhr nicht jedes 25. Bild: $wechsel"
import sys
w = [int(x) for x in sys.argv[1].split()]
# The first frames may still take the window's final layout.
w = [x for x in w if x > 10]
abstaende = [b - a for a, b in zip(w, w[1:])]
sys.exit(0 if len(w) >= 3 and all(a == 25 for a in abstaende) else 1)
PY
echo "ok    im Strom wechselt die Uhr genau jedes 25. Bild ($wechsel)"
echo "ok"
