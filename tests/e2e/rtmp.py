#!/usr/bin/python3
"""The program publishing to a streaming server, the server going away and
coming back, and a hostile server.

    rtmp.py PATH/TO/flimmrix

nginx with its RTMP module on loopback; the program streams to it without a
screen; ffprobe reads the stream back (H.264 and AAC). Then nginx is stopped
and started again: the program stays up, and the stream is back by itself.
Last a server that announces sixty messages of 16 MiB on as many channels and
sends each but its last byte: the program's memory stays within 100 MiB of
what it took streaming to nginx, and it says why it ended the connection.
"""
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

PROGRAMM = os.path.abspath(sys.argv[1])
HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HIER)
from transportstrom_station import station  # noqa: E402

MODUL = "/usr/lib/nginx/modules/ngx_rtmp_module.so"
fehler = []


def pruefe(bedingung, text):
    print(("ok    " if bedingung else "FEHLER ") + text, flush=True)
    if not bedingung:
        fehler.append(text)


def freier_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def nginx(tmp, port):
    os.makedirs(os.path.join(tmp, "logs"), exist_ok=True)
    conf = os.path.join(tmp, "nginx.conf")
    with open(conf, "w") as f:
        f.write(f"""load_module {MODUL};
daemon off;
master_process off;
worker_processes 1;
error_log {tmp}/logs/error.log;
pid {tmp}/nginx.pid;
events {{ worker_connections 64; }}
rtmp {{ server {{ listen 127.0.0.1:{port}; application live {{ live on; record off; }} }} }}
""")
    p = subprocess.Popen(["nginx", "-p", tmp, "-c", conf], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ende = time.monotonic() + 10
    while time.monotonic() < ende:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return p
        except OSError:
            time.sleep(0.1)
    return p


def lesen(url, frist):
    """The streams ffprobe finds at url, tried until frist has passed."""
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        a = subprocess.run(["ffprobe", "-v", "error", "-rw_timeout", "5000000", "-show_entries",
                            "stream=codec_name,width,height", "-of", "csv=p=0", url],
                           capture_output=True, text=True, timeout=30)
        zeilen = sorted(z for z in a.stdout.split() if z)
        if len(zeilen) == 2:
            return zeilen
        time.sleep(1)
    return []


def spitze(pid):
    """The process's peak resident memory, in MiB."""
    for zeile in open(f"/proc/{pid}/status"):
        if zeile.startswith("VmHWM:"):
            return int(zeile.split()[1]) / 1024
    return 0


def feindlich(port, ende):
    """Accepts connections until ende is set; to each that shakes hands:
    a chunk size just under 16 MiB, then on 60 channels the first chunk of
    a message of 16 MiB, so that each stays one byte short."""
    lauscher = socket.create_server(("127.0.0.1", port))
    lauscher.settimeout(0.5)

    def bedienen(s):
        try:
            c = s.recv(1537, socket.MSG_WAITALL)
            if len(c) < 1537:
                return
            s.sendall(b"\x03" + bytes(8) + os.urandom(1528) + c[1:])
            s.recv(1536, socket.MSG_WAITALL)
            stueck = 0xFFFFFE
            s.sendall(b"\x02" + bytes(3) + (4).to_bytes(3, "big") + b"\x01" + bytes(4) + stueck.to_bytes(4, "big"))
            fuellung = bytes(stueck)
            for kanal in range(3, 63):
                s.sendall(bytes([kanal]) + bytes(3) + (0xFFFFFF).to_bytes(3, "big") + b"\x08" + (1).to_bytes(4, "little"))
                s.sendall(fuellung)
            while not ende.is_set() and s.recv(65536):
                pass
        except OSError:
            pass
        finally:
            s.close()

    while not ende.is_set():
        try:
            s, _ = lauscher.accept()
        except socket.timeout:
            continue
        threading.Thread(target=bedienen, args=(s,), daemon=True).start()
    lauscher.close()


if not os.path.exists(MODUL):
    print("FEHLER: nginx' RTMP-Modul fehlt (Paket libnginx-mod-rtmp)")
    sys.exit(1)

with tempfile.TemporaryDirectory() as tmp:
    port = freier_port()
    url = f"rtmp://127.0.0.1:{port}/live/atv"
    server = nginx(tmp, port)
    ordner = os.path.join(tmp, "station")
    station(ordner)
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    umgebung.pop("DISPLAY", None)
    programm = subprocess.Popen([PROGRAMM, "--station", ordner, "--rtmp", url, "--ton", "1khz", "--format", "640x360@25"],
                                env=umgebung, stderr=open(os.path.join(tmp, "stderr"), "w"))
    gelesen = lesen(url, 30)
    pruefe(gelesen == ["aac", "h264,640,360"], f"ffprobe liest H.264 640x360 und AAC vom Server: {gelesen}")
    server.terminate()
    server.wait(10)
    time.sleep(3)
    pruefe(programm.poll() is None, "der Server ist fort, das Programm läuft weiter")
    server = nginx(tmp, port)
    gelesen = lesen(url, 60)
    pruefe(gelesen == ["aac", "h264,640,360"], f"nach dem Neustart des Servers ist der Strom von selbst wieder da: {gelesen}")
    pruefe(programm.poll() is None, "das Programm läuft noch")
    mit_nginx = spitze(programm.pid)

    # The other way round: a station takes a stream on the server as its
    # live input (yellow, from ffmpeg), and shows it after its hold.
    gelb = f"rtmp://127.0.0.1:{port}/live/gelb"
    sender = subprocess.Popen(["ffmpeg", "-loglevel", "quiet", "-re", "-f", "lavfi", "-i", "color=c=yellow:s=640x360:r=25",
                               "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-f", "flv", gelb],
                              stdin=subprocess.DEVNULL)
    ordner_b = os.path.join(tmp, "station_b")
    station(ordner_b)
    y4m = os.path.join(tmp, "b.y4m")
    b = subprocess.Popen([PROGRAMM, "--station", ordner_b, "--zuspielung", gelb, "--y4m", y4m, "--format", "160x120@25"],
                         env=umgebung, stderr=open(os.path.join(tmp, "stderr_b"), "w"))
    time.sleep(12)
    b.terminate()
    b.wait(10)
    sender.kill()
    sender.wait()
    with open(y4m, "rb") as f:
        daten = f.read()
    bild = 160 * 120 * 3 // 2
    letztes = daten[-bild:]
    mitte = 60 * 160 + 80
    farbe = (letztes[mitte], letztes[160 * 120 + 30 * 80 + 40], letztes[160 * 120 + 80 * 60 + 30 * 80 + 40])
    pruefe(abs(farbe[0] - 210) < 12 and farbe[1] < 40 and abs(farbe[2] - 146) < 14,
           f"eine Station zeigt den Strom vom Server als Zuspielung (YUV {farbe}, gelb 210,16,146)")
    programm.terminate()
    programm.wait(10)
    server.terminate()
    server.wait(10)
    meldungen = open(os.path.join(tmp, "stderr"), encoding="utf-8", errors="replace").read()
    pruefe("Streaming-Server" in meldungen, "das Ende der Verbindung ist auf Deutsch gemeldet")
    print(meldungen[-600:])

    ende = threading.Event()
    port = freier_port()
    threading.Thread(target=feindlich, args=(port, ende), daemon=True).start()
    programm = subprocess.Popen([PROGRAMM, "--station", ordner, "--rtmp", f"rtmp://127.0.0.1:{port}/live/atv", "--ton", "1khz",
                                 "--format", "640x360@25"], env=umgebung, stderr=open(os.path.join(tmp, "stderr2"), "w"))
    time.sleep(20)
    feind = spitze(programm.pid)
    pruefe(programm.poll() is None, "das Programm läuft weiter")
    programm.terminate()
    programm.wait(10)
    ende.set()
    pruefe(feind <= mit_nginx + 100, f"Speicher mit dem feindlichen Server {feind:.0f} MiB, mit nginx {mit_nginx:.0f} MiB "
           "(höchstens 100 MiB mehr)")
    meldungen = open(os.path.join(tmp, "stderr2"), encoding="utf-8", errors="replace").read()
    pruefe("schickt weit mehr" in meldungen, "warum die Verbindung endete, ist auf Deutsch gesagt")
    print(meldungen[-600:])
sys.exit(1 if fehler else 0)
