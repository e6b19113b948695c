#!/usr/bin/python3
"""Hostile clients of the remote control, with raw sockets, for the tests
and benchmarks of its limits (loopback only):

    fernangriff.py PORT ART SEKUNDEN [ANZAHL]

ART:
  pings        WebSocket pings as fast as the socket takes them, never
               logged in, never reading
  pings-lesen  the same, reading what comes back
  zustand      ANZAHL clients (no password) asking for the state 19 times a
               second, never reading
  still        ANZAHL WebSockets that say nothing and read nothing
  langsam      ANZAHL HTTP connections that send their headers a byte a
               second, opened again whenever cut
  wechsel      ANZAHL threads opening a WebSocket and closing it again, as
               fast as they can
  seiten       ANZAHL threads fetching the page (GET /), one connection
               each, as fast as they can
  raten        ANZAHL addresses (127.1.0.1 on) guessing the password as fast
               as they are let, reconnecting whenever cut; from 5 s on the
               operator (127.0.0.1, the password in FLIMMRIX_PASSWORT) logs
               in every 2 s on a new connection, and the line says how long
               each took
Prints one line: what was sent and how the server answered.
"""
import hashlib
import hmac
import json
import os
import socket
import struct
import sys
import threading
import time

PORT, ART, SEKUNDEN = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
ANZAHL = int(sys.argv[4]) if len(sys.argv) > 4 else 1
ENDE = time.monotonic() + SEKUNDEN
HANDSCHLAG = (b"GET /fern HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n") % PORT


def rahmen(opcode, daten):
    """A masked client frame."""
    maske = os.urandom(4)
    laenge = len(daten)
    kopf = bytes([0x80 | opcode])
    if laenge < 126:
        kopf += bytes([0x80 | laenge])
    else:
        kopf += bytes([0x80 | 126]) + struct.pack(">H", laenge)
    return kopf + maske + bytes(b ^ maske[i % 4] for i, b in enumerate(daten))


def verbinden(von=None):
    s = socket.create_connection(("127.0.0.1", PORT), timeout=5, source_address=(von, 0) if von else None)
    s.sendall(HANDSCHLAG)
    # The handshake's answer alone: the first message may follow in the
    # same segment.
    while True:
        teil = s.recv(4096, socket.MSG_PEEK)
        if not teil:
            raise ConnectionError("kein Handschlag")
        if b"\r\n\r\n" in teil:
            s.recv(teil.index(b"\r\n\r\n") + 4, socket.MSG_WAITALL)
            return s
        time.sleep(0.001)


zaehler = {"gesendet": 0, "gelesen": 0, "geschlossen": 0, "abgewiesen": 0}
sperre = threading.Lock()


def zaehle(was, n=1):
    with sperre:
        zaehler[was] += n


def pings(lesen):
    s = verbinden()
    s.setblocking(False)
    ping = rahmen(0x9, b"x" * 100)
    while time.monotonic() < ENDE:
        try:
            s.send(ping)
            zaehle("gesendet")
        except BlockingIOError:
            time.sleep(0.001)
        except OSError:
            zaehle("geschlossen")
            return
        if lesen:
            try:
                zaehle("gelesen", len(s.recv(65536)))
            except BlockingIOError:
                pass
            except OSError:
                zaehle("geschlossen")
                return


def zustand():
    s = verbinden()
    frage = rahmen(0x1, b'{"befehl":"zustand"}')
    while time.monotonic() < ENDE:
        try:
            s.sendall(frage)
            zaehle("gesendet")
        except OSError:
            zaehle("geschlossen")
            return
        time.sleep(1 / 19)


def still():
    try:
        s = verbinden()
    except (OSError, ConnectionError):
        zaehle("abgewiesen")
        return
    s.settimeout(0.5)
    while time.monotonic() < ENDE:
        try:
            if not s.recv(1, socket.MSG_PEEK):
                zaehle("geschlossen")
                return
            time.sleep(0.5)
        except socket.timeout:
            pass
        except OSError:
            zaehle("geschlossen")
            return


def langsam():
    while time.monotonic() < ENDE:
        try:
            s = socket.create_connection(("127.0.0.1", PORT), timeout=5)
            for b in HANDSCHLAG[:-4]:
                if time.monotonic() >= ENDE:
                    return
                s.send(bytes([b]))
                zaehle("gesendet")
                time.sleep(1)
        except OSError:
            zaehle("geschlossen")
            time.sleep(0.1)


