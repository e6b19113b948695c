#!/usr/bin/python3
"""Sends 24-bit bitmaps (1600 x 1080, 5.2 MB, unless a size is given) to the
station as the remote page does (loopback, no password) and measures, on the
X screen, the time from the last byte sent until the picture is on air (its
colour in the middle of the screen), and until the station answers.

    bildsenden.py PORT RUNDEN [BREITExHOEHE]
"""
import asyncio
import json
import statistics
import struct
import sys
import time

import websockets
from Xlib import X, display

PORT, RUNDEN = int(sys.argv[1]), int(sys.argv[2])
BREITE, HOEHE = map(int, sys.argv[3].split("x")) if len(sys.argv) > 3 else (1600, 1080)
FARBEN = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255)]
STUECK = 64 * 1024


def bmp(farbe, w=BREITE, h=HOEHE):
    """A 24-bit bitmap of one colour."""
    r, g, b = farbe
    daten = bytes((b, g, r)) * (w * h)
    kopf = b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54)
    kopf += struct.pack("<iiiHHIIiiII", 40, w, h, 1, 24, 0, len(daten), 2835, 2835, 0, 0)
    return kopf + daten


def mitte(d, r, g):
    p = r.get_image(g.width // 2, g.height // 2, 1, 1, X.ZPixmap, 0xffffffff).data
    return (p[2], p[1], p[0])


async def main():
    d = display.Display()
    r = d.screen().root
    g = r.get_geometry()
    schirm, antwort = [], []
    async with websockets.connect(f"ws://127.0.0.1:{PORT}/fern", max_size=None) as ws:
        eingang = asyncio.Queue()

        async def lesen():
            async for n in ws:
                if isinstance(n, str):
                    await eingang.put((time.monotonic(), json.loads(n)))

        leser = asyncio.create_task(lesen())

        async def warte(typen):
            while True:
                t, n = await eingang.get()
                if n.get("typ") in typen:
                    return t, n

        for runde in range(RUNDEN):
            farbe = FARBEN[runde % len(FARBEN)]
            daten = bmp(farbe)
            await ws.send(json.dumps({"befehl": "bildsenden", "name": f"gesandt{runde}.bmp", "bytes": len(daten)}))
            _, n = await warte({"bereit", "fehler"})
            if n["typ"] != "bereit":
                print("abgewiesen:", n.get("text"))
                return 1
            for i in range(0, len(daten), STUECK):
                await ws.send(daten[i:i + STUECK])
            ende = time.monotonic()
            while True:
                if all(abs(a - b) < 8 for a, b in zip(mitte(d, r, g), farbe)):
                    schirm.append((time.monotonic() - ende) * 1000)
                    break
                if time.monotonic() - ende > 10:
                    print("das Bild kam nicht auf den Schirm")
                    return 1
                await asyncio.sleep(0.002)
            t, n = await warte({"ok", "fehler"})
            if n["typ"] != "ok":
                print("abgewiesen:", n.get("text"))
                return 1
            antwort.append((t - ende) * 1000)
            await asyncio.sleep(1)
        leser.cancel()
    mb = (54 + BREITE * HOEHE * 3) / 1e6
    print(f"{mb:.1f}-MB-Bild ({BREITE} x {HOEHE}) vom letzten Byte bis auf dem Schirm, {RUNDEN} Runden: Median {statistics.median(schirm):.0f}, "
          f"längstens {max(schirm):.0f} ms (Ziel unter 1000 ms); Antwort nach Median {statistics.median(antwort):.0f} ms")
    return 0


sys.exit(asyncio.run(main()))
