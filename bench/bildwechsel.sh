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

source "$hier/station.sh"
zehn_bilder_station "$bau"

"$bau/bench/bench_bildwechsel_takt" "$station" "$sekunden"
