#!/usr/bin/python3
"""A remote-control client for the benchmark (loopback, no password).

    fernkunde.py URL SEKUNDEN [WIEDERHOLUNGEN]

With SEKUNDEN > 0: stays connected that long and takes what the page takes
(state and preview), then says how many previews came. With WIEDERHOLUNGEN:
switches the call sign that often and measures, on the X screen, the time
from the command until the white call-sign box is there or gone.
"""
import asyncio
import json
import statistics
import sys
import time

import websockets
from Xlib import X, display

URL, SEKUNDEN = sys.argv[1], float(sys.argv[2])
MAL = int(sys.argv[3]) if len(sys.argv) > 3 else 0


def weisse(d, r, g):
    """White pixels in the top-left quarter of the screen, where the call sign stands."""
    daten = r.get_image(0, 0, g.width // 2, g.height // 2, X.ZPixmap, 0xffffffff).data
    return daten.count(b"\xff\xff\xff\xff") + daten.count(b"\xff\xff\xff\x00")


async def main():
    async with websockets.connect(URL, max_size=1 << 22) as ws:
        await ws.recv()
        if SEKUNDEN > 0:
            bilder = 0
            ende = time.time() + SEKUNDEN
            while time.time() < ende:
                try:
                    n = await asyncio.wait_for(ws.recv(), 1)
                    bilder += isinstance(n, bytes)
                except asyncio.TimeoutError:
                    pass
            print(f"kunde: {bilder} Vorschaubilder in {SEKUNDEN:.0f} s")
        if MAL:
            d = display.Display()
            r = d.screen().root
            g = r.get_geometry()
            zeiten = []
            an = True
            for _ in range(MAL):
                an = not an
                vorher = weisse(d, r, g)
                t0 = time.perf_counter()
                await ws.send(json.dumps({"befehl": "rufzeichen", "an": an}))
                while True:
                    jetzt = weisse(d, r, g)
                    if (jetzt > vorher + 100) if an else (jetzt < vorher - 100):
                        break
                    if time.perf_counter() - t0 > 5:
                        print("nach 5 s keine Wirkung")
                        break
                zeiten.append((time.perf_counter() - t0) * 1000)
                await asyncio.sleep(0.3)
            print(f"Wirkung: Median {statistics.median(zeiten):.1f} ms, längste {max(zeiten):.1f} ms "
                  f"({', '.join(f'{z:.0f}' for z in zeiten)}) (Ziel höchstens 200 ms)")


asyncio.run(main())
