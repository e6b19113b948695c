#!/usr/bin/python3
"""The real program as a video source without a screen: what it writes is
decoded with ffmpeg and compared with what the station shows.

    sendung.py PATH/TO/flimmrix

A four-colour picture (black, red / green, blue), the call sign as a white
box in the black quarter, a yellow ticker line. Checked: the frame count
against the time the program says it streamed, the header as ffprobe reads
it, the colours in both matrices, the call sign where it stands, the ticker
moving one character per tick, a reader that goes away, a full disk,
refused targets and formats, and the headless start without settings.
"""
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

PROGRAMM = os.path.abspath(sys.argv[1])
SATZ = os.path.join(os.path.dirname(PROGRAMM), "satz")
HIER = os.path.dirname(os.path.abspath(__file__))
fehler = []


def pruefe(bedingung, text):
    print(("ok    " if bedingung else "FEHLER ") + text, flush=True)
    if not bedingung:
        fehler.append(text)


def bmp(pfad, w=64, h=48):
    zeilen = []
    for y in range(h - 1, -1, -1):  # stored bottom-up
        zeile = b""
        for x in range(w):
            if y < h // 2:
                r, g, b = (0, 0, 0) if x < w // 2 else (255, 0, 0)
            else:
                r, g, b = (0, 255, 0) if x < w // 2 else (0, 0, 255)
            zeile += bytes((b, g, r))
        zeilen.append(zeile)
    daten = b"".join(zeilen)
    kopf = b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54)
    kopf += struct.pack("<iiiHHIIiiII", 40, w, h, 1, 24, 0, len(daten), 2835, 2835, 0, 0)
    with open(pfad, "wb") as f:
        f.write(kopf + daten)


