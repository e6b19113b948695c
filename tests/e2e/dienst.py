#!/usr/bin/python3
"""The station under a service manager, as systemd's own tests check a
service without one: NOTIFY_SOCKET is a datagram socket of this test's own,
WATCHDOG_USEC asks for pings. The headless station must report READY=1 once
it is on air, a STATUS line that says what is on air and how the stream
fares, WATCHDOG=1 twice per interval from its event loop, none while the
process is stopped (a stalled loop), and STOPPING=1 at an orderly end.

    dienst.py PATH/TO/flimmrix
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

PROGRAMM = os.path.abspath(sys.argv[1])
BAU = os.path.dirname(PROGRAMM)
fehler = []


def pruefe(bedingung, text):
    print(("ok    " if bedingung else "FEHLER ") + text, flush=True)
    if not bedingung:
        fehler.append(text)


def nachrichten(s, sekunden):
    """Every message that comes within sekunden, with the time it came."""
    ende = time.monotonic() + sekunden
    gekommen = []
    while (rest := ende - time.monotonic()) > 0:
        s.settimeout(rest)
        try:
            gekommen.append((time.monotonic(), s.recv(4096).decode("utf-8", "replace")))
        except socket.timeout:
            break
    return gekommen


def zeilen(gekommen, schluessel):
    return [z for _, n in gekommen for z in n.split("\n") if z.startswith(schluessel)]


with tempfile.TemporaryDirectory() as tmp:
    station = os.path.join(tmp, "station")
    os.mkdir(station)
    subprocess.run(["cp", os.path.join(BAU, "Apollo.bmp"), station], check=True)
    with open(os.path.join(station, "melde.txt"), "wb") as f:
        f.write(b"CQ ATV\r\n")
    subprocess.run([os.path.join(BAU, "satz"), os.path.join(station, "flimmrix.cfg"), "rufzeichen=DL0SYS",
                    "bild_datei=Apollo.bmp", "text_datei=melde.txt"], check=True)
    with open(os.path.join(station, "flimmrix.ini"), "w") as f:
        f.write('[Sendung]\nSendeweg=["--y4m","/dev/null","--format","320x240@25"]\n')

    s = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
    s.bind(os.path.join(tmp, "notify"))
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen", NOTIFY_SOCKET=os.path.join(tmp, "notify"),
                    WATCHDOG_USEC="1000000")
    p = subprocess.Popen([PROGRAMM, "--station", station], env=umgebung, stderr=subprocess.PIPE)
    umgebung.pop("NOTIFY_SOCKET")
    try:
        gekommen = nachrichten(s, 4)
        bereit = [t for t, n in gekommen if "READY=1" in n.split("\n")]
        pruefe(len(bereit) == 1, f"READY=1 einmal ({len(bereit)})")
        status = zeilen(gekommen, "STATUS=")
        pruefe(any("Bild Apollo.bmp" in z and "Video läuft, 320x240" in z for z in status), f"STATUS: {status[-1:]}")
        pings = [t for t, n in gekommen if "WATCHDOG=1" in n.split("\n") and t > (bereit or [0])[0]]
        pruefe(len(pings) >= 4, f"{len(pings)} Pings in {gekommen[-1][0] - bereit[0]:.1f} s nach dem Start"
               if bereit else "keine Pings ohne READY")

        # A stalled event loop: no pings, until it runs again.
        p.send_signal(signal.SIGSTOP)
        nachrichten(s, 0.1)
        angehalten = zeilen(nachrichten(s, 2), "WATCHDOG=1")
        p.send_signal(signal.SIGCONT)
        weiter = zeilen(nachrichten(s, 1.5), "WATCHDOG=1")
        pruefe(not angehalten and weiter, f"angehalten {len(angehalten)} Pings, danach {len(weiter)}")

        p.send_signal(signal.SIGTERM)
        _, err = p.communicate(timeout=15)
        ende = zeilen(nachrichten(s, 0.5), "STOPPING=1")
        pruefe(p.returncode == 0 and ende, f"SIGTERM: Status {p.returncode}, STOPPING=1: {bool(ende)}")
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()

    # Without a manager nothing is sent and nothing breaks.
    p = subprocess.Popen([PROGRAMM, "--station", station], env=umgebung, stderr=subprocess.PIPE)
    time.sleep(2)
    p.send_signal(signal.SIGTERM)
    p.communicate(timeout=15)
    pruefe(p.returncode == 0 and not nachrichten(s, 0.2), f"ohne NOTIFY_SOCKET: Status {p.returncode}, still")

sys.exit(1 if fehler else 0)
