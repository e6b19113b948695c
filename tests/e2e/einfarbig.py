#!/usr/bin/python3
"""Writes pictures of one colour each, as 24-bit BMP files of 32 x 24 pixels.

    einfarbig.py NAME=R,G,B [NAME=R,G,B ...]
"""
import struct
import sys

for angabe in sys.argv[1:]:
    name, farbe = angabe.split("=")
    r, g, b = (int(x) for x in farbe.split(","))
    w, h = 32, 24
    daten = bytes((b, g, r)) * w * h
    kopf = b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54)
    kopf += struct.pack("<iiiHHIIiiII", 40, w, h, 1, 24, 0, len(daten), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(kopf + daten)
