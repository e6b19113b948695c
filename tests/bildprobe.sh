#!/bin/bash
# bildprobe draws a picture at the given size through the program's own
# loading code, and fails with the program's message when it cannot.
#   bildprobe.sh BUILD_DIR
set -eu
bau=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# No display and no platform chosen: it runs all the same.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; "$bau/bildprobe" "$bau/Apollo.bmp" 320 180 "$tmp/karte.png") \
    || { echo "ohne Bildschirm geht es nicht"; exit 1; }
[ "$(head -c 8 "$tmp/karte.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || { echo "kein PNG"; exit 1; }
groesse=$(/usr/bin/python3 -c "import struct,sys;d=open(sys.argv[1],'rb').read(24);print(*struct.unpack('>II',d[16:24]))" "$tmp/karte.png")
[ "$groesse" = "320 180" ] || { echo "Größe $groesse"; exit 1; }
# "-" draws and writes nothing.
(cd "$tmp" && "$bau/bildprobe" "$bau/Apollo.bmp" 320 180 - > "$tmp/aus") || { echo "Rückgabe bei -"; exit 1; }
[ ! -s "$tmp/aus" ] && [ ! -e "$tmp/-" ] || { echo "bei - wurde geschrieben"; exit 1; }

set +e
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
"$bau/bildprobe" "$tmp/fehlt.bmp" 10 10 "$tmp/x.png" 2>"$tmp/fehler"
rc=$?
set -e
[ $rc = 1 ] || { echo "Rückgabe $rc bei fehlender Datei"; exit 1; }
grep -q "ist nicht vorhanden" "$tmp/fehler" || { cat "$tmp/fehler"; exit 1; }
[ ! -e "$tmp/x.png" ] || { echo "PNG trotz Fehler"; exit 1; }
echo ok
