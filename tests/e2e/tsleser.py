"""The project's own reader and checker of MPEG transport streams, as a
receiver and a measuring receiver see them.

Strom(daten) reads the packets; pruefen() checks what ETSI TR 101 290 asks of
the first and second priority (sync, continuity, PAT and PMT at least every
0.5 s, their CRC, PCR repetition, discontinuity and accuracy, PTS
repetition) and the SDT (at least every 2 s, its CRC, a new version for every
new content), and models the receiver's buffers: the video's lead over its
decode time (all of a frame must have arrived by its DTS) and the sound's
buffer (MPEG-1 audio: 3584 bytes). Times come from the PCRs: the stream's
rate and start are fitted to them, so that every byte has its moment.

    python3 tsleser.py DATEI.ts   prints the report
"""
import json
import subprocess
import sys

PAKET = 188
NULL_PID = 0x1FFF


def crc32_mpeg(daten):
    crc = 0xFFFFFFFF
    for b in daten:
        crc ^= b << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc


def zeitstempel(b):
    """A PES header's 33-bit time stamp, in 90 kHz ticks."""
    return ((b[0] >> 1) & 7) << 30 | b[1] << 22 | (b[2] >> 1) << 15 | b[3] << 7 | b[4] >> 1


class Paket:
    __slots__ = ("ort", "pid", "anfang", "cc", "nutzlast", "diskontinuitaet", "pcr", "fehler_bit", "verschluesselt",
                 "inhalt")

    def __init__(self, ort, p):
        self.ort = ort
        self.pid = ((p[1] & 0x1F) << 8) | p[2]
        self.anfang = bool(p[1] & 0x40)
        self.fehler_bit = bool(p[1] & 0x80)
        self.verschluesselt = p[3] >> 6
        afc = (p[3] >> 4) & 3
        self.cc = p[3] & 15
        self.nutzlast = bool(afc & 1)
        self.diskontinuitaet = False
        self.pcr = None
        i = 4
        if afc & 2:
            laenge = p[4]
            if laenge > 0:
                flags = p[5]
                self.diskontinuitaet = bool(flags & 0x80)
                if flags & 0x10 and laenge >= 7:
                    basis = (p[6] << 25) | (p[7] << 17) | (p[8] << 9) | (p[9] << 1) | (p[10] >> 7)
                    self.pcr = (basis * 300 + (((p[10] & 1) << 8) | p[11])) / 27e6
            i = 5 + laenge
        self.inhalt = p[i:] if self.nutzlast and i < PAKET else b""


