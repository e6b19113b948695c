#!/usr/bin/python3
"""What the screen and a stream show of the further formats, the kept
proportions and the clock.

    bilder_und_uhr.py kreis BILD.png        the red circle's width and height on the screen
    bilder_und_uhr.py farben SEKUNDEN       the colours in the screen's middle over that time
    bilder_und_uhr.py uhr X Y B H           a hash of that part of the screen
    bilder_und_uhr.py strom DATEI.y4m       frames after which the picture's upper part changes
"""
import hashlib
import subprocess
import sys
import time

from Xlib import X, display


def schirm(x=0, y=0, b=None, h=None):
    d = display.Display()
    r = d.screen().root
    g = r.get_geometry()
    b = b or g.width
    h = h or g.height
    daten = r.get_image(x, y, b, h, X.ZPixmap, 0xffffffff).data
    d.close()
    return daten, b, h


def kreis(ziel):
    daten, b, h = schirm()
    xs, ys = [], []
    # Below the title bar and its icon.
    for y in range(40, h):
        for x in range(b):
            i = 4 * (y * b + x)
            if daten[i + 2] > 200 and daten[i + 1] < 60 and daten[i] < 60:
                xs.append(x)
                ys.append(y)
    if ziel:
        from struct import pack
        import zlib
        roh = b"".join(b"\0" + bytes(v for i in range(0, 4 * b, 4) for v in (daten[y * 4 * b + i + 2], daten[y * 4 * b + i + 1], daten[y * 4 * b + i])) for y in range(h))
        def chunk(art, inhalt):
            return pack(">I", len(inhalt)) + art + inhalt + pack(">I", zlib.crc32(art + inhalt))
        with open(ziel, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", pack(">IIBBBBB", b, h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(roh)) + chunk(b"IEND", b""))
    print(f"{max(xs) - min(xs) + 1} {max(ys) - min(ys) + 1}" if xs else "0 0")


def farben(sekunden):
    gesehen = set()
    ende = time.time() + sekunden
    while time.time() < ende:
        daten, b, h = schirm()
        i = 4 * ((h // 2) * b + b // 2)
        r, g, bl = daten[i + 2], daten[i + 1], daten[i]
        for name, (rr, gg, bb) in {"rot": (255, 0, 0), "gruen": (0, 255, 0), "blau": (0, 0, 255)}.items():
            if abs(r - rr) < 40 and abs(g - gg) < 40 and abs(bl - bb) < 40:
                gesehen.add(name)
        time.sleep(0.1)
    print(" ".join(sorted(gesehen)))


def uhr(x, y, b, h):
    daten, _, _ = schirm(x, y, b, h)
    print(hashlib.sha1(daten).hexdigest())


def strom(datei):
    kopf = open(datei, "rb").readline().decode()
    b = int(kopf.split(" W")[1].split()[0])
    h = int(kopf.split(" H")[1].split()[0])
    grau = subprocess.run(["ffmpeg", "-v", "error", "-i", datei, "-f", "rawvideo", "-pix_fmt", "gray", "-"],
                          capture_output=True, check=True).stdout
    oben = int(h * 0.8)  # above the ticker line
    bilder = [grau[i:i + b * oben] for i in range(0, len(grau) - b * h + 1, b * h)]
    print(" ".join(str(i) for i in range(1, len(bilder)) if bilder[i] != bilder[i - 1]))


art = sys.argv[1]
if art == "kreis":
    kreis(sys.argv[2] if len(sys.argv) > 2 else None)
elif art == "farben":
    farben(float(sys.argv[2]))
elif art == "uhr":
    uhr(*(int(v) for v in sys.argv[2:6]))
elif art == "strom":
    strom(sys.argv[2])
