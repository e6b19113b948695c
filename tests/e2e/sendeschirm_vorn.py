#!/usr/bin/python3
"""What the transmitter sees on a station with one screen: the screen's
picture, and which of the program's windows is on top.

    sendeschirm_vorn.py bild DATEI.png      the whole screen as PNG
    sendeschirm_vorn.py oben                the topmost client's name
    sendeschirm_vorn.py farbe X Y           the colour at X, Y as R,G,B
"""
import struct
import sys
import zlib

from Xlib import X, Xatom, display

d = display.Display()
wurzel = d.screen().root
g = wurzel.get_geometry()


def pixel(x, y, w=1, h=1):
    return wurzel.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data


def name(fenster):
    for atom in ("_NET_WM_NAME", "WM_NAME"):
        p = fenster.get_full_property(d.intern_atom(atom), X.AnyPropertyType)
        if p and p.value:
            v = p.value
            return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
    return ""


if sys.argv[1] == "bild":
    roh = pixel(0, 0, g.width, g.height)
    zeilen = b"".join(b"\0" + bytes(b for i in range(0, g.width * 4, 4) for b in (roh[y * g.width * 4 + i + 2], roh[y * g.width * 4 + i + 1], roh[y * g.width * 4 + i]))
                      for y in range(g.height))
    def stueck(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten) & 0xFFFFFFFF)
    with open(sys.argv[2], "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + stueck(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0))
                + stueck(b"IDAT", zlib.compress(zeilen, 1)) + stueck(b"IEND", b""))
elif sys.argv[1] == "oben":
    stapel = wurzel.get_full_property(d.intern_atom("_NET_CLIENT_LIST_STACKING"), Xatom.WINDOW)
    sichtbar = [w for w in (d.create_resource_object("window", i) for i in stapel.value)
                if w.get_attributes().map_state == X.IsViewable]
    print(name(sichtbar[-1]) if sichtbar else "")
elif sys.argv[1] == "farbe":
    p = pixel(int(sys.argv[2]), int(sys.argv[3]))
    print("%d,%d,%d" % (p[2], p[1], p[0]))
