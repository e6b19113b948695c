#!/usr/bin/python3
"""Writes a settings record "flimmrix.cfg" as a station would have it after
its first start, so the program starts without asking for station data.

    satz.py DATEI [--call DL0X] [--vorlauf 40] [--schrift 28] [--bild Apollo.bmp]
                  [--oben 300] [--links 400] [--farbe-text 0x0080FFFF] [--farbe-call 0x00C0C0C0]

Positions are in twips, colours as Windows keeps them (0x00BBGGRR).
"""
import argparse
import struct

p = argparse.ArgumentParser()
p.add_argument("datei")
p.add_argument("--call", default="DL0TST")
p.add_argument("--vorlauf", type=int, default=40)
p.add_argument("--schrift", type=int, default=28)
p.add_argument("--bild", default="Apollo.bmp")
p.add_argument("--oben", type=int, default=300)
p.add_argument("--links", type=int, default=400)
p.add_argument("--farbe-text", type=lambda t: int(t, 0), default=0x0080FFFF)
p.add_argument("--farbe-call", type=lambda t: int(t, 0), default=0x00C0C0C0)
a = p.parse_args()


def text(s, n):
    return s.encode("cp1252")[:n].ljust(n, b" ")


satz = (text(a.call, 15) + text("Test", 15) + text("Labor", 20) + struct.pack("<h", 0) + bytes(8)
        + text(a.bild, 80) + text("melde.txt", 80)
        + struct.pack("<iihhh", a.farbe_text, a.farbe_call, a.oben, a.links, -1)
        + text("Courier New", 80) + struct.pack("<hhhh", a.schrift, -1, -1, a.vorlauf))
assert len(satz) == 322
with open(a.datei, "wb") as f:
    f.write(satz)
