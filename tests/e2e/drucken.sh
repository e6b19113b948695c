#!/bin/bash
# Ctrl+P through a real print server: a CUPS server of the test's own with the
# cups-pdf printer as its default printer. The sheet must reach the server
# with its lines in order and come out of the printer as a one-page PDF, and
# no window of the program may appear meanwhile.
# Where CUPS cannot start here, the test is skipped (status 77) and says why.
#
#   drucken.sh PATH/TO/flimmrix PATH/TO/Apollo.bmp PATH/TO/tastenblatt.txt

programm=$(readlink -f "$1")
bild=$(readlink -f "$2")
hier=$(dirname "$(readlink -f "$0")")
uebersprungen() { echo "ÜBERSPRUNGEN: $*"; exit 77; }

for werkzeug in /usr/sbin/cupsd lpadmin pdftotext; do
    command -v "$werkzeug" >/dev/null || uebersprungen "$werkzeug fehlt"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || uebersprungen "der Drucker cups-pdf fehlt"

source "$hier/xsitzung.sh"

# The print server: its own folders and socket, nothing of the machine's.
cups="$XS_TMP/cups"
mkdir -p "$cups/etc" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log" "$cups/run"
cat > "$cups/cups-files.conf" <<KONF
ServerRoot $cups/etc
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool/tmp
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Group lp
SystemGroup root $(id -gn)
KONF
cat > "$cups/cupsd.conf" <<KONF
Listen $cups/run/cups.sock
LogLevel warn
PreserveJobFiles Yes
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
KONF
cp "$cups/cupsd.conf" "$cups/etc/cupsd.conf"
# The filters run as the user lp: they must reach the spool.
chmod o+x "$XS_TMP"
chmod -R go+rx "$cups"
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/start" 2>&1 &
XS_PIDS+=($!)
export CUPS_SERVER="$cups/run/cups.sock"
for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || uebersprungen "CUPS startet hier nicht: $(cat "$cups/log/start" "$cups/log/error_log" 2>/dev/null | tail -3)"
# pdftocairo keeps the text of the page as text, so that it can be read back.
# A scheduler that answers may still refuse a new printer for a moment while
# it finishes starting: asked again for a few seconds before giving up.
eingerichtet=
for _ in $(seq 20); do
    if lpadmin -p Tastenblatt -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo 2>"$cups/log/lpadmin"; then
        eingerichtet=ja
        break
    fi
    sleep 0.25
done
[ -n "$eingerichtet" ] || fehler "der Drucker lässt sich nicht einrichten: $(cat "$cups/log/lpadmin" "$cups/log/error_log" 2>/dev/null | tail -5)"
lpadmin -d Tastenblatt || fehler "der Drucker wird nicht Standarddrucker"
# cups-pdf writes into the PDF folder of the job's user.
pdfordner="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$pdfordner"

station="$XS_TMP/station"
mkdir "$station"
cd "$station"
cp "$bild" Apollo.bmp
printf 'CQ ATV\r\n' > melde.txt
"$(dirname "$programm")/satz" flimmrix.cfg rufzeichen=DL0DRK

# The lines the sheet must show, written out by hand.
cp "$3" "$XS_TMP/erwartet.txt" || fehler "die erwarteten Zeilen fehlen"

"$programm" --station . 2>"$XS_TMP/stderr" &
pid=$!
XS_PIDS+=($pid)
fenster=$(warte_fenster 'melde.txt' 20) || fehler "das Hauptfenster erscheint nicht"
xdotool windowactivate --sync "$fenster"
sleep 0.5

pdf=$(/usr/bin/python3 "$hier/drucken.py" "$pid" "$pdfordner" "$cups/spool" "$XS_TMP/erwartet.txt") || exit 1
rm -f "$pdf"

xdotool windowactivate --sync "$fenster"
xdotool key ctrl+x
pruefe_ende "$pid" 10 "$XS_TMP/stderr"
echo "ok"
