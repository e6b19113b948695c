#!/usr/bin/python3
"""Presses Ctrl+P in the running program and watches the X server until the
printed sheet arrives as a PDF file from the cups-pdf printer: no window of
the program may be mapped meanwhile. The document the program handed to the
print server must hold the sheet's lines in order; the printer's PDF must
hold its page with the sheet's heading. (The print server turns most of the
page's text into outlines on its way to the printer, so only the handed-over
document can be read back line by line.)

    drucken.py PID PDF-ORDNER SPOOL-ORDNER ERWARTET.txt
ERWARTET.txt holds the lines the sheet must show, one a line, in order.
"""
import glob
import os
import subprocess
import sys
import time

from Xlib import X

from xfenster import Wurzelwache

pid, ordner, spool, erwartet = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]


def fehler(text):
    print(f"FEHLER: {text}", file=sys.stderr)
    sys.exit(1)


wache = Wurzelwache()
d = wache.d
pid_von = wache.pid_von
start = time.time()


def neue_pdfs():
    # Job numbers start again with each new print server: a name may repeat.
    return [f for f in glob.glob(os.path.join(ordner, "*.pdf")) if os.path.getmtime(f) >= start - 1]


subprocess.run(["xdotool", "key", "ctrl+p"], check=True)
gemappt = []
neu = []
frist = time.monotonic() + 60
while time.monotonic() < frist:
    while d.pending_events():
        e = d.next_event()
        if e.type in (X.MapNotify, X.CreateNotify):
            # Read at once: a window that is gone again is still caught.
            if pid_von(e.window) == pid:
                gemappt.append(e.window.id)
    neu = neue_pdfs()
    # Written completely once the print server has no job left and the
    # file has stopped growing.
    if neu and not subprocess.run(["lpstat", "-o"], capture_output=True, text=True).stdout.strip():
        groesse = os.path.getsize(neu[0])
        time.sleep(1)
        if groesse > 0 and os.path.getsize(neu[0]) == groesse:
            break
    time.sleep(0.05)
if gemappt:
    fehler(f"während des Druckens erschienen Fenster des Programms: {gemappt}")
if not neu:
    fehler(f"kein gedrucktes PDF in {ordner}")


def zeilen_von(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
    return [" ".join(z.split()) for z in text.splitlines() if z.strip()]


soll = [" ".join(z.split()) for z in open(erwartet, encoding="utf-8").read().splitlines() if z.strip()]
auftraege = sorted(glob.glob(os.path.join(spool, "d*-001")))
if len(auftraege) != 1:
    fehler(f"der Druckserver hat {len(auftraege)} Aufträge statt einem")
if zeilen_von(auftraege[0]) != soll:
    fehler("das gedruckte Blatt zeigt\n" + "\n".join(zeilen_von(auftraege[0])) + "\nstatt\n" + "\n".join(soll))
seiten = subprocess.run(["pdfinfo", neu[0]], capture_output=True, text=True).stdout
if not any(z.split() == ["Pages:", "1"] for z in seiten.splitlines()):
    fehler(f"das PDF des Druckers hat nicht genau eine Seite:\n{seiten}")
if soll[0] not in zeilen_von(neu[0]):
    fehler("das PDF des Druckers zeigt die Überschrift des Blatts nicht")
print(neu[0])
