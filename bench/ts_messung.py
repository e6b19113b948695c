#!/usr/bin/python3
"""Figures of the transport stream as a measuring receiver sees it
(tests/e2e/tsleser.py), mode by mode: the share of null packets (the spare
room), the video's smallest lead over its decode time, the sound buffer's
peak, the longest PCR gap, the frames the program's encoder used; and the CPU
of H.265 against H.264 at 720x576 into DVB-S2 333 kS/s (goal: at most 2.0),
with the frames dropped or left out on an idle machine (goal: none).

    ts_messung.py BUILD_DIR [SEKUNDEN]
"""
import os
import subprocess
import sys
import tempfile
import time

BAU = os.path.abspath(sys.argv[1])
SEKUNDEN = int(sys.argv[2]) if len(sys.argv) > 2 else 30
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from tsleser import Strom  # noqa: E402

MODI = [
    ("DVB-S2 66 kS/s, 352x288, H.265", ["--dvb", "s2,66,2/3,qpsk", "--format", "352x288@25", "--codec", "h265"]),
    ("DVB-S2 125 kS/s, 352x288, H.264, Ton", ["--dvb", "s2,125,2/3,qpsk", "--format", "352x288@25", "--ton", "1khz"]),
    ("DVB-S2 125 kS/s, 352x288, H.265, Ton", ["--dvb", "s2,125,2/3,qpsk", "--format", "352x288@25", "--ton", "1khz",
                                              "--codec", "h265"]),
    ("DVB-S2 333 kS/s, 720x576, H.264, Ton", ["--dvb", "s2,333,2/3,qpsk", "--ton", "1khz"]),
    ("DVB-S2 333 kS/s, 720x576, H.265, Ton", ["--dvb", "s2,333,2/3,qpsk", "--ton", "1khz", "--codec", "h265"]),
    ("2 Mbit/s, 720x576, H.264, 64 kbit/s Ton", ["--ts-rate", "2M", "--ton", "1khz"]),
]


def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        felder = f.read().rsplit(")", 1)[1].split()
    return (int(felder[11]) + int(felder[12])) / os.sysconf("SC_CLK_TCK")


def lauf(ordner, ziel, angaben):
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    umgebung.pop("DISPLAY", None)
    p = subprocess.Popen([os.path.join(BAU, "flimmrix"), "--station", ordner, "--ts", ziel, *angaben], env=umgebung,
                         stderr=subprocess.PIPE)
    time.sleep(3)
    a, t0 = cpu(p.pid), time.monotonic()
    time.sleep(SEKUNDEN)
    b, t1 = cpu(p.pid), time.monotonic()
    p.terminate()
    _, err = p.communicate(timeout=15)
    zeile = [z for z in err.decode("utf-8", "replace").splitlines() if z.startswith("Video:")]
    return (b - a) / (t1 - t0), zeile[-1] if zeile else ""


with tempfile.TemporaryDirectory() as tmp:
    ordner = os.path.join(tmp, "station")
    os.makedirs(ordner)
    subprocess.run(["cp", os.path.join(BAU, "Apollo.bmp"), ordner], check=True)
    with open(os.path.join(ordner, "melde.txt"), "wb") as f:
        f.write(b"CQ ATV de DL0TST - QRV auf 10 GHz - Testbild\r\n")
    subprocess.run([os.path.join(BAU, "satz"), os.path.join(ordner, "flimmrix.cfg"), "rufzeichen=DL0TST",
                    "bild_datei=Apollo.bmp", "text_datei=melde.txt", "vorlauf=0"], check=True)
    print(f"Transportstrom, je {SEKUNDEN} s, Testbild mit Laufschrift:")
    print(f"  {'Modus':42} {'Null':>6} {'Vorsprung':>10} {'Tonpuffer':>10} {'PCR':>8} {'CPU':>6}  Fehler")
    anteile = {}
    for name, angaben in MODI:
        ziel = os.path.join(tmp, "t.ts")
        anteil, video = lauf(ordner, ziel, angaben)
        anteile[name] = anteil
        with open(ziel, "rb") as f:
            b = Strom(f.read()).pruefen(pcr_grenze_ms=100)
        print(f"  {name:42} {b.get('null_anteil', 0) * 100:5.1f}% {b.get('video_vorsprung_ms') or 0:8.0f}ms "
              f"{b.get('ton_puffer_spitze', 0):8d} B {b.get('pcr_luecke_ms', 0):6.1f}ms {anteil * 100:5.1f}%  "
              f"{len(b['fehler'])} | {video}")
    h264 = anteile["DVB-S2 333 kS/s, 720x576, H.264, Ton"]
    h265 = anteile["DVB-S2 333 kS/s, 720x576, H.265, Ton"]
    print(f"  H.265 / H.264 bei 720x576 und 333 kS/s: {h265 / h264:.2f} (Ziel höchstens 2,0)")
