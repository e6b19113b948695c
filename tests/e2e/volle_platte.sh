#!/bin/bash
# A headless station whose disk is full (a 20 MB tmpfs as its folder, filled
# up): what the remote control changes is answered with the German reason,
# never "ok", and the side file and the ticker text stay byte for byte as
# they were. After a power cut (SIGKILL), with room again, the station starts
# with its stream and its remote control as before.
#
#   volle_platte.sh PATH/TO/flimmrix
#
# Runs in a mount namespace of its own, so that nothing else sees the small
# disk; that needs root (as CI runs): skipped otherwise, failed under CI.

programm=$(readlink -f "$1")
hier=$(dirname "$(readlink -f "$0")")
if [ -z "${VOLLE_PLATTE_INNEN:-}" ]; then
    if ! unshare --mount true 2>/dev/null; then
        [ -n "${CI:-}" ] && { echo "FEHLER: kein eigener Mount-Namensraum (braucht root)" >&2; exit 1; }
        echo "übersprungen: kein eigener Mount-Namensraum (braucht root)"
        exit 77
    fi
    VOLLE_PLATTE_INNEN=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

set -eu
satz="$(dirname "$programm")/satz"
fern=(/usr/bin/python3 "$hier/../../tools/fern.py")
tmp=$(mktemp -d)
pid=""
ende() {
    if [ -n "$pid" ]; then
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    cd /
    umount "$tmp/station" 2>/dev/null || umount -l "$tmp/station" 2>/dev/null || true
    rm -rf "$tmp" || true
}
trap ende EXIT
fehler() { echo "FEHLER: $*" >&2; [ -f "$tmp/stderr" ] && sed 's/^/  stderr: /' "$tmp/stderr" >&2; exit 1; }

station="$tmp/station"
mkdir "$station"
mount -t tmpfs -o size=20m tmpfs "$station"
cd "$station"
cp "$(dirname "$programm")/Apollo.bmp" .
printf '# Kommentar\r\nCQ ATV\r\n' > melde.txt
"$satz" flimmrix.cfg rufzeichen=DL0VOL bild_datei=Apollo.bmp text_datei=melde.txt
port=$(/usr/bin/python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")
printf '[Sendung]\nBildwechsel=0\nSendeschirm=0\nSendeweg=["--y4m","/dev/null"]\nFernsteuerung=1\nFernsteuerungOrt=127.0.0.1:%s\n' \
    "$port" > flimmrix.ini
adresse="ws://127.0.0.1:$port/fern"

starten() {
    QT_QPA_PLATFORM=offscreen "$programm" --station "$station" 2>"$tmp/stderr" &
    pid=$!
    for _ in $(seq 100); do
        "${fern[@]}" --adresse "$adresse" '{"befehl":"zustand"}' >"$tmp/zustand" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fehler "das Programm endete beim Start"
        sleep 0.2
    done
    fehler "die Fernsteuerung antwortet nicht"
}

starten
grep -q '"sendung": "läuft' "$tmp/zustand" || fehler "das Video läuft nicht: $(cat "$tmp/zustand")"
cp flimmrix.ini melde.txt "$tmp/"
"${fern[@]}" --adresse "$adresse" '{"befehl":"zeilen"}' >"$tmp/zeilen"
stand=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["zeilen"]["stand"])' "$tmp/zeilen")

dd if=/dev/zero of=fuellung bs=1M 2>/dev/null || true
[ "$(df --output=avail . | tail -1 | tr -d " ")" = 0 ] || fehler "die Platte ist nicht voll"

# A setting of the side file, and new ticker lines: both refused with the reason.
for befehl in '{"befehl":"bildwechsel","sekunden":30}' \
              "{\"befehl\":\"zeilen\",\"zeilen\":[\"QRV auf 10 GHz\"],\"stand\":\"$stand\"}"; do
    status=0
    "${fern[@]}" --adresse "$adresse" "$befehl" >"$tmp/antwort" 2>&1 || status=$?
    [ "$status" = 1 ] || fehler "$befehl: Status $status: $(cat "$tmp/antwort")"
    grep -q '"typ": "fehler"' "$tmp/antwort" && grep -q 'Der Datenträger ist voll' "$tmp/antwort" ||
        fehler "$befehl: $(cat "$tmp/antwort")"
done
cmp -s flimmrix.ini "$tmp/flimmrix.ini" || fehler "flimmrix.ini hat sich geändert: $(od -c flimmrix.ini | head -3)"
cmp -s melde.txt "$tmp/melde.txt" || fehler "melde.txt hat sich geändert"
[ "$(ls -A | sort | tr '\n' ' ')" = "Apollo.bmp flimmrix.cfg flimmrix.ini flimmrix.lock fuellung melde.txt " ] ||
    fehler "im Ordner ist etwas liegen geblieben: $(ls -A)"
grep -q '^flimmrix: Die Einstellung ist nicht gesichert' "$tmp/stderr" || fehler "keine Zeile auf stderr"

# A power cut, then room again: the station comes back as it was.
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
rm fuellung
starten
grep -q '"sendung": "läuft' "$tmp/zustand" || fehler "nach dem Neustart läuft das Video nicht: $(cat "$tmp/zustand")"
grep -q '"bildwechsel": 0' "$tmp/zustand" || fehler "der Bildwechsel ist nicht der gesicherte: $(cat "$tmp/zustand")"
echo "ok"
