#!/usr/bin/python3
"""Reads the running program through AT-SPI: the ticker line moves one
character to the left per tick, umlauts come through, Ctrl+F3 makes it fast,
Ctrl+F4 stops it with the check mark on "Text stop", Ctrl+F5 lets it run on.

    laufschrift.py PID
"""
import subprocess
import sys
import time

import pyatspi

ZEILE = "     Grüße aus Köln"  # lead-in of 5, then the first ticker line


def fehler(text):
    print("FEHLER:", text, file=sys.stderr)
    sys.exit(1)


def suche(objekt, passt, tiefe=0):
    if objekt is None or tiefe > 15:
        return None
    try:
        if passt(objekt):
            return objekt
        for kind in objekt:
            gefunden = suche(kind, passt, tiefe + 1)
            if gefunden is not None:
                return gefunden
    except Exception:
        return None
    return None


def programm(pid, frist=20):
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    fehler("das Programm erscheint nicht auf dem Accessibility-Bus")


def text(objekt):
    t = objekt.queryText()
    return t.getText(0, t.characterCount)


def taste(k):
    subprocess.run(["xdotool", "key", k], check=True)


def beobachte(zeile, sekunden):
    gesehen = []
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        jetzt = text(zeile)
        if not gesehen or gesehen[-1] != jetzt:
            gesehen.append(jetzt)
        time.sleep(0.02)
    return gesehen


app = programm(int(sys.argv[1]))
zeile = suche(app, lambda o: o.getRoleName() == "text" and o.name == "Laufschrift")
if zeile is None:
    fehler("die Laufschrift fehlt")
stop = suche(app, lambda o: o.getRoleName() == "menu item" and o.name == "Text stop")
go = suche(app, lambda o: o.getRoleName() == "menu item" and o.name == "Text go")

# Medium speed: 300 ms a character; wait for the first line's start.
ende = time.monotonic() + 10
while not ZEILE.endswith(text(zeile)) or len(text(zeile)) < 14:
    if time.monotonic() > ende:
        fehler(f"die erste Zeile erscheint nicht, die Laufschrift zeigt {text(zeile)!r}")
    time.sleep(0.05)
taste("ctrl+F3")
gesehen = beobachte(zeile, 1.0)
fortlaufend = [g for g in gesehen if ZEILE.endswith(g)]
if len(fortlaufend) < 5:
    fehler(f"die Laufschrift läuft nicht schnell: {gesehen}")
for a, b in zip(fortlaufend, fortlaufend[1:]):
    if len(b) != len(a) - 1 and b != "" and a != "":
        fehler(f"ein Schritt ist nicht ein Zeichen: {a!r} -> {b!r}")

taste("ctrl+F4")
time.sleep(0.3)
if not stop.getState().contains(pyatspi.STATE_CHECKED) or go.getState().contains(pyatspi.STATE_CHECKED):
    fehler("nach Strg+F4 ist \"Text stop\" nicht abgehakt")
stand = beobachte(zeile, 0.8)
if len(stand) != 1:
    fehler(f"die Laufschrift steht nicht: {stand}")

taste("ctrl+F5")
time.sleep(0.3)
if not go.getState().contains(pyatspi.STATE_CHECKED):
    fehler("nach Strg+F5 ist \"Text go\" nicht abgehakt")
if len(beobachte(zeile, 0.8)) < 3:
    fehler("nach Strg+F5 läuft die Laufschrift nicht weiter")
print("ok")
