#!/bin/bash
# The program on air for a while under Xvfb at 1920 x 1080 with openbox.
#   dauerlauf.sh PATH/TO/dauerlauf SEKUNDEN
# Exit status: the soak program's; a crash fails it.
programm=$(readlink -f "$1")
sekunden=$2
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1920x1080x24
source "$hier/../e2e/xsitzung.sh"

station="$XS_TMP/station"
mkdir "$station"
"$(dirname "$programm")/../satz" "$station/flimmrix.cfg" rufzeichen=DL0DAU schrift_groesse=16 bild_datei=karte0.bmp
printf '# Dauerlauf\r\nHier sendet die ATV-Station DL0DAU mit ihrem Testbild.\r\n' > "$station/melde.txt"

"$programm" "$station" "$sekunden" 2>"$XS_TMP/stderr"
status=$?
grep -c "^Hinweis" "$XS_TMP/stderr" >/dev/null && sort "$XS_TMP/stderr" | uniq -c | sort -rn | head -5
[ "$status" = 0 ] || { tail -20 "$XS_TMP/stderr" >&2; fehler "der Dauerlauf endet mit Status $status"; }
echo "ok"
