#!/usr/bin/python3
"""From a call sign changed through the remote control to the first SDT on
UDP that names it: N changes, three seconds apart, at 333 kS/s DVB-S2.

    datv_sdt.py PATH/TO/flimmrix STATIONSORDNER N
"""
import asyncio
import json
import random
import os
import socket
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from tsleser import Strom  # noqa: E402
import websockets  # noqa: E402

PROGRAMM, STATION, N = sys.argv[1], sys.argv[2], int(sys.argv[3])


def port(art):
    s = socket.socket(socket.AF_INET, art)
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


empfang = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
empfang.bind(("127.0.0.1", 0))
empfang.settimeout(0.5)
fern = port(socket.SOCK_STREAM)
umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
umgebung.pop("DISPLAY", None)
programm = subprocess.Popen([PROGRAMM, "--station", STATION, "--ts", f"udp://127.0.0.1:{empfang.getsockname()[1]}",
                             "--dvb", "s2,333,2/3,qpsk", "--fernsteuerung", f"127.0.0.1:{fern}"],
                            env=umgebung, stderr=subprocess.DEVNULL)
gesehen = {}  # name -> first arrival
ende = threading.Event()


def empfangen():
    while not ende.is_set():
        try:
            d = empfang.recv(65536)
        except socket.timeout:
            continue
        jetzt = time.monotonic()
        for _, _, dienst, _ in Strom(d).sdt_namen():
            gesehen.setdefault(dienst.decode(), jetzt)


async def aendern(name):
    """The change; the time it was sent."""
    async with websockets.connect(f"ws://127.0.0.1:{fern}/fern") as ws:
        gesendet = time.monotonic()
        await ws.send(json.dumps({"befehl": "rufzeichen", "text": name}))
        while json.loads(await asyncio.wait_for(ws.recv(), 10)).get("typ") not in ("ok", "fehler"):
            pass
    return gesendet


faden = threading.Thread(target=empfangen)
faden.start()
time.sleep(5)
zeiten = []
for i in range(N):
    name = f"DL{i}SDT"
    t = asyncio.run(aendern(name))
    time.sleep(random.uniform(2.5, 3.5))  # the SDT comes every second: a change at any point of it
    if name in gesehen:
        zeiten.append(gesehen[name] - t)
ende.set()
faden.join()
programm.terminate()
programm.wait(10)
if zeiten:
    print(f"SDT nach einer Änderung des Rufzeichens, {len(zeiten)} von {N}: Median {statistics.median(zeiten) * 1000:.0f} ms, "
          f"längste {max(zeiten) * 1000:.0f} ms (Ziel höchstens 2000 ms)")
else:
    print("SDT: kein geändertes Rufzeichen angekommen")
