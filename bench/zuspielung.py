#!/usr/bin/python3
"""The repeater's picture in figures: the real program without a screen,
its raw video read frame by frame, and a live input that a relay here
forwards to it over UDP, so that the moment its last packet left, or its
picture changed, is known to the millisecond.

    zuspielung.py BUILD_DIR [DROPS] [SOAK_SECONDS] [CPU_SECONDS]

A count of 0 leaves its part out (DROPS 0: the drops, the limits and the
ticker).

  drop      from the input's last packet to the first frame of the test
            card (default drop time 1 s): median and worst of DROPS drops
  to air    from the first packet of a changed picture (the relay switches
            between two intra-only streams) to the first frame showing it
  CPU       transcoding 720x576@25 H.264 at 2 Mbit/s into the DVB-S2
            333 kS/s transport stream, against ffmpeg's command line with
            the same encoder settings (as ffprobe reads them from the
            program's stream), CPU seconds per second, ratio
  limits    peak resident memory over the settled start while bad inputs
            come (garbage, a picture of 7680 x 4320, 100 streams, a
            server that accepts and stalls), and the ticker's longest step
  soak      an input that comes and goes every 5 to 30 s for SOAK_SECONDS
            (default 3600): resident memory at the start and end, its
            spread, and whether every coming went on air and every going
            brought the test card back
"""
import os
import random
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BAU = os.path.abspath(sys.argv[1])
PROGRAMM = os.path.join(BAU, "flimmrix")
DROPS = int(sys.argv[2]) if len(sys.argv) > 2 else 20
SOAK = int(sys.argv[3]) if len(sys.argv) > 3 else 3600
CPU_SEK = int(sys.argv[4]) if len(sys.argv) > 4 else 30
HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "e2e"))
sys.argv[1] = PROGRAMM  # the station's helpers start this program
import sendung  # noqa: E402
from zuspielung import Leser, muell  # noqa: E402

PROGRAMM_PORT, PORT_A, PORT_B, PORT_FFMPEG = 47401, 47402, 47403, 47404
TAKT = os.sysconf("SC_CLK_TCK")


def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        t = f.read().rsplit(")", 1)[1].split()
    return (int(t[11]) + int(t[12])) / TAKT


def speicher(pid, feld="VmRSS"):
    with open(f"/proc/{pid}/status") as f:
        for zeile in f:
            if zeile.startswith(feld + ":"):
                return int(zeile.split()[1]) / 1024
    return 0.0


class Relais(threading.Thread):
    """Forwards the datagrams of stream a or b (or none) to the program."""

    def __init__(self):
        super().__init__(daemon=True)
        self.ein = {}
        for name, port in (("a", PORT_A), ("b", PORT_B)):
            s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            s.bind(("127.0.0.1", port))
            self.ein[s] = name
        self.aus = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.quelle = None
        self.letztes = 0.0
        self.gewechselt = 0.0

    def waehlen(self, quelle):
        self.quelle = quelle
        self.gewechselt = time.monotonic()

    def run(self):
        while True:
            bereit, _, _ = select.select(list(self.ein), [], [], 0.5)
            for s in bereit:
                daten = s.recv(2048)
                if self.ein[s] == self.quelle:
                    self.aus.sendto(daten, ("127.0.0.1", PROGRAMM_PORT))
                    self.letztes = time.monotonic()


def sender(farbe, port, groesse="720x576", codec=("-c:v", "mpeg2video", "-g", "1", "-bf", "0", "-b:v", "6M"),
           extra=()):
    return subprocess.Popen(["ffmpeg", "-loglevel", "quiet", "-re", "-f", "lavfi", "-i",
                             f"color=c={farbe}:s={groesse}:r=25", *codec, *extra, "-f", "mpegts",
                             f"udp://127.0.0.1:{port}?pkt_size=1316"], stdin=subprocess.DEVNULL)


def programm(ordner, *argumente):
    p = sendung.starten(ordner, "--y4m", "-", "--format", "720x576@25", "--zuspielung",
                        f"udp://127.0.0.1:{PROGRAMM_PORT}", *argumente, stdout=subprocess.PIPE)
    # Yellow (Y 210) is stream a, black (Y 16) stream b; the test card shows blue there (Y 41).
    leser = Leser(p.stdout, live=lambda y: y > 150 or y < 28)
    leser.start()
    return p, leser


