#!/bin/bash
# The picture decoders under valgrind's check of unwritten memory: every
# kept finding, every real file of ../shared/corpus, and each of those cut
# short at a quarter, a half and one byte before its end (a picture copied
# in while it is read), played once through the fuzz targets' code in the
# release build. Any pixel made from memory nobody wrote fails the run.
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
mkdir -p "$tmp/bild" "$tmp/wmf"
if [ -d "$korpus" ]; then
    for datei in "$korpus"/bmp/* "$korpus"/ico/* "$korpus"/wmf/*; do
        name=$(basename "$datei")
        groesse=$(stat -c %s "$datei")
        cp "$datei" "$tmp/bild/$name"
        for teil in $((groesse / 4)) $((groesse / 2)) $((groesse - 1)); do
            head -c "$teil" "$datei" > "$tmp/bild/$name.$teil"
        done
        case $name in *.wmf) cp "$tmp/bild/$name"* "$tmp/wmf/" ;; esac
    done
fi
export QT_QPA_PLATFORM=offscreen
status=0
for ziel in bild wmf; do
    quellen=("$tmp/$ziel")
    [ -d "$hier/funde/$ziel" ] && quellen+=("$hier/funde/$ziel")
    echo "== $ziel unter valgrind"
    valgrind -q --error-exitcode=1 --track-origins=no "$bau/tests/${ziel}_nachspiel" "${quellen[@]}" || status=1
done
exit $status
