#!/usr/bin/python3
"""The repeater's picture, end to end: the real program streams raw video on
its standard output while ffmpeg sends it a live input over UDP on
loopback; every frame it writes is read as it comes and told test card
(the station's four-colour picture: blue where this looks) from input
(yellow all over).

    zuspielung.py PATH/TO/flimmrix

Checked: the input goes on air after its hold time and not before; killed,
the test card is back within the drop time; sent again, the input comes
back after the hold; a garbage stream and a picture too large keep the test
card on air, with the reason on stderr; the program runs throughout and
ends cleanly. Last the input's sound in a transport stream: the stream's own
silence before the input is on air, the input's tone without a gap after.
"""
import os
import random
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sendung  # noqa: E402  (the station, the program's start and end)

pruefe = sendung.pruefe
PORT = 47393
ZIEL = f"udp://127.0.0.1:{PORT}?pkt_size=1316"
BILDRATE = 25


class Leser(threading.Thread):
    """Reads the program's YUV4MPEG2 frames as they come: for each, when it
    came and whether it shows the input (by the brightness where the test
    card is blue; live(y) tells)."""

    def __init__(self, strom, live=lambda y: y > 120):
        super().__init__(daemon=True)
        self.strom = strom
        self.ist_live = live
        self.helligkeit = []  # (time, Y)
        self.bilder = []  # (time, input?)

    def run(self):
        kopf = self.strom.readline().decode().split()
        w = int(next(t[1:] for t in kopf if t[0] == "W"))
        h = int(next(t[1:] for t in kopf if t[0] == "H"))
        groesse = w * h + 2 * ((w + 1) // 2) * ((h + 1) // 2)
        # In the test card's blue quarter, above the ticker line.
        stelle = int(h * 0.6) * w + int(w * 0.75)
        while True:
            if self.strom.readline() != b"FRAME\n":
                return
            bild = self.strom.read(groesse)
            if len(bild) < groesse:
                return
            jetzt = time.monotonic()
            self.helligkeit.append((jetzt, bild[stelle]))
            self.bilder.append((jetzt, self.ist_live(bild[stelle])))

    def live(self):
        return bool(self.bilder) and self.bilder[-1][1]

    def warten(self, live, frist):
        """When the frames began to show (live) the input, or None."""
        ende = time.monotonic() + frist
        while time.monotonic() < ende:
            if self.bilder and self.bilder[-1][1] == live:
                return self.bilder[-1][0]
            time.sleep(0.01)
        return None

    def seit(self, t):
        return [live for zeit, live in self.bilder if zeit >= t]


def muell(port, sekunden, samen=7):
    """Random datagrams into the port for so many seconds."""
    zufall = random.Random(samen)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        ende = time.monotonic() + sekunden
        while time.monotonic() < ende:
            s.sendto(bytes(zufall.getrandbits(8) for _ in range(1316)), ("127.0.0.1", port))
            time.sleep(0.002)


def senden(*quelle, codec="mpeg2video"):
    return subprocess.Popen(["ffmpeg", "-loglevel", "error", "-re", "-f", "lavfi", "-i", *quelle, "-c:v", codec,
                             "-f", "mpegts", ZIEL], stdin=subprocess.DEVNULL)


def ton(tmp, ordner):
    """The input's sound in the encoded stream while its picture is on air;
    the stream's own silence before."""
    eingang = os.path.join(tmp, "mit_ton.ts")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=c=yellow:s=720x576:r=25:d=10",
                    "-f", "lavfi", "-i", "sine=f=440:r=48000:d=10", "-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpegts",
                    eingang], check=True)
    ausgabe = os.path.join(tmp, "mit_ton_aus.ts")
    p = sendung.starten(ordner, "--ts", ausgabe, "--dvb", "s2,333,2/3,qpsk", "--ton", "stille", "--zuspielung", eingang)
    time.sleep(7)
    sendung.beenden(p)
    # RMS per half second (ffmpeg's sine is at -21 dBFS).
    pegel = []
    ausgabe_text = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", ausgabe, "-map", "0:a", "-af",
         "asetnsamples=24000,astats=metadata=1:reset=1,ametadata=print:key=lavfi.astats.Overall.RMS_level:file=-",
         "-f", "null", "-"], capture_output=True, text=True).stdout
    for zeile in ausgabe_text.splitlines():
        if "RMS_level=" in zeile:
            wert = zeile.split("=", 1)[1]
            pegel.append(-200.0 if "inf" in wert else float(wert))
    pruefe(len(pegel) >= 10, f"der Strom hat Ton ({len(pegel)} halbe Sekunden)")
    if len(pegel) >= 10:
        pruefe(pegel[0] < -90, f"vor der Zuspielung Stille ({pegel[0]:.1f} dB)")
        pruefe(all(abs(p_ + 21.1) < 2 for p_ in pegel[6:-1]),
               f"mit der Zuspielung ihr Ton, ohne Lücke ({', '.join(f'{p_:.1f}' for p_ in pegel)} dB)")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        ordner = os.path.join(tmp, "station")
        sendung.station(ordner)
        p = sendung.starten(ordner, "--y4m", "-", "--format", "720x576@25", "--zuspielung", f"udp://127.0.0.1:{PORT}",
                            stdout=subprocess.PIPE)
        gestartet = time.monotonic()
        leser = Leser(p.stdout)
        leser.start()
        pruefe(leser.warten(False, 10) is not None, "ohne Zuspielung ist das Testbild auf Sendung")

        gelb = f"color=c=yellow:s=720x576:r={BILDRATE}"
        beginn = time.monotonic()
        sender = senden(gelb)
        auf = leser.warten(True, 15)
        pruefe(auf is not None, "die Zuspielung kommt auf Sendung")
        if auf is not None:
            pruefe(auf - beginn >= 2.0, f"erst nach der Haltezeit von 2 s ({auf - beginn:.2f} s nach dem Start des Senders)")
        time.sleep(2)
        pruefe(all(leser.seit(auf or 0)), "sie bleibt auf Sendung, solange sie kommt")

        sender.kill()
        weg = time.monotonic()
        sender.wait()
        zurueck = leser.warten(False, 5)
        pruefe(zurueck is not None, "ohne Zuspielung kommt das Testbild zurück")
        if zurueck is not None:
            # The last packet left at most a frame before the kill; one look of the switch (40 ms) and a frame after.
            pruefe(zurueck - weg <= 1.0 + 0.12, f"binnen der Abfallzeit von 1 s ({zurueck - weg:.2f} s)")
        gekommen = time.monotonic()
        sender = senden(gelb)
        wieder = leser.warten(True, 15)
        pruefe(wieder is not None and wieder - gekommen >= 2.0,
               "wiedergekommen erst nach der Haltezeit auf Sendung"
               + (f" ({wieder - gekommen:.2f} s)" if wieder is not None else ""))
        sender.kill()
        sender.wait()
        pruefe(leser.warten(False, 5) is not None, "und wieder ab")

        # Garbage into the port: the test card stays.
        ab = time.monotonic()
        muell(PORT, 4)
        # A picture larger than any output may be.
        sender = senden("color=c=yellow:s=7680x4320:r=5", codec="mpeg2video")
        time.sleep(10)
        sender.kill()
        sender.wait()
        pruefe(leser.seit(ab) and not any(leser.seit(ab)), "Müll und ein zu großes Bild lassen das Testbild auf Sendung")
        pruefe(p.poll() is None, "das Programm läuft weiter")

        gelaufen = time.monotonic() - gestartet
        rc, err = sendung.beenden(p)
        leser.join(5)
        pruefe(rc == 0, f"das Programm endet sauber (Status {rc})")
        pruefe("größer als die größten 4096 x 2304" in err, "das zu große Bild wird genannt: " + err.strip()[-300:])
        # Less the start before the first frame.
        pruefe(len(leser.bilder) >= (gelaufen - 3) * BILDRATE,
               f"das Video lief durch ({len(leser.bilder)} Bilder in {gelaufen:.1f} s)")
        ton(tmp, ordner)
    if sendung.fehler:
        print(f"{len(sendung.fehler)} Fehler", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
