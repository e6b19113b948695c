#!/bin/bash
# Runs the fuzz targets of a build made with FLIMMRIX_FUZZ (clang, libFuzzer,
# sanitizers) under the bounds every input must keep: 1 GB of memory, no
# single allocation of 256 MB or more, and 3 s per input (10 s when only replaying). The address space
# stays free: under a limit the rasteriser would skip a huge allocation
# unseen instead of making it.
#   lauf.sh BAUORDNER SEKUNDEN [ZIEL ...]
# ZIEL: a target's name without "_fuzz" (tests/fuzz/CMakeLists.txt lists them);
# every target of the build when none is given.
# SEKUNDEN 0 plays every seed and every kept finding once and stops: the
# quick check of make test. Otherwise each target runs that long.
# Seeds: the real files in ../shared/corpus beside the clone (or where
# FLIMMRIX_KORPUS says, as the build's cache variable of that name sets it), a few made
# here, and every earlier finding in tests/fuzz/funde/ZIEL, which must all
# pass before anything new is tried. New findings land in BAUORDNER/funde;
# a finding fails the run.
set -euo pipefail
bau=$(readlink -f "$1")
sekunden=$2
shift 2
ziele=("$@")
hier=$(dirname "$(readlink -f "$0")")
wurzel=$(readlink -f "$hier/../..")
korpus="${FLIMMRIX_KORPUS:-$wurzel/../shared/corpus}"

