#!/bin/bash
# A station with one screen and the air screen on, worked by keys as an
# operator works it: F1 and Enter, Ctrl+P (no printer here: its question and
# Enter), Ctrl+B, a picture and Enter. Each dialog and panel comes over the air screen
# while it is open; afterwards the air screen is on top again and the screen
# shows the air picture whole: the picture's red up to the top edge, no title
# bar, no menu, no grey margin. A screenshot after each step is kept in
# $SENDESCHIRM_BILDER when that is set.
#
#   sendeschirm_vorn.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
satz="$(dirname "$programm")/satz"
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/xsitzung.sh"

station_anlegen "karte.bmp=220,0,0 karte2.bmp=220,0,0" rufzeichen=DL0EIN bild_datei=karte.bmp

blick() { /usr/bin/python3 "$hier/sendeschirm_vorn.py" "$@"; }
bilder="${SENDESCHIRM_BILDER:-$XS_TMP/bilder}"
mkdir -p "$bilder"

# The air screen whole and on top: red at the top edge and at the left,
# where the window has its title bar, its menu and its grey margin.
luft_ganz() {
    local schritt=$1 oben
    for _ in $(seq 30); do
        oben=$(blick oben)
        [ "$oben" = "ATV-Flimmrix Sendeschirm" ] && [ "$(blick farbe 640 2)" = "220,0,0" ] \
            && [ "$(blick farbe 3 300)" = "220,0,0" ] && break
        sleep 0.1
    done
    blick bild "$bilder/$schritt.png"
    [ "$oben" = "ATV-Flimmrix Sendeschirm" ] || fehler "$schritt: oben liegt „$oben“, nicht der Sendeschirm"
    [ "$(blick farbe 640 2)" = "220,0,0" ] || fehler "$schritt: am oberen Rand $(blick farbe 640 2) statt des Bildes"
    [ "$(blick farbe 3 300)" = "220,0,0" ] || fehler "$schritt: am linken Rand $(blick farbe 3 300) statt des Bildes"
    echo "ok    $schritt: der Sendeschirm liegt oben, das Sendebild ist ganz zu sehen"
}

# Window $2 (a name pattern) is on top while it is open.
liegt_oben() {
    local schritt=$1 muster=$2 oben
    for _ in $(seq 50); do
        oben=$(blick oben)
        echo "$oben" | grep -Eq "$muster" && break
        sleep 0.1
    done
    blick bild "$bilder/$schritt.png"
    echo "$oben" | grep -Eq "$muster" || fehler "$schritt: oben liegt „$oben“"
    echo "ok    $schritt: „$oben“ liegt oben"
}

"$programm" --station . 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
haupt=$(warte_fenster 'melde.txt' 20) || { cat "$XS_TMP/stderr" >&2; fehler "kein Hauptfenster"; }
xdotool windowactivate --sync "$haupt"
xdotool key F11
warte_fenster '^ATV-Flimmrix Sendeschirm$' 10 >/dev/null || fehler "kein Sendeschirm"
luft_ganz "1-sendeschirm"

xdotool key F1
liegt_oben "2-programminfo" "^$TITEL für"
xdotool key Return
luft_ganz "3-nach-F1"

xdotool key ctrl+p
liegt_oben "4-drucken" '^ATV-Flimmrix$'
xdotool key Return
luft_ganz "5-nach-Strg-P"

xdotool key ctrl+b
liegt_oben "6-bildwahl" 'melde.txt'
# The next picture of the list, taken with Enter.
xdotool key Down Return
luft_ganz "7-nach-Strg-B"

# One F11 takes the air screen off again, and the window is there.
xdotool key F11
for _ in $(seq 30); do [ "$(blick oben)" != "ATV-Flimmrix Sendeschirm" ] && break; sleep 0.1; done
[ "$(blick oben)" != "ATV-Flimmrix Sendeschirm" ] || fehler "F11 nimmt den Sendeschirm nicht fort"
xdotool windowactivate --sync "$haupt"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
echo "ok"
