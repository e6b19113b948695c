#!/usr/bin/python3
"""The ticker line's PSNR in two encodings of the same recorded frames: its
rows are those that change while the ticker runs.

    datv_psnr.py AUFNAHME.y4m INNEN.ts AUSSEN.ts TS-RATE VIDEORATE
"""
import re
import subprocess
import sys

aufnahme, innen, aussen, rate, video = sys.argv[1:6]

with open(aufnahme, "rb") as f:
    kopf = f.readline().split()
    w = int(next(t for t in kopf if t.startswith(b"W"))[1:])
    h = int(next(t for t in kopf if t.startswith(b"H"))[1:])
    groesse = w * h * 3 // 2
    # Past the start (the window laid out, the picture loaded): frames 100 to 160.
    bilder = []
    for n in range(160):
        if not f.readline().startswith(b"FRAME"):
            break
        y = f.read(groesse)[:w * h]
        if n >= 100:
            bilder.append(y)
zeilen = [y for y in range(h)
          if any(bilder[i][y * w:(y + 1) * w] != bilder[i + 5][y * w:(y + 1) * w] for i in range(0, len(bilder) - 5, 5))]
von, bis = min(zeilen) & ~1, (max(zeilen) + 2) & ~1


def psnr(ts, oben, hoehe):
    a = subprocess.run(["ffmpeg", "-hide_banner", "-i", ts, "-f", "yuv4mpegpipe", "-i", aufnahme, "-lavfi",
                        f"[0:v]setpts=PTS-STARTPTS,crop={w}:{hoehe}:0:{oben}[a];"
                        f"[1:v]setpts=PTS-STARTPTS,crop={w}:{hoehe}:0:{oben}[b];[a][b]psnr", "-f", "null", "-"],
                       capture_output=True, text=True)
    m = re.search(r"PSNR y:([\d.inf]+) .* average:([\d.inf]+)", a.stderr)
    return (float(m.group(1)), float(m.group(2))) if m else (float("nan"), float("nan"))


li, la = psnr(innen, von, bis - von), psnr(aussen, von, bis - von)
gi, ga = psnr(innen, 0, h), psnr(aussen, 0, h)
print(f"Bild bei {int(rate)} bit/s (Video {int(video)} bit/s), Laufschrift Zeilen {von}-{bis}: "
      f"PSNR Y im Programm {li[0]:.2f} dB, Pipeline {la[0]:.2f} dB (Ziel: nicht schlechter); "
      f"ganzes Bild {gi[0]:.2f} / {ga[0]:.2f} dB")
