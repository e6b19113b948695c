#!/usr/bin/python3
"""The transport stream as a measuring receiver checks it (tsleser.py: TR 101
290's first and second priority, PCR accuracy, the receiver's video and sound
buffers, the SDT), mode by mode:

  narrow channels with sound (DVB-S2 125 kS/s, 352x288, H.264 and H.265) and
  QO-100's 66 kS/s in H.265: valid, never over the channel (null packets at
  least 3 %, every frame before its decode time), PCR within 100 ms, tables
  within the guidelines; a rate no setting serves refused, saying so;
  333 kS/s with sound, H.264 and H.265: PCR within 40 ms, the rate 100 ppm
  below the channel;
  2 Mbit/s with 64 kbit/s sound: the sound buffer within 3584 bytes;
  MPEG-2 at 20 Mbit/s: Main Level's rate and buffer declared;
  the service type of each codec; the SDT's version over 34 changes of the
  call sign through the remote control;
  a pipe whose reader pauses 4 s: one flagged discontinuity and nothing else;
  a named pipe opened 5 s late: a stream without any.
And the checker itself: ffmpeg's own stream made with -muxrate passes it, the
same stream with packets cut out does not.

    ts_messung.py PATH/TO/flimmrix
"""
import asyncio
import datetime
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

import websockets

PROGRAMM = os.path.abspath(sys.argv[1])
BAU = os.path.dirname(PROGRAMM)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tsleser import Strom  # noqa: E402

fehler = []


def pruefe(bedingung, text):
    print(("ok    " if bedingung else "FEHLER ") + text, flush=True)
    if not bedingung:
        fehler.append(text)


def station(ordner):
    os.makedirs(ordner)
    subprocess.run(["cp", os.path.join(BAU, "Apollo.bmp"), ordner], check=True)
    with open(os.path.join(ordner, "melde.txt"), "wb") as f:
        f.write(b"CQ ATV de DL0TST - QRV auf 10 GHz - Testbild\r\n")
    subprocess.run([os.path.join(BAU, "satz"), os.path.join(ordner, "flimmrix.cfg"), "rufzeichen=DL0TST",
                    "bild_datei=Apollo.bmp", "text_datei=melde.txt", "vorlauf=0"], check=True)


def starten(ordner, *angaben):
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    umgebung.pop("DISPLAY", None)
    return subprocess.Popen([PROGRAMM, "--station", ordner, *angaben], env=umgebung,
                            stderr=open(os.path.join(ordner, "stderr"), "ab"))


def aufnehmen(ordner, ziel, sekunden, *angaben):
    """The stream into a file for so long; (bytes, wall seconds)."""
    p = starten(ordner, "--ts", ziel, *angaben)
    beginn = time.monotonic()
    time.sleep(sekunden)
    p.terminate()
    p.wait(15)
    return open(ziel, "rb").read(), time.monotonic() - beginn


def zeiten(daten, beginn, rate):
    """The date and time in the stream: a TDT and a TOT at least every 30 s
    of the stream's own time; the first while it was recorded (from beginn
    on), the rest running with the stream's own time to within 1.5 s (the
    table counts whole seconds)."""
    z = Strom(daten).zeiten()
    tdt = [(o, t) for o, t, v in z if v is None]
    tot = [(o, t, v) for o, t, v in z if v is not None]
    pruefe(len(tdt) >= 2 and len(tot) >= 2, f"TDT und TOT im Strom ({len(tdt)} und {len(tot)})")
    if not tdt:
        return
    sekunden = [o * 8 / rate for o, _ in tdt]
    luecken = [b - a for a, b in zip([0.0] + sekunden, sekunden + [len(daten) * 8 / rate])]
    pruefe(max(luecken) <= 30, f"TDT höchstens alle 30 s im Strom ({max(luecken):.1f} s)")
    erste = (tdt[0][1] - beginn).total_seconds()
    pruefe(-1 <= erste <= 15, f"die erste TDT nennt die Zeit der Aufnahme ({erste:+.1f} s nach ihrem Beginn)")
    abweichung = max(abs((t - tdt[0][1]).total_seconds() - (s - sekunden[0])) for (_, t), s in zip(tdt, sekunden))
    pruefe(abweichung <= 1.5, f"die Zeit der TDT geht mit der Zeit des Stroms ({abweichung:.2f} s, höchstens 1,5)")
    versatz = datetime.datetime.now().astimezone().utcoffset().total_seconds() / 60
    pruefe(all(v == versatz for _, _, v in tot), f"die TOT nennt den Versatz der Ortszeit ({tot[0][2] if tot else None}, hier {versatz:.0f} min)")


