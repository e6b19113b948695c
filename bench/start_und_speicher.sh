#!/bin/bash
# Start-up time and peak memory of the program showing a 1920 x 1080 24-bit
# "Apollo.bmp", against a Qt Widgets program that shows an empty
# maximised window with a menu bar of four menus, alternately in one run on
# the same virtual screen.
#
#   start_und_speicher.sh BUILD_DIR [RUNDEN]

bau=$(readlink -f "$1")
runden=${2:-10}
source "$(dirname "$0")/../tests/e2e/xsitzung.sh"
uhr="$(dirname "$(readlink -f "$0")")/fensteruhr.py"

station="$XS_TMP/station"
mkdir "$station"
cp "$bau/Apollo.bmp" "$bau/melde.txt" "$station/"
# A record as after a first start, so no station window comes up.
"$bau/satz" "$station/flimmrix.cfg" rufzeichen=DL0BEN

cd "$station"
read -r breite hoehe < <(/usr/bin/python3 -c "import struct;d=open('Apollo.bmp','rb').read(30);print(*struct.unpack('<ii',d[18:26]))")
echo "Bild: ${breite} x ${hoehe}, dekodiert $((breite * hoehe * 4 / 1024)) KiB"
for i in $(seq "$runden"); do
    echo "flimmrix $("$uhr" "$bau/flimmrix" --station .)"
    echo "minimal  $("$uhr" "$bau/bench/minimalfenster")"
done | tee "$XS_TMP/werte"

/usr/bin/python3 - "$XS_TMP/werte" "$breite" "$hoehe" <<'PY'
import statistics, sys
werte = {}
for zeile in open(sys.argv[1]):
    name, *paare = zeile.split()
    d = dict(p.split("=") for p in paare)
    werte.setdefault(name, []).append((float(d["ms"]), int(d["hwm_kb"]), int(d["fehlseiten"])))
f, m = werte["flimmrix"], werte["minimal"]
fms = statistics.median(x[0] for x in f); mms = statistics.median(x[0] for x in m)
fkb = statistics.median(x[1] for x in f); mkb = statistics.median(x[1] for x in m)
bild_kb = int(sys.argv[2]) * int(sys.argv[3]) * 4 / 1024
spanne = lambda w: f"{min(x[0] for x in w):.0f}–{max(x[0] for x in w):.0f}"
print(f"Start bis Fenster: flimmrix {fms:.0f} ms ({spanne(f)}), minimal {mms:.0f} ms ({spanne(m)}), "
      f"Verhältnis {fms / mms:.2f} (Ziel höchstens 1.15)")
ffs = statistics.median(x[2] for x in f); mfs = statistics.median(x[2] for x in m)
print(f"Seitenfehler bis zum Fenster: flimmrix {ffs:.0f}, minimal {mfs:.0f} "
      f"(jeder kostet eine Unterbrechung; in einer virtuellen Maschine um 10 µs)")
print(f"Spitzenspeicher:   flimmrix {fkb / 1024:.1f} MiB, minimal {mkb / 1024:.1f} MiB, "
      f"Mehrbedarf {(fkb - mkb) / bild_kb:.2f} x dekodiertes Bild (Ziel höchstens 3)")
PY
