#!/usr/bin/python3
"""The schedule and the identification with the real program, on a clock
whose next full minute is a few seconds away (a zone of the test's own, as
the system's zone is what the program follows):

    sendeplan.py PATH/TO/flimmrix

A rule for the coming minute switches a blue picture to red and an empty
ticker to a text: the raw frames, read as they come, show both from that
second on. Identification every minute: the call sign large over the
picture for three seconds, and in the transport stream's sound in Morse,
heard back from the decoded sound as text.
"""
import datetime
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sendung  # noqa: E402  (the station, the program's start and end)

pruefe = sendung.pruefe
W, H = 320, 240
RUFZEICHEN = "DL0E2E"


def zone(vorlauf):
    """A TZ value whose clock reaches a full minute at the returned second
    (about vorlauf seconds from now), and that minute's local time."""
    minute = int(time.time() + vorlauf)
    versatz = (60 - minute % 60) % 60
    ortszeit = datetime.datetime.fromtimestamp(minute + versatz, datetime.timezone.utc)
    return f"PLAN-00:00:{versatz:02d}", minute, ortszeit


def station(ordner, plan, kennung_minuten):
    os.makedirs(ordner, exist_ok=True)
    einfarbig(os.path.join(ordner, "blau.bmp"), (0, 0, 255))
    einfarbig(os.path.join(ordner, "rot.bmp"), (255, 0, 0))
    subprocess.run([sendung.SATZ, os.path.join(ordner, "flimmrix.cfg"), f"rufzeichen={RUFZEICHEN}", "bild_datei=blau.bmp",
                    "text_datei=leer.txt", "vorlauf=0", "qth=Bonn"], check=True)
    with open(os.path.join(ordner, "leer.txt"), "wb") as f:
        f.write(b" \r\n")
    with open(os.path.join(ordner, "rot.txt"), "wb") as f:
        f.write(b"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\r\n")
    with open(os.path.join(ordner, "sendeplan.txt"), "w", encoding="utf-8") as f:
        f.write(plan)
    with open(os.path.join(ordner, "flimmrix.ini"), "w", encoding="utf-8") as f:
        f.write(f"[Sendung]\nKennungMinuten={kennung_minuten}\nKennungSekunden=3\nLocator=JO30lr\n")


def einfarbig(pfad, farbe, w=64, h=48):
    import struct
    zeile = bytes((farbe[2], farbe[1], farbe[0])) * w
    daten = zeile * h
    kopf = b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54)
    kopf += struct.pack("<iiiHHIIiiII", 40, w, h, 1, 24, 0, len(daten), 2835, 2835, 0, 0)
    with open(pfad, "wb") as f:
        f.write(kopf + daten)


def starten(ordner, tz, *argumente, stdout=subprocess.DEVNULL):
    return subprocess.Popen([sendung.PROGRAMM, "--station", ordner, *argumente], cwd=ordner,
                            env=dict(sendung.umgebung(), TZ=tz), stdout=stdout, stderr=subprocess.PIPE)


class Bilder(threading.Thread):
    """The frames of a y4m stream as they come, each with its arrival time."""

    def __init__(self, strom):
        super().__init__(daemon=True)
        self.strom = strom
        self.bilder = []

    def run(self):
        self.strom.readline()
        groesse = W * H * 3 // 2
        while True:
            kopf = self.strom.readline()
            daten = self.strom.read(groesse)
            if not kopf or len(daten) < groesse:
                return
            self.bilder.append((time.time(), daten))