def messen(name, daten, rate=None, pcr_ms=40, null_mindestens=None, echt=None):
    b = Strom(daten).pruefen(rate=rate, pcr_grenze_ms=pcr_ms)
    pruefe(not b["fehler"], f"{name}: {b['fehler'] or 'ohne Fehler'}")
    if "rate" not in b:
        return b
    print(f"      Nullpakete {b['null_anteil'] * 100:.1f} %, Vorsprung des Videos mindestens "
          f"{b['video_vorsprung_ms']:.0f} ms, Tonpuffer höchstens {b['ton_puffer_spitze']} Bytes, "
          f"PCR höchstens {b['pcr_luecke_ms']:.1f} ms, Tabellen {b['tabellen_luecke_ms']}", flush=True)
    if null_mindestens is not None:
        pruefe(b["null_anteil"] >= null_mindestens, f"{name}: {b['null_anteil'] * 100:.1f} % Nullpakete")
    if echt is not None:
        # The stream's own time against the wall clock: never over the channel.
        pruefe(b["sekunden"] <= echt + 0.5, f"{name}: {b['sekunden']:.2f} s Strom in {echt:.2f} s")
    return b


def schmal(tmp):
    ordner = os.path.join(tmp, "schmal")
    station(ordner)
    for name, angaben in [("125 kS/s, H.264 mit Ton", ["--dvb", "s2,125,2/3,qpsk", "--format", "352x288@25", "--ton", "1khz"]),
                          ("125 kS/s, H.265 mit Ton", ["--dvb", "s2,125,2/3,qpsk", "--format", "352x288@25", "--ton", "1khz",
                                                       "--codec", "h265"]),
                          ("66 kS/s, H.265", ["--dvb", "s2,66,2/3,qpsk", "--format", "352x288@25", "--codec", "h265"])]:
        ziel = os.path.join(tmp, "schmal.ts")
        daten, sekunden = aufnehmen(ordner, ziel, 12, *angaben)
        b = messen(name, daten, pcr_ms=100, null_mindestens=0.03, echt=sekunden)
        tabellen = b.get("tabellen_luecke_ms", {})
        pruefe(tabellen.get("PAT", 1e9) <= 500 and tabellen.get("SDT", 1e9) <= 2000,
               f"{name}: PAT und PMT höchstens 0,5 s, SDT höchstens 2 s auseinander ({tabellen})")
        erwartet = 0x1F if "H.265" in name else 0x16
        pruefe((b.get("dienst") or {}).get("typ") == erwartet, f"{name}: Diensttyp 0x{erwartet:02X}")
    # Narrower than any stream a receiver accepts: refused, and said so.
    r = subprocess.run([PROGRAMM, "--station", ordner, "--ts", os.path.join(tmp, "nie.ts"), "--dvb", "s2,33,2/3,qpsk",
                        "--codec", "h265", "--format", "352x288@25"], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                       capture_output=True, timeout=30)
    err = r.stderr.decode("utf-8", "replace")
    pruefe(r.returncode == 2 and "mit keiner Einstellung" in err and "braucht" in err,
           f"33 kS/s abgelehnt: Status {r.returncode}, {err.strip().splitlines()[-1] if err.strip() else ''}")


def ueblich(tmp):
    ordner = os.path.join(tmp, "ueblich")
    station(ordner)
    beginn = datetime.datetime.now(datetime.timezone.utc)
    daten, sekunden = aufnehmen(ordner, os.path.join(tmp, "333.ts"), 10, "--dvb", "s2,333,2/3,qpsk", "--ton", "1khz")
    b = messen("333 kS/s mit Ton", daten, pcr_ms=40, null_mindestens=0.03, echt=sekunden)
    zeiten(daten, beginn, 440265)
    # 440 310 bit/s less 100 ppm.
    pruefe(abs(b.get("rate", 0) - 440265) < 5, f"333 kS/s: {b.get('rate', 0):.0f} bit/s, 100 ppm unter 440 310")
    daten, sekunden = aufnehmen(ordner, os.path.join(tmp, "333h265.ts"), 8, "--dvb", "s2,333,2/3,qpsk", "--ton", "1khz",
                                "--codec", "h265")
    messen("333 kS/s mit Ton in H.265", daten, pcr_ms=40, null_mindestens=0.03, echt=sekunden)
    daten, _ = aufnehmen(ordner, os.path.join(tmp, "2m.ts"), 8, "--ts-rate", "2M", "--ton", "1khz")
    messen("2 Mbit/s mit 64 kbit/s Ton", daten, rate=2000000)
    daten, _ = aufnehmen(ordner, os.path.join(tmp, "mpeg2.ts"), 6, "--ts-rate", "20M", "--codec", "mpeg2")
    b = messen("MPEG-2 bei 20 Mbit/s", daten, rate=20000000)
    pruefe((b.get("dienst") or {}).get("typ") == 0x01, "MPEG-2 SD: Diensttyp 0x01")
    kopf = daten.find(b"\x00\x00\x01\xb3")
    if kopf >= 0:
        s = daten[kopf + 4:kopf + 12]
        rate = (s[4] << 10) | (s[5] << 2) | (s[6] >> 6)
        puffer = ((s[6] & 0x1F) << 5) | (s[7] >> 3)
        pruefe(rate * 400 <= 15000000 and puffer * 16384 <= 1835008,
               f"MPEG-2 erklärt {rate * 400} bit/s und {puffer * 16384} Bit Puffer (Main Level: 15 Mbit/s, 1835008)")
    else:
        pruefe(False, "MPEG-2: kein Sequenzkopf gefunden")


