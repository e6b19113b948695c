#!/bin/bash
# The automatic picture change over 24-megapixel JPEGs (6000 x 4000, as a
# camera takes them) with the further formats on and proportions kept, the
# fast ticker running, on a 1920 x 1080 virtual screen: from the change's tick
# to the picture shown (goal at most 300 ms), peak memory (goal at most
# 150 MB), the longest ticker step (goal at most 130 ms).
#
#   fotos.sh BUILD_DIR [SEKUNDEN]

bau=$(readlink -f "$1")
sekunden=${2:-30}
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../tests/e2e/xsitzung.sh"

station="$XS_TMP/station"
mkdir "$station"
cp "$bau/melde.txt" "$station/"
/usr/bin/python3 - "$station" <<'PY'
import sys
from PIL import Image, ImageDraw
for i in range(4):
    bild = Image.linear_gradient("L").resize((6000, 4000)).convert("RGB")
    d = ImageDraw.Draw(bild)
    for k in range(40):
        d.ellipse((k * 140, (k * 97 * (i + 1)) % 3600, k * 140 + 400, (k * 97 * (i + 1)) % 3600 + 400),
                  fill=((k * 60 + i * 90) % 256, (k * 25) % 256, (255 - k * 6) % 256))
    bild.save(f"{sys.argv[1]}/foto{i}.jpg", quality=90)
PY
printf '[Sendung]\nWeitereBildformate=1\nSeitenverhaeltnisBehalten=1\n' > "$station/flimmrix.ini"
"$bau/satz" "$station/flimmrix.cfg" rufzeichen=DL0BEN schrift_groesse=16 bild_datei=foto0.jpg
echo "== 24-Megapixel-JPEGs im Bildwechsel ($(du -b "$station"/foto0.jpg | cut -f1) Bytes je Bild)"
"$bau/bench/bench_bildwechsel_takt" "$station" "$sekunden"