def erstes_nach(leser, t, bedingung, frist):
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        treffer = [zeit for zeit, y in leser.helligkeit if zeit >= t and bedingung(y)]
        if treffer:
            return treffer[0]
        time.sleep(0.01)
    return None


def gelb(y):
    return y > 150


def schwarz(y):
    return y < 28


def testbild(y):
    return 28 <= y <= 150


def wechsel_und_abfall(ordner, relais):
    a = sender("yellow", PORT_A)
    b = sender("black", PORT_B)
    p, leser = programm(ordner)
    time.sleep(4)
    abfaelle, zur_sendung, umschaltungen = [], [], []

    def messen(liste, ab, bedingung, frist):
        """How long after ab the frames first met the condition, into liste."""
        da = erstes_nach(leser, ab, bedingung, frist)
        if da is not None:
            liste.append(da - ab)

    for _ in range(DROPS):
        relais.waehlen("a")
        messen(zur_sendung, relais.gewechselt, gelb, 15)
        time.sleep(1.0)
        # The picture changes: the first frame of b on air.
        relais.waehlen("b")
        messen(umschaltungen, relais.gewechselt, schwarz, 5)
        time.sleep(0.5)
        relais.waehlen(None)
        time.sleep(0.05)
        messen(abfaelle, relais.letztes, testbild, 5)
        time.sleep(0.8)
    sendung.beenden(p)
    for s in (a, b):
        s.kill()
        s.wait()
    print(f"== Abfall zum Testbild (Abfallzeit 1 s), {len(abfaelle)} von {DROPS} gemessen:")
    if abfaelle:
        print(f"  Median {statistics.median(abfaelle) * 1000:.0f} ms, schlimmster {max(abfaelle) * 1000:.0f} ms"
              f" (Ziel höchstens 1000 ms)")
    print(f"== Zuspielung bis auf Sendung, Bild für Bild ({len(umschaltungen)} Wechsel):")
    if umschaltungen:
        print(f"  Median {statistics.median(umschaltungen) * 1000:.0f} ms, schlimmster {max(umschaltungen) * 1000:.0f} ms"
              f" (Ziel höchstens 200 ms; darin bis 40 ms bis zum nächsten Bildanfang im Strom"
              f" und bis 40 ms bis zum nächsten Bild des Videos)")
    if zur_sendung:
        print(f"  vom ersten Paket bis auf Sendung (Haltezeit 2 s): Median {statistics.median(zur_sendung):.2f} s,"
              f" längstens {max(zur_sendung):.2f} s")


