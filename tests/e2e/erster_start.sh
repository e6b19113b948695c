#!/bin/bash
# The real program in an empty folder: the station window comes first, is
# answered from the keyboard, the notes about the missing picture and text are
# closed, Ctrl+X ends the program, and a 322-byte settings file is left. A
# station folder made beforehand gets the default picture and text.
#
#   erster_start.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
source "$(dirname "$0")/xsitzung.sh"

starte_in_leerem_ordner "$programm"

start=$(warte_fenster "^$TITEL( |$)") || fehler "das Stationsfenster erscheint nicht"
xdotool windowactivate --sync "$start"
xdotool key Tab
xdotool type --delay 20 "DL0E2E"
xdotool key Tab
xdotool type --delay 20 "Otto"
xdotool key Return

# Picture and ticker text are missing in an empty folder: one note names both.
warte_fenster '^ATV-Flimmrix$' 10 >/dev/null || fehler "kein Hinweis auf das fehlende Bild"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^ATV-Flimmrix$' >/dev/null 2>&1 || break
    sleep 0.1
done

haupt=$(warte_fenster "^$TITEL( |$)") || fehler "das Hauptfenster erscheint nicht"
[ ! -e flimmrix.cfg ] || fehler "beim ersten Start wurde schon geschrieben"
xdotool windowactivate --sync "$haupt"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"

[ -f flimmrix.cfg ] || fehler "flimmrix.cfg fehlt"
groesse=$(stat -c %s flimmrix.cfg)
[ "$groesse" = 322 ] || fehler "flimmrix.cfg hat $groesse Bytes"
[ "$(head -c 15 flimmrix.cfg)" = "DL0E2E         " ] || fehler "Rufzeichen falsch: $(head -c 15 flimmrix.cfg | od -c)"
[ "$(dd if=flimmrix.cfg bs=1 skip=15 count=15 2>/dev/null)" = "Otto           " ] || fehler "Vorname falsch"

# A station folder made beforehand (mkdir, as an installation script does),
# with a text of its own: the program beside its defaults gives it the
# picture and keeps the text.
gemacht="$XS_TMP/gemacht"
mkdir "$gemacht"
printf 'eigener Text\r\n' > "$gemacht/melde.txt"
"$programm" --station "$gemacht" 2>"$XS_TMP/stderr2" &
pid=$!
XS_PIDS+=($pid)
warte_fenster "^$TITEL( |$)" >/dev/null || fehler "das Stationsfenster erscheint nicht (Ordner vorher angelegt)"
cmp -s "$gemacht/Apollo.bmp" "$(dirname "$programm")/Apollo.bmp" || fehler "der vorher angelegte Ordner bekam kein Bild"
[ "$(cat "$gemacht/melde.txt")" = $'eigener Text\r' ] || fehler "der eigene Text wurde ersetzt"
kill "$pid"
echo "ok"
