#!/bin/bash
# How far the player's drawings of the corpus metafiles are from
# LibreOffice's: each file converted to PNG by LibreOffice (which places it
# on a page), drawn by bildprobe at the size of what LibreOffice drew, and
# the two cut to what is drawn on them and compared by bench_bildabstand
# (0 alike, 1 opposite).
# With a second bildprobe (an earlier build), its distance is given beside.
#
#   wmf_abstand.sh BUILD_DIR [EARLIER_BILDPROBE]

bau=$(readlink -f "$1")
vorher=${2:+$(readlink -f "$2")}
korpus="$(dirname "$(readlink -f "$0")")/../../shared/corpus/wmf"
[ -d "$korpus" ] || { echo "$korpus fehlt"; exit 1; }
command -v soffice >/dev/null || { echo "soffice fehlt (libreoffice-draw-nogui)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$tmp"

soffice --headless --convert-to png --outdir "$tmp/lo" "$korpus"/*.wmf >/dev/null 2>&1
for f in "$korpus"/*.wmf; do
    n=$(basename "$f" .wmf)
    lo="$tmp/lo/$n.png"
    [ -s "$lo" ] || { echo "$n: LibreOffice zeichnet nichts"; continue; }
    read -r w h < <("$bau/bench/bench_bildabstand" --groesse "$lo" 2>/dev/null)
    "$bau/bildprobe" "$f" "$w" "$h" "$tmp/jetzt.png" 2>/dev/null
    jetzt=$("$bau/bench/bench_bildabstand" --zuschneiden "$lo" "$tmp/jetzt.png" 2>/dev/null || echo -)
    davor=-
    if [ -n "$vorher" ]; then
        "$vorher" "$f" "$w" "$h" "$tmp/davor.png" 2>/dev/null
        davor=$("$bau/bench/bench_bildabstand" --zuschneiden "$lo" "$tmp/davor.png" 2>/dev/null || echo -)
    fi
    printf '%-34s %5sx%-5s jetzt %s  vorher %s\n' "$n" "$w" "$h" "$jetzt" "$davor"
done | tee "$tmp/werte"
/usr/bin/python3 - "$tmp/werte" <<'PY'
import statistics, sys
jetzt, davor = [], []
for z in open(sys.argv[1]):
    t = z.split()
    if "jetzt" in t:
        a, b = t[t.index("jetzt") + 1], t[t.index("vorher") + 1]
        if a != "-": jetzt.append(float(a))
        if b != "-": davor.append(float(b))
print(f"Median des Abstands zu LibreOffice: jetzt {statistics.median(jetzt):.4f} über {len(jetzt)} Dateien"
      + (f", vorher {statistics.median(davor):.4f}" if davor else ""))
PY