ziele_ordner="$bau/tests/fuzz"
if [ ${#ziele[@]} -eq 0 ]; then
    for programm in "$ziele_ordner"/*_fuzz; do
        [ -x "$programm" ] && ziele+=("$(basename "$programm" _fuzz)")
    done
fi
[ ${#ziele[@]} -gt 0 ] || { echo "FEHLER: keine Fuzz-Ziele in $ziele_ordner (mit -DFLIMMRIX_FUZZ=ON bauen)" >&2; exit 1; }

if [ ! -d "$korpus" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FEHLER: $korpus fehlt; unter CI ist das ein Fehler" >&2
        exit 1
    fi
    echo "Hinweis: $korpus fehlt, es wird ohne echte Dateien begonnen"
fi

# Seeds made here.
samen="$bau/fuzz-samen"
mkdir -p "$samen/satz" "$samen/text" "$samen/vorlauf" "$samen/aufruf" "$samen/seite" "$samen/fern" "$samen/bild" "$samen/zuspiel" "$samen/sendeplan"
# Pictures in the further formats, written by the project's own tool.
QT_QPA_PLATFORM=offscreen "$bau/testbild" "$samen/bild/klein.png" 40 30
QT_QPA_PLATFORM=offscreen "$bau/testbild" "$samen/bild/klein.jpg" 40 30
"$bau/satz" "$samen/satz/erster_start.cfg"
head -c 100 "$samen/satz/erster_start.cfg" > "$samen/satz/kurz.cfg"
printf '# Kommentar\r\nCQ ATV de DL0ABC\r\n\r\nGr\xfc\xdfe aus K\xf6ln\r\n' > "$samen/text/melde.txt"
printf '\xef\xbb\xbf# k\nK\xc3\xb6ln\n' > "$samen/text/utf8.txt"
printf 'a\rb\nc\r\nd' > "$samen/text/gemischt.txt"
# Command lines: arguments end in NUL, the last one's dropped.
argumente() { printf '%s\0' "${@:2}" | head -c -1 > "$samen/aufruf/$1"; }
argumente voll --y4m - --format 720x576@25 --bildwechsel 10
argumente hd --y4m a.y4m --format " 1920x1080@60 "
argumente ohne-ziel --format 321x241@5
argumente station --station /srv/atv --sendeschirm 2 --help
argumente datv --ts udp://10.0.0.5:1234 --dvb s2,333,2/3,qpsk,kurz,piloten --codec h265 --ton 1khz --pmt-pid 4095
argumente dvbt --ts - --dvb t,2000,16qam,3/4,1/32 --anbieter "DARC e.V." --dienst-id 7 --video-pid 300
argumente dvbs --ts a.ts --dvb s,1500.5,7/8 --codec mpeg2 --seitenverhaeltnis 16:9 --audio-pid 400
argumente rate --ts srt://h:9000 --ts-rate 2.5M --format 352x288@25
argumente rtmp --rtmp rtmp://s/live/k --ton stille
printf '[Sendung]\nSendeweg=["--ts","udp://10.0.0.5:1234","--dvb","s2,333,2/3,qpsk"]\n' > "$samen/seite/sendeweg.ini"
printf '[Sendung]\nFlaeche=1920x1030\nBildwechsel=30\nSendeschirm=2\nLaufschrift=100\n' > "$samen/seite/voll.ini"
printf '[Anderes]\r\nBildwechsel=10\r\n[Sendung]\r\n Flaeche = 800 x 600 \r\n' > "$samen/seite/gemischt.ini"
printf '{"befehl":"bild","name":"karte.bmp"}' > "$samen/fern/bild.json"
printf '{"befehl":"tempo","ms":100}' > "$samen/fern/tempo.json"
printf '{"befehl":"rufzeichen","text":"DL0ABC"}' > "$samen/fern/rufzeichen.json"
printf '{"befehl":"zeilen","zeilen":["QRV 18 Uhr","Gr\xc3\xbc\xc3\x9fe"],"stand":"0123abcd"}' > "$samen/fern/zeilen.json"
printf '{"befehl":"bildsenden","name":"neu.bmp","bytes":5000000,"ersetzen":true,"zeigen":false}' > "$samen/fern/bildsenden.json"
printf '{"befehl":"speichern"}\n{"befehl":"bildsenden","name":"a.WMF","bytes":9}' > "$samen/fern/speichern.json"
printf '{"befehl":"anmelden","antwort":"%s"}' "$(printf 'ab%.0s' $(seq 32))" > "$samen/fern/anmelden.json"
# Short live inputs, as a receiver or a server sends them.
for codec in mpeg2video libx264 libx265; do
    [ -s "$samen/zuspiel/$codec.ts" ] || ffmpeg -loglevel quiet -y -f lavfi -i testsrc2=s=64x48:r=25:d=0.3 \
        -c:v "$codec" -f mpegts "$samen/zuspiel/$codec.ts" || true
done
[ -s "$samen/zuspiel/flv.flv" ] || ffmpeg -loglevel quiet -y -f lavfi -i testsrc2=s=64x48:r=25:d=0.3 -c:v libx264 \
    -f flv "$samen/zuspiel/flv.flv" || true
printf '[Sendung]\nZuspielung=udp://239.1.2.3:5000\nZuspielungHalten=3000\nVorrang=2\n' > "$samen/seite/zuspielung.ini"
printf '{"befehl":"zuspielung","adresse":"udp://239.1.2.3:5000","dienst":"DB0ABC"}' > "$samen/fern/zuspielung.json"
printf '{"befehl":"vorrang","wahl":"immer"}' > "$samen/fern/vorrang.json"
printf '# Woche\nMo-Fr 19:30-22:00 name="Abendrunde" bild=runde.bmp text=runde.txt\nSa,So 10:00-18:00 bilder=bake*.bmp wechsel=30\nt\xc3\xa4glich 22:00-06:00 video=aus zuspielung=aus\n' > "$samen/sendeplan/woche.txt"
printf 'Fr-Mo 00:00-24:00 zuspielung=udp://239.1.2.3:5000\nMo 10:00-10:00 bild=a.bmp\nMo 7:05-8:00 name="offen\n' > "$samen/sendeplan/kaputt.txt"
i=0
for antwort in 25 0 -5 abc 40000 12abc "1 2" 0.4 2.5 "&H1F" "&O17" 1e2 1D3 "   7"; do
    printf '%s' "$antwort" > "$samen/vorlauf/$((i++))"
done

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$wurzel/tests/lsan.supp:print_suppressions=0"
# The targets end without Qt's teardown, so Qt's per-thread font cache is
# still there at the leak check. Whole stacks (the fast unwinder stops in
# Qt's frames) let the suppressions name it and nothing else.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$bau/funde"
for ziel in "${ziele[@]}"; do
    # The replay allows a loaded machine (a build beside it, a slow CI
    # runner) more time per input than fuzzing does: a seed that takes
    # 0.6 s alone took over 3 s there. A pathological input still fails it.
    if [ "$sekunden" = 0 ]; then
        rm -rf "$bau/nachspiel/$ziel"
        quellen=("$bau/nachspiel/$ziel")
        dauer=(-runs=0 -timeout=10)
    else
        quellen=("$bau/sammlung/$ziel")
        dauer=(-max_total_time="$sekunden" -timeout=3)
    fi
    mkdir -p "${quellen[0]}"
    [ -d "$hier/funde/$ziel" ] && quellen+=("$hier/funde/$ziel")
    [ -d "$samen/$ziel" ] && quellen+=("$samen/$ziel")
    case $ziel in
        wmf) [ -d "$korpus" ] && quellen+=("$korpus/wmf") ;;
        bild) [ -d "$korpus" ] && quellen+=("$korpus/bmp" "$korpus/ico" "$korpus/wmf") ;;
    esac
    echo "== $ziel: $sekunden s"
    "$ziele_ordner/${ziel}_fuzz" "${dauer[@]}" -rss_limit_mb=1024 -malloc_limit_mb=256 -max_len=262144 \
        -artifact_prefix="$bau/funde/$ziel-" -print_final_stats=1 "${quellen[@]}" 2>&1 | tail -12
done
