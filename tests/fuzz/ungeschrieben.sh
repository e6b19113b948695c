#!/bin/bash
# The decoders under valgrind's check of unwritten memory: every kept
# finding, every real file of ../shared/corpus (for the live input: short
# streams ffmpeg makes), and each of those cut short at a quarter, a half
# and one byte before its end (a picture copied in while it is read, a
# stream that breaks off), played once through the fuzz targets' code in
# the release build. Any pixel made from memory nobody wrote fails the run.
#   ungeschrieben.sh BAUORDNER
set -euo pipefail
bau=$(readlink -f "$1")
hier=$(dirname "$(readlink -f "$0")")
korpus=${FLIMMRIX_KORPUS:-$(readlink -f "$hier/../../..")/shared/corpus}
if [ ! -d "$korpus" ]; then
    [ -n "${CI:-}" ] && { echo "FEHLER: $korpus fehlt; unter CI ist das ein Fehler" >&2; exit 1; }
    echo "Hinweis: $korpus fehlt, nur die Funde werden gespielt"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bild" "$tmp/wmf" "$tmp/zuspiel"
kuerzen() { # DATEI ORDNER: the file and its three shortened copies
    local name groesse
    name=$(basename "$1")
    groesse=$(stat -c %s "$1")
    cp "$1" "$2/$name"
    for teil in $((groesse / 4)) $((groesse / 2)) $((groesse - 1)); do
        head -c "$teil" "$1" > "$2/$name.$teil"
    done
}
for codec in mpeg2video libx264 libx265; do
    ffmpeg -loglevel quiet -y -f lavfi -i testsrc2=s=160x120:r=25:d=0.5 -c:v "$codec" -f mpegts "$tmp/$codec.ts"
    kuerzen "$tmp/$codec.ts" "$tmp/zuspiel"
done
if [ -d "$korpus" ]; then
    for datei in "$korpus"/bmp/* "$korpus"/ico/* "$korpus"/wmf/*; do
        name=$(basename "$datei")
        kuerzen "$datei" "$tmp/bild"
        case $name in *.wmf) cp "$tmp/bild/$name"* "$tmp/wmf/" ;; esac
    done
fi
export QT_QPA_PLATFORM=offscreen
status=0
for ziel in bild wmf zuspiel; do
    quellen=("$tmp/$ziel")
    [ -d "$hier/funde/$ziel" ] && quellen+=("$hier/funde/$ziel")
    echo "== $ziel unter valgrind"
    valgrind -q --error-exitcode=1 --track-origins=no "$bau/tests/${ziel}_nachspiel" "${quellen[@]}" || status=1
done
exit $status