class Strom:
    def __init__(self, daten):
        self.daten = daten
        self.synchron = len(daten) % PAKET == 0 and all(daten[i] == 0x47 for i in range(0, len(daten), PAKET))
        self.pakete = []  # (offset, pid, payload start, packet), as the tests before read them
        self.gelesen = []
        for i in range(0, len(daten) - PAKET + 1, PAKET):
            p = daten[i:i + PAKET]
            self.pakete.append((i, ((p[1] & 0x1F) << 8) | p[2], bool(p[1] & 0x40), p))
            self.gelesen.append(Paket(i, p))
        self.pids = {pid for _, pid, _, _ in self.pakete}

    # --- The reader's figures the older tests use ----------------------------------------------
    def pcrs(self, pid):
        """(offset, seconds) of every PCR on pid."""
        return [(p.ort, p.pcr) for p in self.gelesen if p.pid == pid and p.pcr is not None]

    def pcr_rate(self, pid, von, bis):
        """The rate in bit/s from the PCRs between von and bis seconds after the first."""
        p = self.pcrs(pid)
        if not p:
            return None
        t0 = p[0][1]
        fenster = [x for x in p if von <= x[1] - t0 <= bis]
        if len(fenster) < 2 or fenster[-1][1] - fenster[0][1] < (bis - von) * 0.9:
            return None
        return (fenster[-1][0] - fenster[0][0]) * 8 / (fenster[-1][1] - fenster[0][1])

    def groesste_luecke_ms(self, pid, pcr=False, rate=None):
        """The longest time between two PCRs on pid, or (at rate) between two
        packets that begin a section or PES on pid."""
        if pcr:
            p = self.pcrs(pid)
            return max((b[1] - a[1]) * 1000 for a, b in zip(p, p[1:])) if len(p) > 1 else None
        orte = [o for o, p_pid, anfang, _ in self.pakete if p_pid == pid and anfang]
        return max((b - a) * 8 / rate * 1000 for a, b in zip(orte, orte[1:])) if len(orte) > 1 else None

    def sdt_namen(self):
        """(offset, provider, service, version) of every SDT section."""
        return [(o, s["anbieter"], s["name"], s["version"]) for o, s in self.sdts()]

    # --- Sections ----------------------------------------------------------------------------
    def abschnitte(self, pid):
        """(offset of the packet that began it, section bytes) of every whole section on pid."""
        aus, teil, ort = [], None, None
        for p in self.gelesen:
            if p.pid != pid or not p.inhalt:
                continue
            daten = p.inhalt
            if p.anfang:
                zeiger = daten[0]
                if teil is not None:
                    teil += daten[1:1 + zeiger]
                    aus += self._fertig(ort, teil)
                teil, ort = bytearray(daten[1 + zeiger:]), p.ort
            elif teil is not None:
                teil += daten
            if teil is not None and len(teil) >= 3:
                laenge = ((teil[1] & 0x0F) << 8 | teil[2]) + 3
                if len(teil) >= laenge:
                    aus += self._fertig(ort, teil)
                    teil = None
        return aus

    def zeiten(self):
        """(offset, UTC as a datetime, local offset in minutes or None) of
        every TDT and TOT section on PID 0x14; a TOT whose CRC fails is left out."""
        import datetime
        aus = []
        for o, s in self.abschnitte(0x14):
            if s[0] not in (0x70, 0x73) or len(s) < 8:
                continue
            mjd = s[3] << 8 | s[4]
            h, m, sek = ((b >> 4) * 10 + (b & 15) for b in s[5:8])
            tag = datetime.date(1858, 11, 17) + datetime.timedelta(days=mjd)
            utc = datetime.datetime(tag.year, tag.month, tag.day, h, m, sek, tzinfo=datetime.timezone.utc)
            versatz = None
            if s[0] == 0x73:
                if crc32_mpeg(bytes(s)) != 0:
                    continue
                # The first local time offset descriptor's offset, with its sign.
                if len(s) >= 10 + 13 and s[10] == 0x58:
                    d = s[12:]
                    hh, mm = ((d[4] >> 4) * 10 + (d[4] & 15)), ((d[5] >> 4) * 10 + (d[5] & 15))
                    versatz = (-1 if d[3] & 1 else 1) * (hh * 60 + mm)
            aus.append((o, utc, versatz))
        return aus

    @staticmethod
    def _fertig(ort, teil):
        if len(teil) < 3 or teil[0] == 0xFF:
            return []
        laenge = ((teil[1] & 0x0F) << 8 | teil[2]) + 3
        return [(ort, bytes(teil[:laenge]))] if len(teil) >= laenge else []

    def pmt_pids(self):
        pids = []
        for _, s in self.abschnitte(0):
            if s[0] == 0 and crc32_mpeg(s) == 0:
                for i in range(8, len(s) - 4, 4):
                    if (s[i] << 8 | s[i + 1]) != 0:
                        pids.append(((s[i + 2] & 0x1F) << 8) | s[i + 3])
        return sorted(set(pids))

    def elementar(self):
        """{pid: stream_type} of every stream the PMTs name, and the PCR PID."""
        aus, pcr_pid = {}, None
        for pmt in self.pmt_pids():
            for _, s in self.abschnitte(pmt):
                if s[0] != 2 or crc32_mpeg(s) != 0:
                    continue
                pcr_pid = ((s[8] & 0x1F) << 8) | s[9]
                i = 12 + ((s[10] & 0x0F) << 8 | s[11])
                while i + 5 <= len(s) - 4:
                    aus[((s[i + 1] & 0x1F) << 8) | s[i + 2]] = s[i]
                    i += 5 + ((s[i + 3] & 0x0F) << 8 | s[i + 4])
        return aus, pcr_pid

    def sdts(self):
        """(offset, {version, anbieter, name, typ, crc}) of every SDT (actual) section."""
        aus = []
        for o, s in self.abschnitte(0x11):
            if s[0] != 0x42:
                continue
            eintrag = {"version": (s[5] >> 1) & 31, "crc": crc32_mpeg(s) == 0, "anbieter": b"", "name": b"",
                       "typ": None}
            i = 11
            while i + 5 <= len(s) - 4:
                ende = i + 5 + ((s[i + 3] & 0x0F) << 8 | s[i + 4])
                d = i + 5
                while d + 2 <= ende:
                    if s[d] == 0x48:
                        eintrag["typ"] = s[d + 2]
                        lp = s[d + 3]
                        eintrag["anbieter"] = bytes(s[d + 4:d + 4 + lp])
                        ln = s[d + 4 + lp]
                        eintrag["name"] = bytes(s[d + 5 + lp:d + 5 + lp + ln])
                    d += 2 + s[d + 1]
                i = ende
            aus.append((o, eintrag))
        return aus

    # --- The clock --------------------------------------------------------------------------
    def uhr(self, pcr_pid):
        """The PCRs fitted to their byte positions, piece by piece between
        flagged discontinuities: [(first offset, last offset, rate, seconds at offset 0)]."""
        stuecke, jetzt = [], []
        for p in self.gelesen:
            if p.pid == pcr_pid and p.pcr is not None:
                if p.diskontinuitaet and jetzt:
                    stuecke.append(jetzt)
                    jetzt = []
                jetzt.append((p.ort, p.pcr))
        if jetzt:
            stuecke.append(jetzt)
        aus = []
        for s in stuecke:
            if len(s) < 2:
                continue
            n = len(s)
            mx = sum(o for o, _ in s) / n
            my = sum(t for _, t in s) / n
            sxx = sum((o - mx) ** 2 for o, _ in s)
            steigung = sum((o - mx) * (t - my) for o, t in s) / sxx if sxx else 0
            aus.append((s[0][0], s[-1][0], 8 / steigung if steigung else 0, my - steigung * mx))
        return aus

    @staticmethod
    def zeit(uhr, ort):
        for von, bis, rate, t0 in uhr:
            if ort <= bis or (von, bis, rate, t0) == uhr[-1]:
                return t0 + ort * 8 / rate
        return None

    # --- The check ----------------------------------------------------------------------------
    def pruefen(self, rate=None, pcr_grenze_ms=40, tabellen_grenze_ms=500, sdt_grenze_ms=2000):
        """The report: a list of errors (empty: the stream passes) and the figures."""
        fehler = []
        zahl = {}

        def melden(art, text):
            zahl[art] = zahl.get(art, 0) + 1
            if zahl[art] <= 3:
                fehler.append(f"{art}: {text}")

        if not self.synchron:
            melden("1.1/1.2 Sync", "ein Paket beginnt nicht mit 0x47 oder der Strom endet in einem Paket")
        elementar, pcr_pid = self.elementar()
        uhr = self.uhr(pcr_pid) if pcr_pid is not None else []
        if not uhr:
            melden("2.3 PCR", "keine PCR")
            return {"fehler": fehler, "anzahl": zahl}
        t = lambda ort: self.zeit(uhr, ort)  # noqa: E731

        # 1.4 continuity, 2.1 transport error.
        letzte = {}
        for p in self.gelesen:
            if p.fehler_bit:
                melden("2.1 Transport", f"Fehlerbit auf PID {p.pid}")
            if p.pid == NULL_PID or not p.nutzlast:
                continue
            vorher = letzte.get(p.pid)
            letzte[p.pid] = p.cc
            if vorher is None or p.diskontinuitaet:
                continue
            if p.cc != (vorher + 1) & 15 and p.cc != vorher:
                melden("1.4 Continuity", f"PID {p.pid}: {vorher} → {p.cc} bei {t(p.ort):.3f} s")

        # 1.3/1.5 PAT and PMT, 3.2 SDT: repetition and CRC.
        def tabelle(pid, name, grenze_ms, tid):
            orte = [o for o, s in self.abschnitte(pid) if s[0] == tid]
            for o, s in self.abschnitte(pid):
                if s[0] == tid and crc32_mpeg(s) != 0:
                    melden("2.2 CRC", f"{name} bei {t(o):.3f} s")
            zeiten = [t(o) for o in orte]
            luecke = max((b - a for a, b in zip(zeiten, zeiten[1:])), default=None)
            if not orte:
                melden(f"{name}", "fehlt")
            elif luecke is not None and luecke * 1000 > grenze_ms:
                melden(f"{name}", f"Lücke {luecke * 1000:.0f} ms > {grenze_ms} ms")
            return luecke

        luecken = {"PAT": tabelle(0, "1.3 PAT", tabellen_grenze_ms, 0)}
        for pmt in self.pmt_pids():
            luecken["PMT"] = tabelle(pmt, "1.5 PMT", tabellen_grenze_ms, 2)
        luecken["SDT"] = tabelle(0x11, "3.2 SDT", sdt_grenze_ms, 0x42)

        # 2.3 PCR repetition and discontinuity, 2.4 accuracy.
        pcrs = [(p.ort, p.pcr, p.diskontinuitaet) for p in self.gelesen if p.pid == pcr_pid and p.pcr is not None]
        pcr_luecke, genauigkeit = 0.0, 0.0
        for (o1, p1, _), (o2, p2, d2) in zip(pcrs, pcrs[1:]):
            if d2:
                continue
            schritt = p2 - p1
            pcr_luecke = max(pcr_luecke, schritt)
            if schritt < 0 or schritt > 0.1:
                melden("2.3 PCR-Sprung", f"{schritt * 1000:.0f} ms ohne Diskontinuität bei {t(o2):.3f} s")
        if pcr_luecke * 1000 > pcr_grenze_ms:
            melden("2.3 PCR-Wiederholung", f"{pcr_luecke * 1000:.1f} ms > {pcr_grenze_ms} ms")
        for o, p, _ in pcrs:
            genauigkeit = max(genauigkeit, abs(p - t(o)))
        if genauigkeit > 500e-9:
            melden("2.4 PCR-Genauigkeit", f"{genauigkeit * 1e9:.0f} ns > 500 ns")
        gemessen = uhr[0][2]
        if rate and abs(gemessen - rate) / rate > 0.0005:
            melden("Rate", f"{gemessen:.0f} bit/s statt {rate}")

        # PES: 2.5 PTS repetition, the video's lead over its decode time, the
        # sound's buffer.
        video = [pid for pid, st in elementar.items() if st in (0x01, 0x02, 0x1B, 0x24)]
        audio = [pid for pid, st in elementar.items() if st in (0x03, 0x04)]
        vorsprung, ton_spitze, pts_luecke = None, 0, {}
        for pid in video + audio:
            pes = self.pes(pid)
            ankunft = [t(o) for o, *_ in pes]
            pts_luecke[pid] = max((b - a for a, b in zip(ankunft, ankunft[1:])), default=None)
            if pts_luecke[pid] is not None and pts_luecke[pid] > 0.7:
                melden("2.5 PTS", f"PID {pid}: {pts_luecke[pid] * 1000:.0f} ms ohne PTS")
            if pid in video:
                for o, ende, pts, dts, _ in pes:
                    if (dts or pts) is None:
                        continue
                    v = (dts if dts is not None else pts) / 90000 - t(ende + PAKET)
                    vorsprung = v if vorsprung is None else min(vorsprung, v)
                if vorsprung is not None and vorsprung < 0:
                    melden("Puffer Video", f"ein Bild kam {-vorsprung * 1000:.0f} ms nach seiner Dekodierzeit an")
            else:
                # Each piece of the clock on its own: at a flagged
                # discontinuity the receiver starts its buffers anew.
                for von, bis, _, _ in uhr:
                    stueck = [x for x in pes if von <= x[0] <= bis] if len(uhr) > 1 else pes
                    ton_spitze = max(ton_spitze, self.tonpuffer(pid, stueck, t))
                if ton_spitze > 3584:
                    melden("Puffer Ton", f"{ton_spitze} Bytes > 3584")

        # SDT contents and versions.
        sdts = self.sdts()
        inhalte = []
        for o, s in sdts:
            if not s["crc"]:
                continue
            inhalt = (s["anbieter"], s["name"], s["typ"])
            if inhalte and inhalt != inhalte[-1][0] and s["version"] == inhalte[-1][1]:
                melden("SDT-Version", f"{inhalte[-1][0][1]} und {inhalt[1]} beide Version {s['version']}")
            if inhalte and inhalt == inhalte[-1][0] and s["version"] != inhalte[-1][1]:
                melden("SDT-Version", f"neue Version {s['version']} ohne neuen Inhalt")
            if not inhalte or inhalt != inhalte[-1][0] or s["version"] != inhalte[-1][1]:
                inhalte.append((inhalt, s["version"]))

        null = sum(1 for p in self.gelesen if p.pid == NULL_PID)
        return {
            "fehler": fehler,
            "anzahl": zahl,
            "rate": gemessen,
            "sekunden": sum((bis - von + PAKET) * 8 / rate for von, bis, rate, _ in uhr),
            "null_anteil": null / max(1, len(self.gelesen)),
            "pcr_luecke_ms": pcr_luecke * 1000,
            "pcr_genauigkeit_ns": genauigkeit * 1e9,
            "tabellen_luecke_ms": {k: (v * 1000 if v is not None else None) for k, v in luecken.items()},
            "video_vorsprung_ms": vorsprung * 1000 if vorsprung is not None else None,
            "ton_puffer_spitze": ton_spitze,
            "pts_luecke_ms": {pid: (v * 1000 if v is not None else None) for pid, v in pts_luecke.items()},
            "dienst": sdts[-1][1] if sdts else None,
            "sdt_inhalte": [(i[1], v) for i, v in inhalte],
            "diskontinuitaeten": len(uhr) - 1,
        }

    def pes(self, pid):
        """(offset of its first packet, offset of its last packet, PTS, DTS, payload bytes) of every PES on pid."""
        aus, jetzt = [], None
        for p in self.gelesen:
            if p.pid != pid or not p.inhalt:
                continue
            if p.anfang:
                if jetzt:
                    aus.append(tuple(jetzt))
                d = p.inhalt
                pts = dts = None
                if len(d) >= 14 and d[:3] == b"\0\0\1":
                    flags = d[7] >> 6
                    if flags & 2:
                        pts = zeitstempel(d[9:14])
                    if flags == 3 and len(d) >= 19:
                        dts = zeitstempel(d[14:19])
                    kopf = 9 + d[8]
                    jetzt = [p.ort, p.ort, pts, dts, bytearray(d[kopf:])]
                else:
                    jetzt = None
            elif jetzt:
                jetzt[1] = p.ort
                jetzt[4] += p.inhalt
        if jetzt:
            aus.append(tuple(jetzt))
        return aus

    @staticmethod
    def tonpuffer(pid, pes, t):
        """The MPEG-1 audio buffer's highest fill in bytes: a PES's payload
        enters as its packets arrive, each frame leaves at its PTS."""
        ereignisse = []
        for o, ende, pts, _, nutz in pes:
            if pts is None or len(nutz) < 4 or nutz[0] != 0xFF:
                continue
            ereignisse.append((t(ende + PAKET), len(nutz)))
            # Layer II at 48 kHz: 1152 samples, 24 ms a frame.
            kbits = [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0][nutz[2] >> 4]
            groesse = 144 * kbits * 1000 // 48000 if kbits else len(nutz)
            for i in range(max(1, len(nutz) // max(1, groesse))):
                ereignisse.append((pts / 90000 + i * 0.024, -groesse))
        fuellung = spitze = 0
        for _, n in sorted(ereignisse, key=lambda e: (e[0], e[1] < 0)):
            fuellung += n
            spitze = max(spitze, fuellung)
        return spitze


def ffprobe(pfad):
    a = subprocess.run(["ffprobe", "-v", "error", "-show_programs", "-show_streams", "-of", "json", pfad],
                       capture_output=True, text=True)
    j = json.loads(a.stdout or "{}")
    programme = {}
    for prog in j.get("programs", []):
        programme = dict(prog.get("tags", {}), pmt_pid=prog.get("pmt_pid"))
        break
    ströme = j.get("streams", [])
    video = next((s for s in ströme if s.get("codec_type") == "video"), {})
    audio = next((s for s in ströme if s.get("codec_type") == "audio"), {})
    return {"programme": programme, "video": video, "audio": audio}


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        bericht = Strom(f.read()).pruefen(int(sys.argv[2]) if len(sys.argv) > 2 else None)
    for k, v in bericht.items():
        print(f"{k}: {v}")
