#!/bin/bash
# The automatic picture change at its 1 s test interval over ten 1920 x 1080
# 24-bit bitmaps, with the fast ticker running, on a 1920 x 1080 virtual screen.
#
#   bildwechsel.sh BUILD_DIR [SEKUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-305}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"

station="$XS_TMP/station"
mkdir "$station"
cp "$bau/melde.txt" "$station/"
# Ten different pictures: the test card with a band of its pixels changed.
/usr/bin/python3 - "$bau/Apollo.bmp" "$station" <<'PY'
import sys
karte = open(sys.argv[1], "rb").read()
for i in range(1, 11):
    b = bytearray(karte)
    b[100000 * i:100000 * i + 30000] = bytes([i * 20 % 256]) * 30000
    open(f"{sys.argv[2]}/bild{i:02d}.bmp", "wb").write(b)
PY
/usr/bin/python3 "$hier/../tests/e2e/satz.py" "$station/flimmrix.cfg" --call DL0BEN --schrift 16 --bild bild01.bmp

"$bau/bench/bench_bildwechsel_takt" "$station" "$sekunden"