def cpu_vergleich(ordner, tmp):
    """The program transcoding a 2 Mbit/s H.264 input into DVB-S2, and
    ffmpeg doing the same with the same encoder settings."""
    eingang = os.path.join(tmp, "eingang.ts")
    subprocess.run(["ffmpeg", "-loglevel", "quiet", "-y", "-f", "lavfi", "-i", "testsrc2=s=720x576:r=25",
                    "-t", str(CPU_SEK + 15), "-c:v", "libx264", "-preset", "medium", "-b:v", "2M", "-maxrate", "2M",
                    "-bufsize", "2M", "-g", "50", "-f", "mpegts", eingang], check=True)
    ausgabe = os.path.join(tmp, "programm.ts")
    quelle = subprocess.Popen(["ffmpeg", "-loglevel", "quiet", "-re", "-i", eingang, "-c", "copy", "-f", "mpegts",
                               f"udp://127.0.0.1:{PROGRAMM_PORT}?pkt_size=1316"], stdin=subprocess.DEVNULL)
    p = sendung.starten(ordner, "--ts", ausgabe, "--dvb", "s2,333,2/3,qpsk", "--zuspielung",
                        f"udp://127.0.0.1:{PROGRAMM_PORT}")
    time.sleep(8)
    vorher = cpu(p.pid)
    time.sleep(CPU_SEK)
    programm_cpu = (cpu(p.pid) - vorher) / CPU_SEK
    sendung.beenden(p)
    quelle.kill()
    quelle.wait()
    # The program's settings, as its stream carries them.
    probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=bit_rate,width,height:format=bit_rate,duration", "-of", "default=nw=1", ausgabe],
                           capture_output=True, text=True).stdout
    werte = dict(z.split("=", 1) for z in probe.split() if "=" in z)
    groesse = os.path.getsize(ausgabe)
    dauer = float(werte.get("duration", "1") or 1)
    ts_rate = int(groesse * 8 / max(dauer, 1))
    video = werte.get("bit_rate", "N/A")
    video = int(video) if video.isdigit() else int(ts_rate * 0.8)
    def mit_ffmpeg(filter_):
        quelle = subprocess.Popen(["ffmpeg", "-loglevel", "quiet", "-re", "-i", eingang, "-c", "copy", "-f", "mpegts",
                                   f"udp://127.0.0.1:{PORT_FFMPEG}?pkt_size=1316"], stdin=subprocess.DEVNULL)
        f = subprocess.Popen(["ffmpeg", "-loglevel", "quiet", "-y", "-i", f"udp://127.0.0.1:{PORT_FFMPEG}", "-f", "lavfi",
                              "-i", "anullsrc=r=48000:cl=stereo", "-map", "0:v", "-map", "1:a", "-vf", filter_,
                              "-c:v", "libx264", "-preset", "fast", "-tune", "zerolatency", "-b:v", str(video),
                              "-maxrate", str(video), "-bufsize", str(video), "-g", "50", "-bf", "0", "-c:a", "mp2",
                              "-b:a", "64k", "-f", "mpegts", "-muxrate", str(ts_rate), os.path.join(tmp, "ffmpeg.ts")],
                             stdin=subprocess.DEVNULL)
        time.sleep(8)
        vorher = cpu(f.pid)
        time.sleep(CPU_SEK)
        verbraucht = (cpu(f.pid) - vorher) / CPU_SEK
        f.terminate()
        f.wait()
        quelle.kill()
        quelle.wait()
        return verbraucht

    skaliert = f"scale={werte.get('width', 720)}:{werte.get('height', 576)}"
    ffmpeg_cpu = mit_ffmpeg(skaliert)
    # The same with the call sign laid over it, as the program does.
    schrift = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
    mit_call = mit_ffmpeg(f"{skaliert},drawtext=fontfile={schrift}:text=DL0E2E:fontsize=40:box=1:x=40:y=40")
    print(f"== Umkodieren 720x576@25 H.264 2 Mbit/s nach DVB-S2 333 kS/s (Video {video / 1000:.0f} kbit/s,"
          f" TS {ts_rate / 1000:.0f} kbit/s), je {CPU_SEK} s:")
    print(f"  Programm {programm_cpu * 100:.1f} % eines Kerns; ffmpeg {ffmpeg_cpu * 100:.1f} %,"
          f" Verhältnis {programm_cpu / max(ffmpeg_cpu, 1e-6):.2f} (Ziel höchstens 1,0);"
          f" ffmpeg mit dem Rufzeichen darüber {mit_call * 100:.1f} %, Verhältnis {programm_cpu / max(mit_call, 1e-6):.2f}")


def grenzen(ordner, tmp, relais):
    relais.waehlen(None)
    schritte = []
    laufend = {}

    def neu(*angaben):
        """A program of its own for the next phases; its settled memory."""
        if laufend:
            sendung.beenden(laufend["p"])
        laufend["p"], laufend["leser"] = programm(ordner, *angaben)
        time.sleep(6)
        laufend["ruhe"] = speicher(laufend["p"].pid)

    def phase(name, sekunden, starten):
        ab = time.monotonic()
        laeuft = starten()
        time.sleep(sekunden)
        if laeuft:
            laeuft.kill()
            laeuft.wait()
        p = laufend["p"]
        bilder = [live for zeit, live in laufend["leser"].bilder if zeit >= ab]
        schritte.append((name, laufend["ruhe"], speicher(p.pid), speicher(p.pid, "VmHWM"), any(bilder)))

    neu("--zuspielung-dienst", "17")

    # ffmpeg's multiplexer takes no more than about 50 programmes: 25 of
    # four pictures each, 100 streams; the one of service id 17 is shown.
    karten, programme = [], []
    for i in range(100):
        karten += ["-map", "0:v"]
    for i in range(25):
        programme += ["-program", f"program_num={i + 1}" + "".join(f":st={4 * i + k}" for k in range(4))]
    phase("25 Programme, 100 Bildströme", 10, lambda: subprocess.Popen(
        ["ffmpeg", "-loglevel", "quiet", "-re", "-f", "lavfi", "-i", "color=c=yellow:s=160x120:r=25", *karten,
         "-c:v", "mpeg2video", "-b:v", "50k", *programme, "-f", "mpegts",
         f"udp://127.0.0.1:{PROGRAMM_PORT}?pkt_size=1316"], stdin=subprocess.DEVNULL))
    neu()
    phase("Müll, 8 s", 1, lambda: muell(PROGRAMM_PORT, 8))
    phase("7680x4320 MPEG-2", 8, lambda: sender("yellow", PROGRAMM_PORT, "7680x4320", ("-c:v", "mpeg2video", "-b:v", "20M")))
    # After the failures the input is tried again after a pause that grew.
    phase("danach gültig 720x576, 70 s", 70, lambda: sender("yellow", PROGRAMM_PORT))
    sendung.beenden(laufend["p"])

    # A server that accepts and never says a word.
    stumm = socket.socket()
    stumm.bind(("127.0.0.1", 0))
    stumm.listen(4)
    port = stumm.getsockname()[1]
    p2 = sendung.starten(ordner, "--y4m", "/dev/null", "--zuspielung", f"rtmp://127.0.0.1:{port}/live/x")
    time.sleep(14)
    rc, err = sendung.beenden(p2)
    stumm.close()
    print("== Grenzen: Spitze über dem ruhenden Programm (erlaubt +100 MiB)")
    for name, ruhe, rss, spitze, live in schritte:
        print(f"  {name:30s} ruhend {ruhe:5.1f} MiB, RSS {rss:6.1f} MiB, Spitze bisher {spitze:6.1f} MiB (+{spitze - ruhe:5.1f}),"
              f" auf Sendung: {'Zuspielung' if live else 'Testbild'}")
    print("  stummer Server: " + (next((z for z in err.splitlines() if "Zuspielung:" in z), "keine Meldung")))


