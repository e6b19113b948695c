# Sourced by the picture-change benchmarks, after tests/e2e/xsitzung.sh: a
# station folder in $XS_TMP/station with the sample text and ten different
# 1920 x 1080 24-bit bitmaps (the test card with a band of its pixels
# changed), showing the first.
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