def messen(daten):
    """Of a frame: the picture's middle (Y, Cr), whether white letters stand
    over it, and the ink of the ticker line."""
    y = daten[:W * H]
    cr = daten[W * H + (W // 2) * (H // 2):]
    mitte_cr = cr[(H // 4) * (W // 2) + W // 4]
    # The call sign's row: the ident's letters in the middle of the picture.
    reihe = y[int(H * 0.4) * W:int(H * 0.4) * W + W]
    hell = sum(1 for v in reihe if v > 200)
    # The ticker: the bottom rows, dark letters on its light ground.
    tinte = sum(1 for v in y[(H - 10) * W:(H - 2) * W] if v < 120)
    return mitte_cr, hell, tinte


def plan_und_bild(tmp):
    tz, minute, ortszeit = zone(8)
    von = ortszeit.strftime("%H:%M")
    bis = (ortszeit + datetime.timedelta(minutes=2)).strftime("%H:%M")
    ordner = os.path.join(tmp, "plan")
    station(ordner, f"# Die Probe\ntäglich {von}-{bis} name=Probe bild=rot.bmp text=rot.txt\n", 1)
    p = starten(ordner, tz, "--y4m", "-", "--format", f"{W}x{H}@25", stdout=subprocess.PIPE)
    leser = Bilder(p.stdout)
    leser.start()
    while time.time() < minute + 6:
        time.sleep(0.2)
    rc, err = sendung.beenden(p)
    leser.join(5)
    pruefe(rc == 0, f"das Programm endet sauber (Status {rc})")
    bilder = [(t - minute, messen(d)) for t, d in leser.bilder]
    pruefe(len(bilder) > 100, f"{len(bilder)} Bilder gelesen")
    vorher = [m for t, m in bilder if -3 < t < -0.3]
    pruefe(vorher and all(cr < 128 for cr, _, _ in vorher), "vor der Minute das blaue Bild des Betreibers")
    pruefe(vorher and all(tinte == 0 for _, _, tinte in vorher), "vor der Minute keine Laufschrift")
    rot = next((t for t, (cr, _, _) in bilder if cr > 140), None)
    pruefe(rot is not None and -0.05 < rot < 1.0, f"das rote Bild der Regel kommt mit der Minute ({rot} s danach)")
    text = next((t for t, (_, _, tinte) in bilder if tinte > 0), None)
    pruefe(text is not None and -0.05 < text < 1.5, f"der Text der Regel läuft mit der Minute ({text} s danach)")
    kennung = [t for t, (_, hell, _) in bilder if hell > 5]
    pruefe(kennung and -0.05 < kennung[0] < 1.0 and 2.5 < kennung[-1] - kennung[0] < 3.5,
           f"das Kennbild steht mit der Minute drei Sekunden ({kennung[0] if kennung else None} s bis "
           f"{kennung[-1] if kennung else None} s)")
    danach = [cr for t, (cr, hell, _) in bilder if t > kennung[-1] + 0.3] if kennung else []
    pruefe(danach and min(danach) > 200, "danach das rote Bild ungedeckt")


def hoeren(proben, rate=48000):
    """Morse from the samples: the envelope per millisecond, runs in units
    of the shortest tone."""
    zeichen = {".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F", "--.": "G", "....": "H",
               "..": "I", ".---": "J", "-.-": "K", ".-..": "L", "--": "M", "-.": "N", "---": "O", ".--.": "P",
               "--.-": "Q", ".-.": "R", "...": "S", "-": "T", "..-": "U", "...-": "V", ".--": "W", "-..-": "X",
               "-.--": "Y", "--..": "Z", "-----": "0", ".----": "1", "..---": "2", "...--": "3", "....-": "4",
               ".....": "5", "-....": "6", "--...": "7", "---..": "8", "----.": "9", "-..-.": "/"}
    block = rate // 1000
    an = [max(abs(v) for v in proben[i:i + block]) > 0.1 for i in range(0, len(proben) - block, block)]
    laeufe = []
    for b in an:
        if laeufe and laeufe[-1][0] == b:
            laeufe[-1][1] += 1
        else:
            laeufe.append([b, 1])
    while laeufe and not laeufe[0][0]:
        laeufe.pop(0)
    toene = [ms for ton, ms in laeufe if ton]
    if not toene:
        return "", 0
    einheit = min(toene)
    text, folge = "", ""
    for ton, ms in laeufe:
        n = ms / einheit
        if ton:
            folge += "." if n < 2 else "-"
        elif n >= 2:
            text += zeichen.get(folge, "?")
            folge = ""
            if n >= 5:
                text += " "
    if folge:
        text += zeichen.get(folge, "?")
    return text.strip(), einheit


def ton_der_kennung(tmp, ton):
    """The sound of a transport stream that ran over an identification."""
    import array
    tz, minute, _ = zone(6)
    ordner = os.path.join(tmp, ton)
    station(ordner, "", 1)
    ts = os.path.join(tmp, ton + ".ts")
    p = starten(ordner, tz, "--ts", ts, "--dvb", "s2,333,2/3,qpsk", "--ton", ton)
    while time.time() < minute + 6:
        time.sleep(0.2)
    rc, err = sendung.beenden(p)
    pruefe(rc == 0, f"{ton}: das Programm endet sauber (Status {rc})")
    pruefe("gemorst" not in err, f"{ton}: nichts zu klagen ({err.strip()[-200:]})")
    roh = subprocess.run(["ffmpeg", "-v", "error", "-i", ts, "-map", "0:a", "-f", "f32le", "-ac", "1", "-ar", "48000", "-"],
                         stdout=subprocess.PIPE, check=True).stdout
    return array.array("f", roh)


def morse_im_ton(tmp):
    text, einheit = hoeren(ton_der_kennung(tmp, "stille,morse=25/700"))
    pruefe(text == RUFZEICHEN, f"im Ton des Stroms gemorst: „{text}“")
    # The soft edges and the MP2 coding take a few milliseconds off the tone above the threshold.
    pruefe(42 <= einheit <= 50, f"25 Wörter je Minute: ein Punkt {einheit} ms (soll 48)")


def gesprochen_im_ton(tmp):
    proben = ton_der_kennung(tmp, "stille,sprache")
    # In blocks of 20 ms, as the ear hears syllables.
    laut = sum(1 for i in range(0, len(proben) - 960, 960) if max(abs(v) for v in proben[i:i + 960]) > 0.05) / 50
    pruefe(1.0 < laut < 8.0, f"im Ton des Stroms gesprochen: {laut:.2f} s hörbar")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        plan_und_bild(tmp)
        morse_im_ton(tmp)
        gesprochen_im_ton(tmp)
    if sendung.fehler:
        print(f"{len(sendung.fehler)} Fehler")
        sys.exit(1)


if __name__ == "__main__":
    main()