def wechsel():
    while time.monotonic() < ENDE:
        try:
            s = verbinden()
            zaehle("gesendet")
            s.close()
        except (OSError, ConnectionError):
            zaehle("abgewiesen")


def seiten():
    frage = b"GET / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\n\r\n" % PORT
    while time.monotonic() < ENDE:
        try:
            s = socket.create_connection(("127.0.0.1", PORT), timeout=5)
            s.sendall(frage)
            zaehle("gesendet")
            antwort = b""
            while b"</html>" not in antwort[-4096:]:
                teil = s.recv(65536)
                if not teil:
                    break
                antwort += teil
            zaehle("gelesen", len(antwort))
            s.close()
        except OSError:
            zaehle("abgewiesen")


def nachricht(s):
    """The next text message the server sends (its frames are not masked)."""
    while True:
        kopf = s.recv(2, socket.MSG_WAITALL)
        if len(kopf) < 2:
            raise ConnectionError("zu")
        laenge = kopf[1] & 0x7F
        if laenge == 126:
            laenge = struct.unpack(">H", s.recv(2, socket.MSG_WAITALL))[0]
        elif laenge == 127:
            laenge = struct.unpack(">Q", s.recv(8, socket.MSG_WAITALL))[0]
        daten = s.recv(laenge, socket.MSG_WAITALL) if laenge else b""
        if kopf[0] & 0x0F == 0x8:
            raise ConnectionError("zu")
        if kopf[0] & 0x0F == 0x1:
            return json.loads(daten)


def anmelden(s, herausforderung, salz, runden, passwort):
    schluessel = hashlib.pbkdf2_hmac("sha256", passwort.encode(), bytes.fromhex(salz), runden) if passwort else os.urandom(32)
    antwort = hmac.new(schluessel, bytes.fromhex(herausforderung), hashlib.sha256).hexdigest()
    s.sendall(rahmen(0x1, json.dumps({"befehl": "anmelden", "antwort": antwort}).encode()))


raten_nummer = iter(range(1, 1 << 20))


def raten():
    with sperre:
        n = next(raten_nummer)
    von = f"127.1.{n // 250}.{n % 250 + 1}"
    while time.monotonic() < ENDE:
        try:
            s = verbinden(von)
            hallo = nachricht(s)
            h = hallo["herausforderung"]
            while time.monotonic() < ENDE:
                anmelden(s, h, hallo["salz"], hallo["runden"], None)
                zaehle("gesendet")
                a = nachricht(s)
                while a.get("typ") != "anmeldung":
                    a = nachricht(s)
                h = a.get("herausforderung", h)
                if a.get("text", "").startswith("Zu viele"):
                    zaehle("abgewiesen")
                    time.sleep(0.05)
        except (OSError, ConnectionError, ValueError):
            zaehle("geschlossen")
            time.sleep(0.05)


betreiber_zeiten = []


def betreiber():
    passwort = os.environ["FLIMMRIX_PASSWORT"]
    time.sleep(5)
    while time.monotonic() < ENDE - 6:
        anfang = time.monotonic()
        drin = None
        while drin is None and time.monotonic() - anfang < 10:
            try:
                s = verbinden()
                hallo = nachricht(s)
                anmelden(s, hallo["herausforderung"], hallo["salz"], hallo["runden"], passwort)
                a = nachricht(s)
                while a.get("typ") != "anmeldung":
                    a = nachricht(s)
                if a.get("ok"):
                    drin = time.monotonic() - anfang
                s.close()
            except (OSError, ConnectionError, ValueError):
                pass
            if drin is None:
                time.sleep(0.5)
        betreiber_zeiten.append(drin)
        time.sleep(2)


arbeit = {"pings": lambda: pings(False), "pings-lesen": lambda: pings(True), "zustand": zustand,
          "still": still, "langsam": langsam, "wechsel": wechsel, "seiten": seiten,
          "raten": raten}[ART]
faeden = [threading.Thread(target=arbeit, daemon=True) for _ in range(ANZAHL)]
if ART == "raten":
    faeden.append(threading.Thread(target=betreiber, daemon=True))
for f in faeden:
    f.start()
for f in faeden:
    f.join(max(0.1, ENDE - time.monotonic() + 2))
zeile = " ".join(f"{k}={v}" for k, v in zaehler.items())
if ART == "raten":
    drin = [z for z in betreiber_zeiten if z is not None]
    zeile += (f"; Betreiber {len(drin)} von {len(betreiber_zeiten)} angemeldet, längstens "
              f"{max(drin, default=float('nan')):.2f} s (Ziel: jedes Mal, höchstens 5 s)")
print(zeile)
