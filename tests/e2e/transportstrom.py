#!/usr/bin/python3
"""The program as a DATV source: its transport stream read as a modulator and
a receiver would read it.

    transportstrom.py PATH/TO/flimmrix

UDP on 127.0.0.1 for 14 s at DVB-S2 333 kS/s QPSK 2/3 with a 1 kHz tone:
datagrams of 7 x 188 bytes; the service name is the call sign and the
provider ATV-Flimmrix; PIDs 4095/256/257; the rate measured from the PCRs
over 10 s within 0.2 % of 440 310 bit/s, and as it arrives within 1 %; PCR
at most every 40 ms, PAT and PMT every 100 ms, SDT every 2 s; a call sign
changed through the remote control reaches the SDT within 2 s. Then a file
(MPEG-2, 16:9) and a named pipe (H.265), read with ffprobe, and the refusals
at the start: a host that does not resolve, a norm that does not exist, a
rate too small, a target of another protocol.
"""
import asyncio
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

import websockets

PROGRAMM = os.path.abspath(sys.argv[1])
SATZ = os.path.join(os.path.dirname(PROGRAMM), "satz")
HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HIER)
from transportstrom_station import station  # noqa: E402
from tsleser import Strom, ffprobe  # noqa: E402

fehler = []


def pruefe(bedingung, text):
    print(("ok    " if bedingung else "FEHLER ") + text, flush=True)
    if not bedingung:
        fehler.append(text)


def freier_port(art=socket.SOCK_STREAM):
    s = socket.socket(socket.AF_INET, art)
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def starten(ordner, *angaben, mehr_umgebung=None, **kw):
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen", **(mehr_umgebung or {}))
    umgebung.pop("DISPLAY", None)
    return subprocess.Popen([PROGRAMM, "--station", ordner, *angaben], env=umgebung,
                            stderr=open(os.path.join(ordner, "stderr"), "ab"), **kw)


async def fernbefehl(port, befehl):
    async with websockets.connect(f"ws://127.0.0.1:{port}/fern", max_size=None) as ws:
        await ws.send(json.dumps(befehl))
        ende = time.monotonic() + 10
        while time.monotonic() < ende:
            antwort = json.loads(await asyncio.wait_for(ws.recv(), 10))
            if antwort.get("typ") in ("ok", "fehler"):
                return antwort
        return {"typ": "fehler", "text": "keine Antwort"}


