#!/bin/bash
# The video stream while the program runs as a window on a 1920 x 1080
# virtual screen with openbox, the fast ticker on: whole-process CPU, frames
# repeated or dropped per minute, and the frame count against the time.
# Each format once without picture change and once with the 1 s change over
# ten 1920 x 1080 bitmaps. The stream goes into a pipe that a reader empties
# as fast as it comes.
#
#   sendung.sh BUILD_DIR [SEKUNDEN] [FORMAT ...]
# Defaults: 60 s, 720x576@25 and 1920x1080@25.

bau=$(readlink -f "$1")
sekunden=${2:-60}
shift 2 || shift $#
formate=("$@")
[ ${#formate[@]} -gt 0 ] || formate=(720x576@25 1920x1080@25)
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"

source "$hier/station.sh"
zehn_bilder_station "$bau"

takt=$(getconf CLK_TCK)

# CPU seconds (user + system) of a process so far.
cpu() { awk -v t="$takt" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }

messen() {
    local format=$1 wechsel=$2 pid fenster vorher nachher
    local extra=()
    [ "$wechsel" = ja ] && extra=(--bildwechsel 1)
    rm -f "$XS_TMP/rohr" && mkfifo "$XS_TMP/rohr"
    cat "$XS_TMP/rohr" >/dev/null &
    XS_PIDS+=($!)
    (cd "$station" && exec "$bau/flimmrix" --station . --y4m "$XS_TMP/rohr" --format "$format" "${extra[@]}") 2>"$XS_TMP/stderr" &
    pid=$!
    XS_PIDS+=($pid)
    fenster=$(warte_fenster 'melde.txt' 20) || fehler "das Hauptfenster erscheint nicht"
    xdotool windowactivate --sync "$fenster"
    xdotool key ctrl+F3 # "Schrift schnell"
    sleep 5             # past the start
    vorher=$(cpu "$pid")
    sleep "$sekunden"
    nachher=$(cpu "$pid")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    local zeile
    zeile=$(grep '^Video:' "$XS_TMP/stderr" || echo "Video: keine Zahlen")
    awk -v f="$format" -v w="$wechsel" -v a="$vorher" -v b="$nachher" -v s="$sekunden" -v z="$zeile" -v r="${format##*@}" 'BEGIN {
        split(z, t, " ");
        n = t[2]; sek = t[5]; wdh = t[8]; verw = t[11];
        printf "%-13s Bildwechsel %-4s CPU %5.1f %% eines Kerns | %d Bilder in %.3f s (Soll %.1f, Abweichung %+.1f) | je Minute %.1f wiederholt, %.1f verworfen\n",
            f, w, 100 * (b - a) / s, n, sek, sek * r, n - sek * r, 60 * wdh / sek, 60 * verw / sek
    }'
}

for format in "${formate[@]}"; do
    messen "$format" nein
    messen "$format" ja
done