def station(ordner, links=1500, oben=1500):
    os.makedirs(ordner, exist_ok=True)
    bmp(os.path.join(ordner, "vier.bmp"))
    subprocess.run([SATZ, os.path.join(ordner, "flimmrix.cfg"), "rufzeichen=DL0E2E", "bild_datei=vier.bmp",
                    "vorlauf=5", f"call_left={links}", f"call_top={oben}", "farbe_call=0x00FFFFFF",
                    "farbe_text=0x0000FFFF"], check=True)
    with open(os.path.join(ordner, "melde.txt"), "wb") as f:
        f.write(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789\r\n")


def umgebung():
    u = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    u.pop("DISPLAY", None)
    u.pop("WAYLAND_DISPLAY", None)
    return u


def starten(ordner, *argumente, stdout=subprocess.DEVNULL):
    return subprocess.Popen([PROGRAMM, "--station", ordner, *argumente], cwd=ordner, env=umgebung(), stdout=stdout,
                            stderr=subprocess.PIPE)


def beenden(prozess, frist=15):
    prozess.send_signal(signal.SIGTERM)
    try:
        _, err = prozess.communicate(timeout=frist)
    except subprocess.TimeoutExpired:
        prozess.kill()
        _, err = prozess.communicate()
        pruefe(False, "das Programm endet nicht auf SIGTERM")
    return prozess.returncode, err.decode("utf-8", "replace")


def von_selbst_zu_ende(prozess, frist=10):
    """The exit status and stderr of a program that should end on its own;
    one still running after frist seconds is ended and said so."""
    try:
        _, err = prozess.communicate(timeout=frist)
        return prozess.returncode, err.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        rc, err = beenden(prozess)
        return f"läuft noch ({rc})", err


def strom(ordner, datei, format_, sekunden):
    p = starten(ordner, "--y4m", datei, "--format", format_)
    time.sleep(sekunden)
    rc, err = beenden(p)
    pruefe(rc == 0, f"{format_}: das Programm endet sauber (Status {rc})")
    zahlen = None
    for zeile in err.splitlines():
        if zeile.startswith("Video: "):
            t = zeile.replace(",", "").split()
            zahlen = int(t[1]), float(t[4]), int(t[7]), int(t[10])
    pruefe(zahlen is not None, f"{format_}: die Zahlen des Videos stehen auf stderr: {err.strip()!r}")
    return zahlen


def y4m_bilder(datei):
    """Header fields and the frames' Y planes."""
    with open(datei, "rb") as f:
        daten = f.read()
    ende = daten.index(b"\n")
    kopf = daten[:ende].decode().split()
    w = int(next(t[1:] for t in kopf if t[0] == "W"))
    h = int(next(t[1:] for t in kopf if t[0] == "H"))
    groesse = w * h + 2 * ((w + 1) // 2) * ((h + 1) // 2)
    bilder = []
    pos = ende + 1
    while pos < len(daten):
        assert daten[pos:pos + 6] == b"FRAME\n", "Bildkopf fehlt"
        pos += 6
        bilder.append(daten[pos:pos + w * h])
        pos += groesse
    assert pos == len(daten), "das letzte Bild ist unvollständig"
    return kopf, w, h, bilder


def rgb(datei, nummer, w, h, matrix="bt601"):
    """Frame nummer as ffmpeg decodes it, limited range, in the given matrix."""
    roh = subprocess.run(["ffmpeg", "-v", "error", "-i", datei, "-vf",
                          f"select=eq(n\\,{nummer}),scale=in_color_matrix={matrix}:in_range=tv:out_range=pc",
                          "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, stdout=subprocess.PIPE).stdout
    assert len(roh) == w * h * 3
    return lambda x, y: tuple(roh[(y * w + x) * 3:(y * w + x) * 3 + 3])


def nah(a, b, toleranz=14):
    return all(abs(x - y) <= toleranz for x, y in zip(a, b))


def verschiebung(a, b, w, zeilen):
    """How far the ticker rows of frame b stand left of frame a, in pixels."""
    best = None
    for d in range(1, w // 3):
        fehler_ = 0
        for y in zeilen:
            za, zb = a[y * w:(y + 1) * w], b[y * w:(y + 1) * w]
            fehler_ += sum(abs(za[x + d] - zb[x]) for x in range(0, w - d - w // 4, 2))
        if best is None or fehler_ < best[1]:
            best = (d, fehler_)
    return best[0]


def endet(p, sig, frist=2.0):
    """Sends sig; the exit status and stderr, or None when the program is
    still there after frist seconds."""
    p.send_signal(sig)
    try:
        _, err = p.communicate(timeout=frist)
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        return None, ""
    return p.returncode, err.decode("utf-8", "replace")


def sonderdatei(pfad, art):
    os.remove(pfad)
    if art == "fifo":
        os.mkfifo(pfad)
    elif art == "link-fifo":
        os.mkfifo(pfad + ".rohr")
        os.symlink(pfad + ".rohr", pfad)
    else:
        os.symlink("/dev/zero", pfad)


def signale_und_sonderdateien(tmp, ordner):
    # The signals of a service being stopped, Ctrl+C and a closed SSH
    # session end the program in order, on air with the video's figures,
    # within 2 s; at the start as well.
    datei = os.path.join(tmp, "signal.y4m")
    for sig, warten in [(signal.SIGHUP, 1.5), (signal.SIGINT, 1.5), (signal.SIGTERM, 1.5), (signal.SIGHUP, 0.3)]:
        p = starten(ordner, "--y4m", datei, "--format", "320x240@25")
        time.sleep(warten)
        rc, err = endet(p, sig)
        name = f"{signal.Signals(sig).name} nach {warten} s"
        pruefe(rc == 0, f"{name}: endet binnen 2 s mit Status 0 (Status {rc})")
        if warten > 1:
            pruefe("Video: " in err, f"{name}: die Zahlen des Videos stehen auf stderr: {err.strip()!r}")

    # A pipe, a link to one or a link to a device under the name of the ticker
    # text or the picture: the air picture comes all the same, and SIGTERM
    # ends the program.
    kopf_und_bild = len(b"YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420mpeg2 XYSCSS=420MPEG2\n") + 6 + 320 * 240 * 3 // 2
    for name, art in [("melde.txt", "fifo"), ("vier.bmp", "link-fifo"), ("melde.txt", "geraet"), ("vier.bmp", "geraet")]:
        sonder = os.path.join(tmp, f"sonder-{name}-{art}")
        station(sonder)
        sonderdatei(os.path.join(sonder, name), art)
        datei = os.path.join(sonder, "a.y4m")
        p = starten(sonder, "--y4m", datei, "--format", "320x240@25")
        time.sleep(2)
        groesse = os.path.getsize(datei) if os.path.exists(datei) else 0
        rc, err = endet(p, signal.SIGTERM)
        pruefe(groesse >= kopf_und_bild and rc == 0,
               f"{name} als {art}: {groesse} Bytes Video in 2 s, endet mit Status {rc}")
    # The settings file as a pipe counts as missing: headless, that is the
    # note and the end, at once.
    sonder = os.path.join(tmp, "sonder-cfg")
    station(sonder)
    sonderdatei(os.path.join(sonder, "flimmrix.cfg"), "fifo")
    try:
        r = subprocess.run([PROGRAMM, "--station", sonder, "--y4m", os.path.join(sonder, "a.y4m")], cwd=sonder, env=umgebung(),
                           capture_output=True, timeout=5)
        err = r.stderr.decode("utf-8", "replace")
        pruefe(r.returncode == 1 and "Ohne Bildschirm" in err, f"flimmrix.cfg als fifo: Status {r.returncode}, {err.strip()!r}")
    except subprocess.TimeoutExpired:
        pruefe(False, "flimmrix.cfg als fifo: der Start hängt")


def main():
    tmp = tempfile.mkdtemp()
    ordner = os.path.join(tmp, "station")
    station(ordner)

    # Standard definition.
    datei = os.path.join(tmp, "sd.y4m")
    n, sek, wiederholt, verworfen = strom(ordner, datei, "720x576@25", 5)
    kopf, w, h, bilder = y4m_bilder(datei)
    pruefe(len(bilder) == n - verworfen, f"{len(bilder)} Bilder in der Datei, {n} geschrieben, {verworfen} verworfen")
    pruefe(abs(n - sek * 25) <= 1, f"{n} Bilder in {sek} s bei 25 Bildern/s")
    pruefe((w, h) == (720, 576), f"Bildgröße {w}x{h}")
    probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=width,height,pix_fmt,r_frame_rate,color_range,field_order,sample_aspect_ratio,"
                            "display_aspect_ratio",
                            "-of", "default=nw=1", datei], check=True, stdout=subprocess.PIPE, text=True).stdout
    gelesen = dict(z.split("=", 1) for z in probe.split())
    # The headless screen is 800 x 600: the air picture is nearer 4:3 than 16:9.
    erwartet = {"width": "720", "height": "576", "pix_fmt": "yuv420p",
                "r_frame_rate": "25/1", "color_range": "tv", "field_order": "progressive",
                "sample_aspect_ratio": "16:15", "display_aspect_ratio": "4:3"}
    pruefe(all(gelesen.get(k) == v for k, v in erwartet.items()), f"ffprobe liest {gelesen}")

    letztes = len(bilder) - 1
    px = rgb(datei, letztes, w, h)
    # Quarter centres of the picture, which fills nearly the whole frame.
    for name, (x, y), farbe in [("schwarz", (w // 4, h * 3 // 8), (0, 0, 0)),
                                ("rot", (w * 3 // 4, h // 4), (255, 0, 0)),
                                ("grün", (w // 4, h * 5 // 8), (0, 255, 0)),
                                ("blau", (w * 3 // 4, h * 5 // 8), (0, 0, 255))]:
        pruefe(nah(px(x, y), farbe), f"{name} bei {x},{y}: {px(x, y)}")

    # The call sign: a white box in the black quarter whose top left stands
    # where the settings put it (100 pixels from the client area's corner,
    # scaled like the picture).
    weiss = [(x, y) for y in range(0, h // 2, 2) for x in range(0, w // 2, 2) if min(px(x, y)) > 248]
    pruefe(len(weiss) > 100, f"das Rufzeichen steht im schwarzen Viertel ({len(weiss)} weiße Punkte)")
    if weiss:
        links, oben = min(x for x, _ in weiss), min(y for _, y in weiss)
        rechts = max(x for x, _ in weiss)
        pruefe(abs(links - 90) <= 4 and 55 <= oben <= 100 and rechts - links > 100,
               f"das Rufzeichen steht bei {links},{oben} bis {rechts}")

    # The ticker line: yellow rows at the bottom; the text on them moves one
    # character per tick (300 ms), the same distance every time.
    zeilen = [y for y in range(h // 2, h)
              if sum(nah(px(x, y), (255, 255, 0), 40) for x in range(w // 8, w * 7 // 8, 4)) > w // 40]
    pruefe(len(zeilen) >= 8, f"die Laufschrift steht in den Zeilen {zeilen[:1]}..{zeilen[-1:]}")
    if zeilen:
        # From the first frame that shows text on: before it, the line is
        # empty, and the first tick puts the text in.
        def hat_text(bild):
            return any(min(bild[y * w + w // 8:y * w + w * 7 // 8]) < 60 for y in zeilen)
        erstes = next((i for i, b in enumerate(bilder) if hat_text(b)), len(bilder))
        pruefe(erstes <= 10, f"die Laufschrift zeigt Text ab Bild {erstes}")
        schritte = []
        for i in range(erstes + 1, len(bilder)):
            if any(bilder[i][y * w:(y + 1) * w] != bilder[i - 1][y * w:(y + 1) * w] for y in zeilen):
                schritte.append((i, verschiebung(bilder[i - 1], bilder[i], w, zeilen)))
        weiten = sorted(d for _, d in schritte)
        mitte = weiten[len(weiten) // 2] if weiten else 0
        dauer = (len(bilder) - erstes) / 25
        pruefe(abs(len(schritte) - dauer / 0.3) <= 1.5, f"{len(schritte)} Schritte in {dauer} s bei 300 ms")
        pruefe(mitte >= 8 and all(abs(d - mitte) <= 1 for d in weiten),
               f"jeder Schritt rückt gleich weit, ein Zeichen: {weiten}")
        luecken = [b[0] - a[0] for a, b in zip(schritte, schritte[1:])]
        pruefe(all(5 <= l <= 10 for l in luecken), f"Bilder zwischen den Schritten: {luecken}")

    # High definition: BT.709. Decoded in that matrix the colours are right;
    # in the other one they are not.
    datei = os.path.join(tmp, "hd.y4m")
    n, sek, _, verworfen = strom(ordner, datei, "1280x720@10", 2)
    _, w, h, bilder = y4m_bilder(datei)
    pruefe((w, h, len(bilder)) == (1280, 720, n - verworfen), f"HD: {w}x{h}, {len(bilder)} Bilder")
    px709 = rgb(datei, len(bilder) - 1, w, h, "bt709")
    px601 = rgb(datei, len(bilder) - 1, w, h, "bt601")
    gruen = (w // 4, h * 5 // 8)
    pruefe(nah(px709(*gruen), (0, 255, 0)) and nah(px709(w * 3 // 4, h // 4), (255, 0, 0)),
           f"HD in BT.709: grün {px709(*gruen)}, rot {px709(w * 3 // 4, h // 4)}")
    pruefe(not nah(px601(*gruen), (0, 255, 0)), f"HD in BT.601 gelesen weicht ab: {px601(*gruen)}")

    # Chosen explicitly: 16:9 whatever the screen, in PAL and NTSC.
    for format_, sar in [("720x576@25", "64:45"), ("720x480@30", "32:27"), ("352x288@25", "16:11")]:
        datei = os.path.join(tmp, "breit.y4m")
        p = starten(ordner, "--y4m", datei, "--format", format_, "--seitenverhaeltnis", "16:9")
        time.sleep(2)
        beenden(p)
        probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                "stream=sample_aspect_ratio,display_aspect_ratio", "-of", "default=nw=1", datei],
                               stdout=subprocess.PIPE, text=True).stdout
        gelesen = dict(z.split("=", 1) for z in probe.split())
        pruefe(gelesen == {"sample_aspect_ratio": sar, "display_aspect_ratio": "16:9"},
               f"{format_} mit --seitenverhaeltnis 16:9: ffprobe liest {gelesen}")

    # A reader that goes away: headless, the stream is all there is, so the
    # program ends with it, with a status a supervisor restarts on.
    p = starten(ordner, "--y4m", "-", "--format", "320x240@25", stdout=subprocess.PIPE)
    p.stdout.read(320 * 240 * 3)
    p.stdout.close()
    rc, err = von_selbst_zu_ende(p)
    pruefe(rc == 3, f"ohne Leser endet das Programm ohne Bildschirm mit Status 3 ({rc})")
    pruefe("Der Empfänger des Videos hat die Verbindung beendet." in err and "endet das Programm mit dem Video" in err,
           f"Meldung: {err.strip()!r}")

    # A named pipe whose reader goes away: the same end, and no promise of
    # a stream that starts again.
    rohr = os.path.join(tmp, "rohr")
    os.mkfifo(rohr)
    p = starten(ordner, "--y4m", rohr, "--format", "320x240@25")
    with open(rohr, "rb") as leser:
        leser.read(320 * 240 * 3)
    rc, err = von_selbst_zu_ende(p)
    pruefe(rc == 3 and "endet das Programm mit dem Video" in err and "gleich wieder gestartet" not in err,
           f"Pipe ohne Leser: Status {rc}, Meldung {err.strip()!r}")

    # Nothing to send (no stream, no remote control): said, and a status of its own.
    r = subprocess.run([PROGRAMM, "--station", ordner], cwd=ordner, env=umgebung(), capture_output=True, timeout=30)
    err = r.stderr.decode("utf-8", "replace")
    pruefe(r.returncode == 5 and "sendet das Programm nichts" in err, f"nichts zu senden: Status {r.returncode}, {err.strip()!r}")

    # A full disk (a small tmpfs; needs root to mount).
    voll = os.path.join(tmp, "voll")
    os.mkdir(voll)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", voll],
                      stderr=subprocess.DEVNULL).returncode == 0:
        try:
            p = starten(ordner, "--y4m", os.path.join(voll, "a.y4m"), "--format", "320x240@25")
            rc, err = von_selbst_zu_ende(p)
            pruefe(rc == 3 and "Das Video endet. Der Datenträger ist voll." in err,
                   f"voller Datenträger: das Programm ohne Bildschirm endet (Status {rc}), Meldung {err.strip()!r}")
            with open(os.path.join(voll, "a.y4m"), "rb") as f:
                daten = f.read()
            kopf = daten.index(b"\n") + 1
            pruefe((len(daten) - kopf) % (len(b"FRAME\n") + 320 * 240 * 3 // 2) == 0,
                   f"voller Datenträger: die Datei endet nach einem ganzen Bild ({len(daten)} Bytes)")
        finally:
            subprocess.run(["umount", voll])
    else:
        print("übersprungen: voller Datenträger (kein tmpfs ohne root)")

    # Refused at the start, before any window: status 2 and a German reason.
    os.mkdir(os.path.join(tmp, "ordner.y4m"))
    for argumente, teil in [(["--y4m", "/gibt/es/nicht/a.y4m"], "Den Ordner gibt es nicht."),
                            (["--y4m", os.path.join(tmp, "ordner.y4m")], "Dort liegt ein Ordner."),
                            (["--y4m", "-", "--format", "720x576"], "nicht lesbar"),
                            (["--y4m", "-", "--format", "1920x1088@25"], "geht nicht"),
                            (["--bildwechsel", "7"], "1, 10, 30 oder 60")]:
        r = subprocess.run([PROGRAMM, "--station", ordner, *argumente], cwd=ordner, env=umgebung(), capture_output=True, timeout=30)
        err = r.stderr.decode("utf-8", "replace")
        pruefe(r.returncode == 2 and teil in err, f"{' '.join(argumente)}: Status {r.returncode}, {err.strip()!r}")

    # Without a settings file nobody can answer the station window.
    leer = os.path.join(tmp, "leer")
    os.mkdir(leer)
    r = subprocess.run([PROGRAMM, "--station", leer, "--y4m", os.path.join(leer, "a.y4m")], cwd=leer, env=umgebung(),
                       capture_output=True, timeout=30)
    err = r.stderr.decode("utf-8", "replace")
    pruefe(r.returncode != 0 and "Ohne Bildschirm" in err and not os.path.exists(os.path.join(leer, "flimmrix.cfg")),
           f"ohne Einstellungsdatei: Status {r.returncode}, {err.strip()!r}")

    signale_und_sonderdateien(tmp, ordner)

    subprocess.run(["rm", "-rf", tmp])
    if fehler:
        sys.exit(f"{len(fehler)} Prüfungen fehlgeschlagen")
    print("ok")


if __name__ == "__main__":
    main()