def udp(tmp):
    ordner = os.path.join(tmp, "udp")
    station(ordner)
    port, fern = freier_port(socket.SOCK_DGRAM), freier_port()
    empfang = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    empfang.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4 << 20)
    empfang.bind(("127.0.0.1", port))
    empfang.settimeout(0.5)
    p = starten(ordner, "--ts", f"udp://127.0.0.1:{port}", "--dvb", "s2,333,2/3,qpsk", "--ton", "1khz",
                "--fernsteuerung", f"127.0.0.1:{fern}")
    datagramme = []  # (arrival, bytes)
    ende = time.monotonic() + 30
    aenderung = None
    while time.monotonic() < ende:
        try:
            daten = empfang.recv(65536)
        except socket.timeout:
            continue
        jetzt = time.monotonic()
        if not datagramme:
            ende = jetzt + 14
        datagramme.append((jetzt, daten))
        if aenderung is None and jetzt - datagramme[0][0] > 8:
            antwort = asyncio.run(fernbefehl(fern, {"befehl": "rufzeichen", "text": "DL9NEU"}))
            aenderung = time.monotonic()
            pruefe(antwort.get("typ") != "fehler", f"das Rufzeichen ist über die Fernsteuerung geändert ({antwort})")
    p.terminate()
    p.wait(10)
    pruefe(len(datagramme) > 100, f"{len(datagramme)} UDP-Datagramme empfangen")
    if not datagramme:
        return
    pruefe(all(len(d) == 1316 for _, d in datagramme), "jedes Datagramm trägt 7 × 188 Bytes")
    alles = b"".join(d for _, d in datagramme)
    open(os.path.join(tmp, "udp.ts"), "wb").write(alles)
    s = Strom(alles)
    pruefe(s.synchron, "jedes Paket beginnt mit 0x47")
    pruefe({0, 0x11, 4095, 256, 257, 0x1FFF} <= set(s.pids), f"PIDs 0, 0x11, 4095, 256, 257 und Füllpakete da ({sorted(s.pids)[:12]})")
    namen = s.sdt_namen()
    pruefe(namen and namen[0][1:3] == (b"ATV-Flimmrix", b"DL0TST"), f"Anbieter und Dienst am Anfang: {namen[:1]}")
    # Rate from the PCRs over ten seconds in the middle.
    rate = s.pcr_rate(256, 2.0, 12.0)
    pruefe(rate is not None and abs(rate - 440310) / 440310 < 0.002, f"Rate aus den PCR über 10 s: {rate} bit/s")
    # As the packets arrive: bytes over wall time, after the first seconds.
    t0 = datagramme[0][0] + 2
    teil = [(t, len(d)) for t, d in datagramme if t >= t0]
    if len(teil) > 2:
        echt = sum(n for _, n in teil[1:]) * 8 / (teil[-1][0] - teil[0][0])
        pruefe(abs(echt - 440310) / 440310 < 0.01, f"Rate beim Empfang: {echt:.0f} bit/s")
    luecke = s.groesste_luecke_ms(256, pcr=True)
    pruefe(luecke is not None and luecke <= 40, f"PCR spätestens alle 40 ms (längste Lücke {luecke} ms)")
    for pid, name, grenze in ((0, "PAT", 100), (4095, "PMT", 100), (0x11, "SDT", 2000)):
        l = s.groesste_luecke_ms(pid, rate=440310)
        pruefe(l is not None and l <= grenze, f"{name} spätestens alle {grenze} ms (längste Lücke {l:.1f} ms)")
    if aenderung is not None:
        neu = [(o, v) for o, a, d, v in namen if d == b"DL9NEU"]
        pruefe(bool(neu), "das neue Rufzeichen steht in der SDT")
        if neu:
            # The arrival of the datagram that carried it.
            ort = neu[0][0]
            gesamt, ankunft = 0, None
            for t, d in datagramme:
                gesamt += len(d)
                if gesamt > ort:
                    ankunft = t
                    break
            pruefe(ankunft - aenderung <= 2.0, f"es kam {ankunft - aenderung:.2f} s nach der Änderung an")
            pruefe(neu[0][1] != namen[0][3], "mit neuer Versionsnummer")
    i = ffprobe(os.path.join(tmp, "udp.ts"))
    pruefe(i["programme"].get("service_name") == "DL0TST" and i["programme"].get("service_provider") == "ATV-Flimmrix",
           f"ffprobe: Dienst und Anbieter {i['programme']}")
    pruefe(i["programme"].get("pmt_pid") == 4095, "ffprobe: PMT auf PID 4095")
    v = i["video"]
    pruefe((v.get("codec_name"), v.get("width"), v.get("height"), v.get("r_frame_rate"), v.get("id"))
           == ("h264", 720, 576, "25/1", "0x100"), f"ffprobe: H.264 720x576 25/1 auf PID 256 ({v})")
    pruefe(v.get("display_aspect_ratio") in ("4:3", "16:9"), f"ffprobe: SD mit Seitenverhältnis {v.get('display_aspect_ratio')}")
    a = i["audio"]
    pruefe((a.get("codec_name"), a.get("id")) == ("mp2", "0x101"), f"ffprobe: MPEG-1 Layer II auf PID 257 ({a})")


