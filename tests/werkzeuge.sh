#!/bin/bash
# The build's tools answer --help with their usage and write nothing, and
# refuse an option they do not know (status 2), writing nothing either.
#
#   werkzeuge.sh BUILD_DIR

bau=$(readlink -f "$1")
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner" || exit 1
export QT_QPA_PLATFORM=offscreen
fehler=0
for werkzeug in satz testbild bildprobe beispieltext; do
    ausgabe=$("$bau/$werkzeug" --help 2>/dev/null)
    status=$?
    if [ "$status" != 0 ] || [[ "$ausgabe" != Aufruf:* ]]; then
        echo "FEHLER: $werkzeug --help endet mit $status: $ausgabe"
        fehler=1
    fi
    "$bau/$werkzeug" ausgabe.x --gibtsnicht >/dev/null 2>&1
    status=$?
    [ "$status" = 2 ] || { echo "FEHLER: $werkzeug mit unbekannter Angabe endet mit $status"; fehler=1; }
    if [ -n "$(ls -A)" ]; then
        echo "FEHLER: $werkzeug hat geschrieben: $(ls -A)"
        fehler=1
        rm -rf ./* ./.[!.]* 2>/dev/null
    fi
done
[ "$fehler" = 0 ] && echo ok
exit "$fehler"
