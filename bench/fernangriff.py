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
Prints one line: what was sent and how the server answered.
"""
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


def verbinden():
    s = socket.create_connection(("127.0.0.1", PORT), timeout=5)
    s.sendall(HANDSCHLAG)
    antwort = b""
    while b"\r\n\r\n" not in antwort:
        teil = s.recv(4096)
        if not teil:
            raise ConnectionError("kein Handschlag")
        antwort += teil
    return s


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


arbeit = {"pings": lambda: pings(False), "pings-lesen": lambda: pings(True), "zustand": zustand,
          "still": still, "langsam": langsam}[ART]
faeden = [threading.Thread(target=arbeit, daemon=True) for _ in range(ANZAHL)]
for f in faeden:
    f.start()
for f in faeden:
    f.join(max(0.1, ENDE - time.monotonic() + 2))
print(" ".join(f"{k}={v}" for k, v in zaehler.items()))
