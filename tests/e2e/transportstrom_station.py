"""A station for the stream tests: a grey picture, a ticker line and the
call sign DL0TST, written with the project's own satz tool."""
import os
import struct
import subprocess
import sys

SATZ = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "satz")


def station(ordner):
    os.makedirs(ordner)
    # A 64 x 48 grey picture and a ticker line.
    w, h = 64, 48
    daten = bytes((128, 128, 128)) * w * h
    kopf = b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54)
    kopf += struct.pack("<iiiHHIIiiII", 40, w, h, 1, 24, 0, len(daten), 2835, 2835, 0, 0)
    open(os.path.join(ordner, "grau.bmp"), "wb").write(kopf + daten)
    open(os.path.join(ordner, "melde.txt"), "wb").write(b"CQ ATV de DL0TST - Testbild\r\n")
    subprocess.run([SATZ, os.path.join(ordner, "flimmrix.cfg"), "rufzeichen=DL0TST", "bild_datei=grau.bmp",
                    "vorlauf=0"], check=True)
