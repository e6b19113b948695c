"""A small reader of MPEG transport streams for the tests: packets, PCRs,
table repetition and the SDT's names, as a receiver sees them; and what
ffprobe says of a stream."""
import json
import subprocess


class Strom:
    def __init__(self, daten):
        self.daten = daten
        self.synchron = len(daten) % 188 == 0 and all(daten[i] == 0x47 for i in range(0, len(daten), 188))
        self.pakete = []  # (offset, pid, payload start, packet)
        for i in range(0, len(daten) - 187, 188):
            p = daten[i:i + 188]
            self.pakete.append((i, ((p[1] & 0x1F) << 8) | p[2], bool(p[1] & 0x40), p))
        self.pids = {pid for _, pid, _, _ in self.pakete}

    def pcrs(self, pid):
        """(offset, seconds) of every PCR on pid."""
        aus = []
        for o, p_pid, _, p in self.pakete:
            if p_pid == pid and p[3] & 0x20 and p[4] >= 7 and p[5] & 0x10:
                basis = (p[6] << 25) | (p[7] << 17) | (p[8] << 9) | (p[9] << 1) | (p[10] >> 7)
                erweiterung = ((p[10] & 1) << 8) | p[11]
                aus.append((o, (basis * 300 + erweiterung) / 27e6))
        return aus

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
        """(offset, provider, service, version) of every SDT that begins in a packet."""
        aus = []
        for o, pid, anfang, p in self.pakete:
            if pid != 0x11 or not anfang:
                continue
            i = 4 + (1 + p[4] if (p[3] >> 4) & 2 else 0)
            i += 1 + p[i]
            if p[i] != 0x42:
                continue
            version = (p[i + 5] >> 1) & 31
            d = i + 11 + 5
            if p[d] != 0x48:
                continue
            lp = p[d + 3]
            anbieter = bytes(p[d + 4:d + 4 + lp])
            ln = p[d + 4 + lp]
            dienst = bytes(p[d + 5 + lp:d + 5 + lp + ln])
            aus.append((o, anbieter, dienst, version))
        return aus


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
