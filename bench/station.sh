# Sourced by the benchmarks, after tests/e2e/xsitzung.sh: station folders in
# $XS_TMP/station, and the CPU time of a process.
#
# The sample text and ten different 1920 x 1080 24-bit bitmaps (the test card
# with a band of its pixels changed), showing the first.
#   zehn_bilder_station BUILD_DIR   sets station
zehn_bilder_station() {
    local bau=$1
    station="$XS_TMP/station"
    mkdir "$station"
    cp "$bau/melde.txt" "$station/"
    /usr/bin/python3 - "$bau/Apollo.bmp" "$station" <<'PY'
import sys
karte = open(sys.argv[1], "rb").read()
for i in range(1, 11):
    b = bytearray(karte)
    b[100000 * i:100000 * i + 30000] = bytes([i * 20 % 256]) * 30000
    open(f"{sys.argv[2]}/bild{i:02d}.bmp", "wb").write(b)
PY
    "$bau/satz" "$station/flimmrix.cfg" rufzeichen=DL0BEN schrift_groesse=16 bild_datei=bild01.bmp
}

# The test card and the sample text, the settings made by satz from the
# further arguments (besides call sign and type size).
#   testkarten_station BUILD_DIR [SATZ-ANGABEN...]   sets station
testkarten_station() {
    local bau=$1
    shift
    station="$XS_TMP/station"
    mkdir "$station"
    cp "$bau/Apollo.bmp" "$bau/melde.txt" "$station/"
    "$bau/satz" "$station/flimmrix.cfg" rufzeichen=DL0BEN schrift_groesse=16 "$@"
}

# CPU nanoseconds of all threads of a process so far (finer than the
# clock ticks of /proc/PID/stat, which at 1 % of a core are too coarse).
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }

# The share of a core (%) process $1 used over the next $2 seconds.
cpu_anteil() {
    local vorher start nachher ende
    vorher=$(cpu "$1")
    start=$(date +%s.%N)
    sleep "$2"
    nachher=$(cpu "$1")
    ende=$(date +%s.%N)
    /usr/bin/python3 -c "print(f'{($nachher - $vorher) / 1e9 / ($ende - $start) * 100:.3f}')"
}

# The median of each kind of round in file $1 (lines "ART WERT"), in the
# order they first came, and the ratios asked for as ZAEHLER/NENNER=ZIEL.
mediane() {
    /usr/bin/python3 - "$@" <<'PY'
import statistics, sys
werte = {}
for zeile in open(sys.argv[1]):
    art, wert = zeile.split()
    werte.setdefault(art, []).append(float(wert))
m = {art: statistics.median(w) for art, w in werte.items()}
for art, w in werte.items():
    print(f"{art:12s} Median {m[art]:.3f} % ({', '.join(f'{x:.3f}' for x in w)})")
for angabe in sys.argv[2:]:
    verhaeltnis, ziel = angabe.split("=")
    oben, unten = verhaeltnis.split("/")
    print(f"{oben} / {unten}: {m[oben] / m[unten]:.2f} (Ziel höchstens {ziel})")
PY
}
