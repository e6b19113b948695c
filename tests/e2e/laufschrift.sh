#!/bin/bash
# The real program runs a ticker text from its station folder; what the
# ticker line shows, and the check marks of the menu, are read through the
# accessibility bus as a screen reader would read them.
#
#   laufschrift.sh PATH/TO/flimmrix PATH/TO/Apollo.bmp
# Runs itself inside a D-Bus session of its own.

if [ -z "${LAUFSCHRIFT_IN_DBUS:-}" ]; then
    export LAUFSCHRIFT_IN_DBUS=1
    exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)
fi

programm=$(readlink -f "$1")
bild=$(readlink -f "$2")
hier=$(dirname "$(readlink -f "$0")")
source "$hier/xsitzung.sh"

station="$XS_TMP/station"
mkdir "$station"
cd "$station"
cp "$bild" Apollo.bmp
"$(dirname "$programm")/satz" flimmrix.cfg rufzeichen=DL0E2E vorlauf=5
# Windows-1252, as the station's editor saved it.
printf '# Kommentar\r\nGr\xfc\xdfe aus K\xf6ln\r\nZweite Zeile\r\n' > melde.txt

# Qt looks for the accessibility bus once, at its start: bring it up first.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0).childCount"

"$programm" --station . 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
fenster=$(warte_fenster 'melde.txt' 20) || fehler "das Hauptfenster erscheint nicht"
xdotool windowactivate --sync "$fenster"

/usr/bin/python3 "$hier/laufschrift.py" "$pid"

# "Programm beenden" ends the program cleanly.
xdotool windowactivate --sync "$fenster"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
echo "ok"
