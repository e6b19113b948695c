#!/bin/bash
# The same station streamed with a window on a 1280 x 1024 screen and then
# without a screen: the call sign, placed in the right half of the picture,
# stands at the same place relative to the frame in both streams, and the
# ticker's type takes the same share of its line. Without the window's size
# kept beside the settings, the headless stream would lay the picture out
# for a screen of another size.
#
#   kopflos_wie_fenster.sh PATH/TO/flimmrix

programm=$(readlink -f "$1")
satz="$(dirname "$programm")/satz"
hier=$(dirname "$(readlink -f "$0")")
XS_GROESSE=1280x1024x24
source "$hier/xsitzung.sh"

station="$XS_TMP/station"
mkdir "$station"
cd "$station"
# A dark picture, a white call sign at 13000 x 6000 twips, a yellow ticker line.
/usr/bin/python3 - <<'PY'
import struct
w, h = 64, 48
daten = bytes((40, 20, 20)) * w * h
kopf = b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54)
kopf += struct.pack("<iiiHHIIiiII", 40, w, h, 1, 24, 0, len(daten), 2835, 2835, 0, 0)
open("dunkel.bmp", "wb").write(kopf + daten)
open("melde.txt", "wb").write(b"HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH\r\n")
PY
"$satz" flimmrix.cfg rufzeichen=DL0E2E bild_datei=dunkel.bmp vorlauf=0 call_left=13000 call_top=6000 \
    farbe_call=0x00FFFFFF farbe_text=0x0000FFFF schrift_groesse=14

# With a window: streamed for a while, then ended with "Programm beenden",
# which keeps the settings and the window's picture area beside them.
"$programm" --station . --y4m "$XS_TMP/fenster.y4m" --format 720x576@25 2>"$XS_TMP/stderr_fenster" &
pid=$!
XS_PIDS+=($pid)
fenster=$(warte_fenster 'melde.txt' 20) || fehler "kein Hauptfenster"
sleep 3
xdotool windowactivate --sync "$fenster"
xdotool key ctrl+x
warte_ende "$pid" 20 || fehler "das Programm endet nicht"
[ -s flimmrix.ini ] || fehler "keine flimmrix.ini neben den Einstellungen"
echo "ok    mit Fenster gestreamt, flimmrix.ini: $(tr '\n' ' ' < flimmrix.ini)"

# Without a screen: the same station.
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$programm" --station . --y4m "$XS_TMP/kopflos.y4m" --format 720x576@25 \
    2>"$XS_TMP/stderr_kopflos" &
pid=$!
XS_PIDS+=($pid)
sleep 3
kill -TERM "$pid"
warte_ende "$pid" 20 || fehler "das Programm endet nicht"
# Qt's English note that the platform passes no size hints on is no news headless.
if grep -q "propagateSizeHints" "$XS_TMP/stderr_kopflos"; then fehler "ohne Bildschirm: $(cat "$XS_TMP/stderr_kopflos")"; fi

/usr/bin/python3 - "$XS_TMP/fenster.y4m" "$XS_TMP/kopflos.y4m" <<'PY'
import sys

def letztes_bild(datei):
    daten = open(datei, "rb").read()
    ende = daten.index(b"\n")
    kopf = daten[:ende].split()
    w = int(next(t[1:] for t in kopf if t[:1] == b"W"))
    h = int(next(t[1:] for t in kopf if t[:1] == b"H"))
    groesse = 6 + w * h + 2 * ((w + 1) // 2) * ((h + 1) // 2)
    anzahl = (len(daten) - ende - 1) // groesse
    if anzahl < 2:
        sys.exit(f"FEHLER: {datei}: nur {anzahl} Bilder")
    start = ende + 1 + (anzahl - 1) * groesse + 6
    return w, h, daten[start:start + w * h]

def kasten(w, h, y_ebene, passt):
    xs = [x for y in range(h) for x in range(w) if passt(y_ebene[y * w + x])]
    ys = [y for y in range(h) for x in range(w) if passt(y_ebene[y * w + x])]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None

ergebnisse = []
for datei in sys.argv[1:3]:
    w, h, y = letztes_bild(datei)
    # The ticker line: the light rows at the bottom; its ink: dark letters.
    mitte = range(w // 10, w * 9 // 10)
    zeile = [r for r in range(h * 9 // 10, h) if sum(1 for x in mitte if y[r * w + x] > 150) > w // 4]
    tinte = [r for r in zeile if sum(1 for x in mitte if y[r * w + x] < 100) > 4]
    if not zeile or not tinte:
        sys.exit(f"FEHLER: {datei}: keine Laufschrift")
    # The call sign: the white box over the dark picture, above the line and
    # inside the picture's frame.
    innen = bytes(y[r * w + x] if 3 <= x < w - 3 and 3 <= r < zeile[0] - 3 else 0 for r in range(h) for x in range(w))
    call = kasten(w, h, innen, lambda v: v > 225)
    if not call:
        sys.exit(f"FEHLER: {datei}: kein Rufzeichen im Bild")
    ergebnisse.append((w, h, call, len(tinte), len(zeile)))
    print(f"ok    {datei.rsplit('/', 1)[1]}: {w}x{h}, Rufzeichen {call}, Laufschrift {len(tinte)} von {len(zeile)} Zeilen mit Tinte")

(w1, h1, a, t1, g1), (w2, h2, b, t2, g2) = ergebnisse
if a[0] < w1 // 2:
    sys.exit(f"FEHLER: das Rufzeichen steht nicht in der rechten Hälfte: {a}")
abstand = max(abs(a[i] / (w1 if i % 2 == 0 else h1) - b[i] / (w2 if i % 2 == 0 else h2)) for i in range(4))
if abstand > 0.01:
    sys.exit(f"FEHLER: Rufzeichen mit Fenster {a}, ohne Bildschirm {b}: {abstand:.3f} des Bildes auseinander")
print(f"ok    Rufzeichen an derselben Stelle ({abstand:.4f} des Bildes)")
if abs(t1 - t2) > 1 or abs(g1 - g2) > 1:
    sys.exit(f"FEHLER: Laufschrift mit Fenster {t1} von {g1}, ohne Bildschirm {t2} von {g2} Zeilen mit Tinte")
print("ok    Laufschrift im selben Anteil ihrer Zeile")
PY
