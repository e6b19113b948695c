#!/bin/bash
# The DATV transport stream made in the program, against the pipeline the
# README gave before (flimmrix --y4m - | ffmpeg … -f mpegts):
#   CPU    720x576@25, H.264 at 1 Mbit/s video, without a screen, summed over
#          all processes (goal: the program alone at most 0.9 of the pipeline)
#   Takt   the longest ticker step with the fast ticker while streaming, as
#          a window on a 1920 x 1080 screen (goal at most 130 ms), at
#          333 kS/s DVB-S2 and at 1920x1080@25, 8 Mbit/s
#   SDT    the time from a call sign changed through the remote control to
#          the SDT that names it, as a receiver on UDP gets it
#   Bild   the ticker line's PSNR at 333 kS/s DVB-S2 QPSK 2/3 (440 310 bit/s),
#          both encoders fed the same recorded frames (goal: no worse)
#
#   datv.sh BUILD_DIR [SEKUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-30}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"
source "$hier/station.sh"
anzeige=$DISPLAY
testkarten_station "$bau" bild_datei=Apollo.bmp
# Headless the fast ticker comes from the side file.
printf '[Sendung]\nLaufschrift=100\n' > "$station/flimmrix.ini"
export -n DISPLAY

# A headless program in the background; its PID in p.
kopflos() {
    (cd "$station" && QT_QPA_PLATFORM=offscreen exec "$bau/flimmrix" --station . "$@" 2>/dev/null) &
    p=$!
}

read -r rate video < <("$bau/bench/bench_datv_bild" - - 1137842)
x264=(-c:v libx264 -preset veryfast -tune zerolatency -b:v "$video" -maxrate "$video" -bufsize "$((video / 2))"
      -g 25 -bf 0 -pix_fmt yuv420p)

# CPU of the program alone, then of the program and ffmpeg in a pipe.
kopflos --ts "$XS_TMP/cpu.ts" --ts-rate "$rate" --format 720x576@25
sleep 5
a=$(cpu "$p")
sleep "$sekunden"
b=$(cpu "$p")
kill -TERM "$p"; wait "$p" 2>/dev/null
innen=$(( b - a ))

rm -f "$XS_TMP/rohr" && mkfifo "$XS_TMP/rohr"
ffmpeg -loglevel error -f yuv4mpegpipe -i "$XS_TMP/rohr" "${x264[@]}" -f mpegts -muxrate "$rate" -y "$XS_TMP/pipe.ts" &
f=$!
kopflos --y4m "$XS_TMP/rohr" --format 720x576@25
sleep 5
a=$(( $(cpu "$p") + $(cpu "$f") ))
sleep "$sekunden"
b=$(( $(cpu "$p") + $(cpu "$f") ))
kill -TERM "$p"; wait "$p" 2>/dev/null; wait "$f" 2>/dev/null
aussen=$(( b - a ))
awk -v i="$innen" -v a="$aussen" -v s="$sekunden" -v r="$rate" -v v="$video" 'BEGIN {
    printf "CPU 720x576@25, H.264 %d bit/s in %d bit/s TS: im Programm %.1f %% eines Kerns, Pipeline %.1f %%, Verhältnis %.2f (Ziel höchstens 0,90)\n",
        v, r, i / s / 1e7, a / s / 1e7, i / a }'

# The longest ticker step while streaming, as a window.
export DISPLAY=$anzeige
for fall in "s2,333,2/3,qpsk 720x576@25" "8M 1920x1080@25"; do
    set -- $fall
    if [[ $1 == s2* ]]; then art=(--dvb "$1"); else art=(--ts-rate "$1"); fi
    echo "== Laufschrift beim Senden, ${art[*]} ${2}:"
    "$bau/bench/bench_fern_takt" "$station" "$sekunden" "$(freier_port)" --ts "udp://127.0.0.1:$(freier_port)" "${art[@]}" \
        --format "$2" 2>/dev/null | grep -v bereit
done
export -n DISPLAY

# From a call sign changed to the SDT that names it.
/usr/bin/python3 "$hier/datv_sdt.py" "$bau/flimmrix" "$station" 5

# The ticker line's picture at the smallest DATV rate: the same frames,
# recorded once, through both encoders.
kopflos --y4m "$XS_TMP/aufnahme.y4m" --format 720x576@25
sleep 22
kill -TERM "$p"; wait "$p" 2>/dev/null
read -r rate video < <("$bau/bench/bench_datv_bild" "$XS_TMP/aufnahme.y4m" "$XS_TMP/innen.ts" s2,333,2/3,qpsk)
ffmpeg -loglevel error -f yuv4mpegpipe -i "$XS_TMP/aufnahme.y4m" -c:v libx264 -preset veryfast -tune zerolatency \
    -b:v "$video" -maxrate "$video" -bufsize "$((video / 2))" -g 25 -bf 0 -pix_fmt yuv420p \
    -f mpegts -muxrate "$rate" -y "$XS_TMP/aussen.ts"
/usr/bin/python3 "$hier/datv_psnr.py" "$XS_TMP/aufnahme.y4m" "$XS_TMP/innen.ts" "$XS_TMP/aussen.ts" "$rate" "$video"