async def rufzeichen_wechseln(port, namen, abstand):
    async with websockets.connect(f"ws://127.0.0.1:{port}/fern", max_size=None) as ws:
        for name in namen:
            await ws.send(json.dumps({"befehl": "rufzeichen", "text": name}))
            await asyncio.sleep(abstand)


def sdt_versionen(tmp):
    ordner = os.path.join(tmp, "sdt")
    station(ordner)
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    ziel = os.path.join(tmp, "sdt.ts")
    p = starten(ordner, "--ts", ziel, "--dvb", "s2,333,2/3,qpsk", "--fernsteuerung", f"127.0.0.1:{port}")
    time.sleep(2)
    # Back and forth between the station's own call sign and new ones, so that
    # the multiplexer's own table comes between renamed ones.
    namen = [n for i in range(17) for n in ("DL0TST", f"DL{i % 10}X{chr(65 + i)}")]
    asyncio.run(rufzeichen_wechseln(port, namen, 1.1))
    time.sleep(1.5)
    p.terminate()
    p.wait(15)
    b = messen("34 Rufzeichenwechsel", open(ziel, "rb").read())
    inhalte = b.get("sdt_inhalte", [])
    pruefe(len(inhalte) >= 30, f"{len(inhalte)} Fassungen der SDT gesehen, zuletzt {inhalte[-3:]}")


def rohre(tmp):
    ordner = os.path.join(tmp, "rohr")
    station(ordner)
    for name, spaet, pause, sprung in [("Leser hält 4 s an", 0, 4, 1), ("Pipe 5 s spät geöffnet", 5, 0, 0)]:
        rohr = os.path.join(tmp, "modulator")
        if os.path.exists(rohr):
            os.unlink(rohr)
        os.mkfifo(rohr)
        p = starten(ordner, "--ts", rohr, "--dvb", "s2,333,2/3,qpsk", "--ton", "1khz")
        time.sleep(spaet)
        daten = bytearray()
        with open(rohr, "rb") as r:
            for abschnitt in (5, 8):
                ende = time.monotonic() + abschnitt
                while time.monotonic() < ende:
                    daten += r.read(1316)
                time.sleep(pause)
                pause = 0
        p.terminate()
        p.wait(15)
        b = messen(name, bytes(daten), rate=440265)
        pruefe(b.get("diskontinuitaeten") == sprung, f"{name}: {b.get('diskontinuitaeten')} angezeigte Sprünge der Uhr")


def referenz(tmp):
    """ffmpeg's own multiplexer at a constant rate: the checker passes it, and
    finds the holes when packets are cut out. The stream is the same byte
    for byte in every run (ffmpeg's own test picture, not the station's,
    whose ticker stands elsewhere each time; x264 on one thread): a
    reference that holds once holds always."""
    ziel = os.path.join(tmp, "ref.ts")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=8",
                    "-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000",
                    "-shortest", "-c:v", "libx264", "-threads", "1", "-preset", "veryfast", "-tune", "zerolatency", "-b:v", "300k",
                    "-maxrate", "300k", "-bufsize", "150k", "-g", "25", "-bf", "0", "-c:a", "mp2", "-b:a", "32k", "-ac", "1",
                    "-f", "mpegts", "-muxrate", "440310", "-pcr_period", "30", "-max_delay", "500000",
                    "-pes_payload_size", "768", ziel], check=True)
    daten = open(ziel, "rb").read()
    messen("ffmpegs Strom mit -muxrate", daten, rate=440310)
    mitte = len(daten) // 2 // 188 * 188
    loch = daten[:mitte] + daten[mitte + 60 * 188:]
    b = Strom(loch).pruefen(rate=440310)
    arten = sorted(b["anzahl"])
    pruefe(any(a.startswith("1.4") for a in arten) and any(a.startswith("2.3") or a.startswith("2.4") for a in arten),
           f"derselbe Strom mit einem Loch: {arten}")


with tempfile.TemporaryDirectory() as tmp:
    referenz(tmp)
    schmal(tmp)
    ueblich(tmp)
    rohre(tmp)
    sdt_versionen(tmp)
sys.exit(1 if fehler else 0)