def takt(ordner, relais):
    """The ticker's steps with the live input on air and the ticker over it."""
    with open(os.path.join(ordner, "flimmrix.ini"), "a") as f:
        f.write("[Sendung]\nZuspielungLaufschrift=1\n")
    a = sender("yellow", PORT_A)
    relais.waehlen("a")
    ausgabe = subprocess.run([os.path.join(BAU, "bench", "bench_ticker_takt"), ordner, "300", "--zuspielung",
                              f"udp://127.0.0.1:{PROGRAMM_PORT}", "--y4m", "/dev/null"],
                             capture_output=True, text=True, env=sendung.umgebung(), timeout=120).stdout
    a.kill()
    a.wait()
    relais.waehlen(None)
    print("== Laufschrift mit Zuspielung auf Sendung (Ziel: kein Schritt später als 130 ms):")
    for zeile in ausgabe.splitlines()[:4]:
        print("  " + zeile)


def dauerlauf(ordner, relais):
    a = sender("yellow", PORT_A)
    p, leser = programm(ordner)
    time.sleep(5)
    zufall = random.Random(11)
    ende = time.monotonic() + SOAK
    proben, fehlend = [], 0
    runden = 0
    while time.monotonic() < ende:
        relais.waehlen("a")
        beginn = relais.gewechselt
        time.sleep(zufall.uniform(5, 30))
        if not any(live for zeit, live in leser.bilder if zeit >= beginn + 2.5):
            fehlend += 1
        relais.waehlen(None)
        weg = time.monotonic()
        time.sleep(zufall.uniform(5, 30))
        if any(live for zeit, live in leser.bilder if zeit >= weg + 1.2):
            fehlend += 1
        proben.append(speicher(p.pid))
        runden += 1
        # Keep the reader's lists short over an hour.
        del leser.bilder[:-2000]
        del leser.helligkeit[:-2000]
    sendung.beenden(p)
    a.kill()
    a.wait()
    print(f"== Dauerlauf {SOAK} s, {runden} Mal gekommen und gegangen:")
    if proben:
        print(f"  RSS zu Beginn {proben[0]:.1f} MiB, am Ende {proben[-1]:.1f} MiB, Spanne {max(proben) - min(proben):.1f} MiB"
              f" (Ziel höchstens 5)")
    print(f"  Wechsel, die nicht kamen: {fehlend}")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        ordner = os.path.join(tmp, "station")
        sendung.station(ordner)
        relais = Relais()
        relais.start()
        if DROPS > 0:
            wechsel_und_abfall(ordner, relais)
            grenzen(ordner, tmp, relais)
            takt(ordner, relais)
        if CPU_SEK > 0:
            cpu_vergleich(ordner, tmp)
        if SOAK > 0:
            dauerlauf(ordner, relais)


if __name__ == "__main__":
    main()
