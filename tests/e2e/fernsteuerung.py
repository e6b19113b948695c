#!/usr/bin/python3
"""Headless Chromium works the station's remote-control page, driven through
the DevTools protocol over a pipe; the screen's pixels (the X server the
station draws on) say whether the commands reached the air.

    fernsteuerung.py URL PID TMPDIR
    fernsteuerung.py --nachher TMPDIR   after a restart: still on air as the page left it
"""
import asyncio
import fcntl
import json
import os
import subprocess
import sys
import time

import websockets
from Xlib import X, display

NACHHER = sys.argv[1] == "--nachher"
if NACHHER:
    TMP = sys.argv[2]
else:
    URL, PID, TMP = sys.argv[1], int(sys.argv[2]), sys.argv[3]
PASSWORT = "richtig-geheim"
fehler = []


def pruefe(bedingung, text):
    print(("ok    " if bedingung else "FEHLER ") + text, flush=True)
    if not bedingung:
        fehler.append(text)


class Browser:
    """Chromium with --remote-debugging-pipe: commands in on fd 3, answers out on fd 4, NUL-separated JSON."""

    def __init__(self):
        zu_ihm_r, self.zu_ihm = os.pipe()
        self.von_ihm, von_ihm_w = os.pipe()

        def kind():
            a = fcntl.fcntl(zu_ihm_r, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(von_ihm_w, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.prozess = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
             "--remote-debugging-pipe", f"--user-data-dir={TMP}/chromium", "about:blank"],
            preexec_fn=kind, pass_fds=(3, 4), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(zu_ihm_r)
        os.close(von_ihm_w)
        self.nummer = 0
        self.rest = b""
        ziel = self.befehl("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.sitzung = self.befehl("Target.attachToTarget", {"targetId": ziel, "flatten": True})["sessionId"]

    def befehl(self, methode, werte=None, sitzung=None):
        self.nummer += 1
        n = {"id": self.nummer, "method": methode, "params": werte or {}}
        if sitzung:
            n["sessionId"] = sitzung
        os.write(self.zu_ihm, json.dumps(n).encode() + b"\0")
        while True:
            while b"\0" not in self.rest:
                teil = os.read(self.von_ihm, 65536)
                if not teil:
                    raise RuntimeError("Chromium ist beendet")
                self.rest += teil
            nachricht, self.rest = self.rest.split(b"\0", 1)
            a = json.loads(nachricht)
            if a.get("id") == self.nummer:
                if "error" in a:
                    raise RuntimeError(f"{methode}: {a['error']}")
                return a["result"]

    def js(self, ausdruck):
        a = self.befehl("Runtime.evaluate", {"expression": ausdruck, "returnByValue": True, "awaitPromise": True},
                        self.sitzung)
        return a["result"].get("value")

    def warte(self, ausdruck, frist=10):
        ende = time.time() + frist
        while time.time() < ende:
            if self.js(ausdruck):
                return True
            time.sleep(0.1)
        return False

    def ende(self):
        self.prozess.kill()
        self.prozess.wait()


def bildschirm():
    """Counts of pure red, blue, yellow and white pixels on the screen, and of
    dark ones (the ticker's letters on its green) in its bottom eighth."""
    d = display.Display()
    r = d.screen().root
    g = r.get_geometry()
    daten = r.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xffffffff).data
    d.close()
    zaehl = {"rot": 0, "blau": 0, "gelb": 0, "weiss": 0, "schrift": 0}
    unten = 4 * g.width * (g.height * 7 // 8)
    for i in range(0, len(daten), 4 * 3):  # every third pixel is plenty
        b, gr, rt = daten[i], daten[i + 1], daten[i + 2]
        if rt > 240 and gr < 15 and b < 15:
            zaehl["rot"] += 1
        elif b > 240 and gr < 15 and rt < 15:
            zaehl["blau"] += 1
        elif rt > 240 and gr > 240 and b < 15:
            zaehl["gelb"] += 1
        elif rt == gr == b == 255:
            zaehl["weiss"] += 1
        elif i >= unten and gr < 60 and rt < 60 and b < 60:
            zaehl["schrift"] += 1
    return zaehl


def hoechstens_schrift(sekunden):
    """The most ticker letter pixels seen within so many seconds (the text runs)."""
    ende = time.time() + sekunden
    hoechst = 0
    while time.time() < ende:
        hoechst = max(hoechst, bildschirm()["schrift"])
        time.sleep(0.2)
    return hoechst


def nachher():
    """After a SIGKILL and a start without options: what the page did is on air."""
    with open(f"{TMP}/vorher.json") as f:
        vorher = json.load(f)
    z = warte_schirm(lambda z: z["gelb"] > 1000, 20)
    pruefe(z["gelb"] > 1000, f"das von der Seite gesandte Bild ist wieder auf Sendung ({z})")
    pruefe(abs(z["weiss"] - vorher["weiss"]) < 300,
           f"mit dem Rufzeichen von der Seite ({z['weiss']} weiße Punkte, vorher {vorher['weiss']})")
    schrift = hoechstens_schrift(30)
    pruefe(schrift > vorher["schrift_alt"] * 3,
           f"und der Zeile von der Seite ({schrift} Punkte Schrift, mit „CQ ATV“ {vorher['schrift_alt']})")
    return 1 if fehler else 0


def warte_schirm(bedingung, frist=5):
    ende = time.time() + frist
    while time.time() < ende:
        z = bildschirm()
        if bedingung(z):
            return z
        time.sleep(0.2)
    return bildschirm()


def meldung(b, teil, frist=10):
    return b.warte(f"document.getElementById('meldung').textContent.includes({json.dumps(teil)})", frist)


async def fremde_seite(adresse):
    """A page of another site must not reach the station, even with the station's own address."""
    try:
        async with websockets.connect(adresse, origin="http://boese.example") as ws:
            await asyncio.wait_for(ws.recv(), 5)
            return False
    except (websockets.exceptions.ConnectionClosed, websockets.exceptions.InvalidStatusCode, asyncio.TimeoutError):
        return True


def main():
    b = Browser()
    try:
        b.befehl("Page.enable", sitzung=b.sitzung)
        b.befehl("Page.navigate", {"url": URL}, b.sitzung)
        pruefe(b.warte("document.getElementById('anmeldung') && !document.getElementById('anmeldung').hidden"),
               "die Seite verlangt eine Anmeldung")
        pruefe(b.js("document.getElementById('bedienung').hidden"), "vor der Anmeldung keine Bedienung")

        # A wrong password: refused, and the next try only after a wait.
        b.js("document.getElementById('passwort').value = 'falsches-passwort';"
             "document.getElementById('anmelden').click()")
        pruefe(meldung(b, "Falsches Passwort"), "ein falsches Passwort wird abgewiesen")
        pruefe(b.js("document.getElementById('bedienung').hidden"), "nach falschem Passwort keine Bedienung")
        # At once another try (sent straight away: the page would first spend
        # its time on the key, which under load may outlast the wait).
        b.js("ws.send(JSON.stringify({befehl: 'anmelden', antwort: '00'.repeat(32)}))")
        pruefe(meldung(b, "Zu viele Fehlversuche"), "gleich danach noch einmal: erst nach einer Wartezeit")
        time.sleep(1.2)
        b.js("document.getElementById('passwort').value = " + json.dumps(PASSWORT) + ";"
             "document.getElementById('anmelden').click()")
        pruefe(b.warte("!document.getElementById('bedienung').hidden", 20), "mit dem richtigen Passwort angemeldet")
        pruefe(b.warte("document.getElementById('vorschau').naturalWidth > 0", 5), "die Vorschau des Sendebilds kommt")
        # The choices come from the station's greeting, none from the page itself.
        wahl = b.js("[Array.from(document.getElementById('bildwechsel').options, o => o.value).join(','),"
                    " Array.from(document.querySelectorAll('.tempo'), e => e.textContent + '=' + e.dataset.ms).join(','),"
                    " document.getElementById('stRufzeichen').maxLength, document.getElementById('stQth').maxLength].join(' ')")
        pruefe(wahl == "0,1,10,30,60 langsam=600,mittelschnell=300,schnell=100 15 20",
               f"die Seite baut ihre Wahl aus dem Gruß der Station ({wahl})")
        vorrang = b.js("Array.from(document.querySelectorAll('.vorrang'), e => e.textContent + '=' + e.dataset.wahl).join(',')")
        pruefe(vorrang == "Testbild immer=testbild,Zuspielung, wenn gültig=gueltig,Zuspielung immer=immer",
               f"die Knöpfe des Vorrangs aus dem Gruß der Station ({vorrang})")
        gedrueckt = "document.querySelector('.vorrang[data-wahl={}]').getAttribute('aria-pressed') === 'true'"
        pruefe(b.warte(gedrueckt.format("gueltig")), "der Vorrang der Station ist gedrückt")
        b.js("document.querySelector('.vorrang[data-wahl=testbild]').click()")
        pruefe(b.warte(gedrueckt.format("testbild")), "„Testbild immer“ von der Seite gilt")
        b.js("document.querySelector('.vorrang[data-wahl=gueltig]').click()")
        pruefe(b.warte(gedrueckt.format("gueltig")), "und wieder „Zuspielung, wenn gültig“")
        pruefe(b.js("Array.from(document.getElementById('bilder').options, o => o.value).join(',')") == "Apollo.bmp,blau.bmp,rot.bmp",
               "die Bilder des Stationsordners zur Wahl")

        vorher = warte_schirm(lambda z: z["rot"] > 1000)
        pruefe(vorher["rot"] > 1000 and vorher["blau"] < 100, f"zu Beginn ist das Bild rot ({vorher})")
        b.js("document.getElementById('bilder').value = 'blau.bmp'; document.getElementById('bildZeigen').click()")
        nachher = warte_schirm(lambda z: z["blau"] > 1000 and z["rot"] < 100)
        pruefe(nachher["blau"] > 1000 and nachher["rot"] < 100, f"nach „Bild zeigen“ ist das Bild blau ({nachher})")

        # The call sign is shown after the start: off, then on again.
        mit = bildschirm()["weiss"]
        b.js("document.getElementById('callAus').click()")
        ohne = warte_schirm(lambda z: z["weiss"] < mit - 200)["weiss"]
        pruefe(ohne < mit - 200, f"„ausblenden“ nimmt das Rufzeichen weg ({mit} → {ohne} weiße Punkte)")
        pruefe(b.warte("document.getElementById('callAus').getAttribute('aria-pressed') === 'true'", 5),
               "die Seite zeigt das Rufzeichen als ausgeblendet")
        b.js("document.getElementById('callEin').click()")
        wieder = warte_schirm(lambda z: z["weiss"] > ohne + 200)["weiss"]
        pruefe(wieder > ohne + 200, f"„einblenden“ zeigt es wieder ({ohne} → {wieder})")

        # The station's data, a ticker line and a new picture, from the page,
        # then saved: a power cut must not take them (fernsteuerung.sh).
        b.js("document.querySelector('.tempo[data-ms=\"100\"]').click()")
        schrift_alt = hoechstens_schrift(3)
        b.js("const r = document.getElementById('stRufzeichen'); r.value = 'DL0WEB/PORTABEL';"
             "r.dispatchEvent(new Event('input')); document.getElementById('stationsdaten').click()")
        lang = warte_schirm(lambda z: z["weiss"] > wieder + 500)["weiss"]
        pruefe(lang > wieder + 500, f"das neue Rufzeichen steht auf dem Schirm ({wieder} → {lang} weiße Punkte)")
        pruefe(b.warte("document.getElementById('zeilen').value === 'CQ ATV'", 5),
               "die Zeilen der Laufschrift stehen auf der Seite")
        b.js("document.getElementById('zeilen').value = 'W'.repeat(150); document.getElementById('zeilenSpeichern').click()")
        pruefe(meldung(b, "Zeilen sind übernommen"), "die neue Zeile ist übernommen")
        schrift = hoechstens_schrift(15)
        pruefe(schrift > schrift_alt * 3, f"die neue Zeile läuft ({schrift_alt} → {schrift} Punkte Schrift)")
        dok = b.befehl("DOM.getDocument", {}, b.sitzung)["root"]["nodeId"]
        feld = b.befehl("DOM.querySelector", {"nodeId": dok, "selector": "#bildDatei"}, b.sitzung)["nodeId"]
        b.befehl("DOM.setFileInputFiles", {"files": [f"{TMP}/gelb.bmp"], "nodeId": feld}, b.sitzung)
        pruefe(b.warte("document.getElementById('bildName').value === 'gelb.bmp'", 5), "der Name kommt aus der Datei")
        b.js("document.getElementById('bildSenden').click()")
        pruefe(meldung(b, "ist angekommen", 20), "das Bild ist angekommen")
        z = warte_schirm(lambda z: z["gelb"] > 1000)
        pruefe(z["gelb"] > 1000 and z["blau"] < 100, f"das gesandte Bild ist auf Sendung ({z})")
        pruefe(b.warte("!document.getElementById('speichernTeil').hidden && "
                       "document.getElementById('ungespeichert').textContent.includes('Bild')", 5),
               "die Seite sagt, dass das Bild nicht gespeichert ist")
        b.js("document.getElementById('speichern').click()")
        pruefe(b.warte("document.getElementById('speichernTeil').hidden", 5), "gespeichert: nichts mehr offen")

        # The schedule from the page: a line that does not hold is named and
        # nothing is written; a good one holds at once, and its end brings
        # back the operator's picture.
        plan = os.path.join(os.getcwd(), "sendeplan.txt")
        b.js("document.getElementById('plan').value = 'täglich 00:00-24:00 bild=blau.bmp\\nSo 25:00-26:00 bild=rot.bmp';"
             "document.getElementById('planSpeichern').click()")
        pruefe(meldung(b, "Zeile 2 des Sendeplans gilt nicht"), "eine Zeile, die nicht gilt, nennt die Seite mit ihrer Nummer")
        pruefe(not os.path.exists(plan), "und der Sendeplan bleibt ungeschrieben")
        b.js("document.getElementById('plan').value = 'täglich 00:00-24:00 name=Probe bild=blau.bmp';"
             "document.getElementById('planSpeichern').click()")
        pruefe(meldung(b, "Sendeplan ist gespeichert"), "ein guter Sendeplan wird gespeichert")
        z = warte_schirm(lambda z: z["blau"] > 1000, 10)
        pruefe(z["blau"] > 1000 and z["gelb"] < 100, f"und gilt sofort: das Bild der Regel ({z})")
        pruefe(b.warte("document.getElementById('planZustand').textContent.includes('nach Plan: Probe bis')", 5),
               "die Seite sagt, was nach Plan gilt")
        b.js("document.getElementById('plan').value = '# heute nichts';"
             "document.getElementById('planSpeichern').click()")
        z = warte_schirm(lambda z: z["gelb"] > 1000, 10)
        pruefe(z["gelb"] > 1000 and z["blau"] < 100, f"ohne Regel wieder das Bild des Betreibers ({z})")
        pruefe(b.warte("document.getElementById('planZustand').textContent === ''", 5), "und nichts mehr nach Plan")
        with open(f"{TMP}/vorher.json", "w") as f:
            json.dump({"weiss": bildschirm()["weiss"], "schrift_alt": schrift_alt}, f)

        # What the page would never send, sent through its connection.
        b.js("ws.send(JSON.stringify({befehl: 'bild', name: '../draussen.bmp'}))")
        pruefe(meldung(b, "gibt es im Stationsordner nicht"), "ein Pfad mit .. wird abgewiesen")
        pruefe(bildschirm()["gelb"] > 1000, "und das Bild bleibt")
        b.js("ws.send(JSON.stringify({befehl: 'zustand', fuell: 'x'.repeat(140000)}))")
        pruefe(meldung(b, "länger als 131072 Bytes"), "eine zu lange Nachricht wird abgewiesen")
        b.js("ws.send('{kein json')")
        pruefe(meldung(b, "kein JSON-Objekt"), "eine kaputte Nachricht wird abgewiesen")
        b.js("ws.send('x'.repeat(400000))")
        pruefe(b.warte("ws.readyState === WebSocket.CLOSED", 5), "eine riesige Nachricht beendet die Verbindung")

        adresse = URL.replace("http://", "ws://") + "fern"
        pruefe(asyncio.run(fremde_seite(adresse)), "eine fremde Seite kommt nicht an die Station")

        # The page connects again by itself and asks for the password again.
        pruefe(b.warte("!document.getElementById('anmeldung').hidden", 10), "nach der Trennung wieder die Anmeldung")
        try:
            os.kill(PID, 0)
            lebt = True
        except OSError:
            lebt = False
        pruefe(lebt, "die Station läuft weiter")
    finally:
        b.ende()
    return 1 if fehler else 0


sys.exit(nachher() if NACHHER else main())