def datei_und_rohr(tmp):
    ordner = os.path.join(tmp, "datei")
    station(ordner)
    ziel = os.path.join(tmp, "mpeg2.ts")
    p = starten(ordner, "--ts", ziel, "--ts-rate", "2500k", "--codec", "mpeg2", "--seitenverhaeltnis", "16:9")
    time.sleep(6)
    p.terminate()
    p.wait(10)
    i = ffprobe(ziel)
    v = i["video"]
    pruefe((v.get("codec_name"), v.get("display_aspect_ratio")) == ("mpeg2video", "16:9"),
           f"Datei: MPEG-2 in 16:9 ({v.get('codec_name')}, {v.get('display_aspect_ratio')})")
    s = Strom(open(ziel, "rb").read())
    rate = s.pcr_rate(256, 1.0, 5.0)
    pruefe(rate is not None and abs(rate - 2500000) / 2500000 < 0.002, f"Datei: Rate aus den PCR {rate}")
    pruefe(not i["audio"], "Datei: ohne --ton kein Ton")

    rohr = os.path.join(tmp, "rohr")
    os.mkfifo(rohr)
    ordner = os.path.join(tmp, "rohrstation")
    station(ordner)
    p = starten(ordner, "--ts", rohr, "--ts-rate", "1M", "--codec", "h265", "--format", "352x288@25")
    gelesen = bytearray()
    with open(rohr, "rb") as r:
        ende = time.monotonic() + 6
        while time.monotonic() < ende:
            gelesen += r.read(1316 * 10)
    p.terminate()
    p.wait(10)
    open(os.path.join(tmp, "rohr.ts"), "wb").write(gelesen)
    v = ffprobe(os.path.join(tmp, "rohr.ts"))["video"]
    pruefe((v.get("codec_name"), v.get("width"), v.get("height")) == ("hevc", 352, 288),
           f"Pipe: H.265 352x288 ({v.get('codec_name')}, {v.get('width')}x{v.get('height')})")


def abweisungen(tmp):
    ordner = os.path.join(tmp, "falsch")
    station(ordner)
    faelle = [
        (["--ts", "udp://gibt-es-nicht.invalid:1234", "--dvb", "s2,333,2/3,qpsk"], "löst sich nicht auf"),
        (["--ts", "udp://127.0.0.1:1234", "--dvb", "s2,333,7/8,qpsk"], "Coderate „7/8“"),
        (["--ts", "udp://127.0.0.1:1234", "--dvb", "s,66,1/2"], "mindestens"),
        (["--ts", "http://127.0.0.1/x.ts", "--ts-rate", "1M"], "geht nicht"),
        (["--rtmp", f"rtmp://127.0.0.1:{freier_port()}/live/x"], "keine Verbindung"),
        (["--rtmp", "rtmp://gibt-es-nicht.invalid/live/x"], "löst sich nicht auf"),
        (["--ts", "udp://127.0.0.1:1234"], "braucht die Rate"),
        (["--ts", "udp://127.0.0.1:99999", "--ts-rate", "1M"], "Der Port im Ziel „udp://127.0.0.1:99999“ geht nicht"),
        (["--ts", "srt://[::1]:70000", "--ts-rate", "1M"], "1 bis 65535"),
    ]
    for angaben, grund in faelle:
        p = starten(ordner, *angaben, stdout=subprocess.DEVNULL)
        try:
            status = p.wait(20)
        except subprocess.TimeoutExpired:
            p.kill()
            status = None
        meldung = open(os.path.join(ordner, "stderr"), encoding="utf-8", errors="replace").read().strip().splitlines()
        letzte = meldung[-1] if meldung else ""
        pruefe(status == 2 and grund in letzte, f"{' '.join(angaben)}: Status {status}, „{letzte}“")
    # libav's own lines go to stderr beside the German reason, and
    # FLIMMRIX_LIBAV=quiet keeps them back.
    for stufe, erwartet in (("", True), ("quiet", False)):
        os.remove(os.path.join(ordner, "stderr"))
        p = starten(ordner, "--rtmp", "rtmp://gibt-es-nicht.invalid/live/x", mehr_umgebung={"FLIMMRIX_LIBAV": stufe},
                    stdout=subprocess.DEVNULL)
        p.wait(20)
        text = open(os.path.join(ordner, "stderr"), encoding="utf-8", errors="replace").read()
        pruefe(("flimmrix: libav: " in text) == erwartet, f"FLIMMRIX_LIBAV={stufe!r}: „{text.strip()}“")


with tempfile.TemporaryDirectory() as tmp:
    udp(tmp)
    datei_und_rohr(tmp)
    abweisungen(tmp)
sys.exit(1 if fehler else 0)
