#!/bin/bash
# The station window of a first start and the two info windows offer the
# window manager neither minimise nor maximise: one click there would take
# the main window, and with it the air picture, off the screen. Checked in
# what openbox allows them (_NET_WM_ALLOWED_ACTIONS).
#
#   fensteraktionen.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
source "$(dirname "$0")/xsitzung.sh"

# The actions the window manager allows a window, one per line.
erlaubt() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | tr -d ' ' | cut -d= -f2 | tr ',' '\n'; }
pruefe_fenster() { # WINDOW NAME
    local aktionen
    for _ in $(seq 30); do
        aktionen=$(erlaubt "$1")
        echo "$aktionen" | grep -q _NET_WM_ACTION_MOVE && break
        sleep 0.1
    done
    echo "$aktionen" | grep -q _NET_WM_ACTION_MOVE || fehler "$2: keine erlaubten Aktionen gesetzt"
    if echo "$aktionen" | grep -Eq '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT|FULLSCREEN)'; then
        fehler "$2 erlaubt: $(echo $aktionen)"
    fi
    echo "ok    $2: $(echo $aktionen)"
}

starte_in_leerem_ordner "$programm"

start=$(warte_fenster "^$TITEL( |$)") || fehler "das Stationsfenster erscheint nicht"
pruefe_fenster "$start" "das Stationsfenster"
xdotool windowactivate --sync "$start"
xdotool key Tab
xdotool type --delay 20 "DL0E2E"
xdotool key Return
# The note about the missing picture and text.
warte_fenster '^ATV-Flimmrix$' 10 >/dev/null && { sleep 0.3; xdotool key Return; }

haupt=$(warte_fenster "^$TITEL( |$)") || fehler "das Hauptfenster erscheint nicht"
for taste in F1 F2; do
    xdotool windowactivate --sync "$haupt"
    xdotool key $taste
    info=$(warte_fenster "^$TITEL (für|User)" 10) || fehler "$taste: kein Infofenster"
    pruefe_fenster "$info" "$taste ($(xdotool getwindowname "$info"))"
    xdotool windowactivate --sync "$info"
    xdotool key Return
    sleep 0.3
done
xdotool windowactivate --sync "$haupt"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
echo "ok"
