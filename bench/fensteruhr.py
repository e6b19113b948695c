#!/usr/bin/python3
"""Starts a program and measures, from the X server's side, the time until
its first window is mapped; then reads its peak memory and ends it.

    fensteruhr.py [--ruhe SEKUNDEN] PROGRAMM [ARG...]

Prints one line: "ms=<start to window> hwm_kb=<peak RSS> rss_kb=<RSS>
fehlseiten=<page faults up to the window>".
Runs on the display in $DISPLAY; a window manager must be running.
"""
import os
import subprocess
import sys
import time

from Xlib import X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xfenster import Wurzelwache  # noqa: E402

ruhe = 1.0
args = sys.argv[1:]
if args[:1] == ["--ruhe"]:
    ruhe = float(args[1])
    args = args[2:]

wache = Wurzelwache()
d = wache.d
pid_von = wache.pid_von


def seitenfehler(pid):
    """The page faults of a process so far, all threads (minflt in /proc)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            # The name in parentheses may hold spaces: count from after it.
            return int(f.read().rsplit(")", 1)[1].split()[7])
    except (OSError, IndexError, ValueError):
        return 0


fehlseiten = 0
start = time.monotonic()
proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
ms = None
frist = start + 30
while ms is None and time.monotonic() < frist:
    if d.pending_events() == 0:
        if proc.poll() is not None:
            break
        time.sleep(0.0005)
        continue
    e = d.next_event()
    if e.type == X.MapNotify and pid_von(e.window) == proc.pid:
        ms = (time.monotonic() - start) * 1000.0
        fehlseiten = seitenfehler(proc.pid)

time.sleep(ruhe)
werte = {}
try:
    with open(f"/proc/{proc.pid}/status") as f:
        for zeile in f:
            teile = zeile.split()
            if teile and teile[0] in ("VmHWM:", "VmRSS:"):
                werte[teile[0][:-1]] = int(teile[1])
except OSError:
    pass
proc.terminate()
try:
    proc.wait(5)
except subprocess.TimeoutExpired:
    proc.kill()
if ms is None:
    print("kein Fenster", file=sys.stderr)
    sys.exit(1)
print(f"ms={ms:.1f} hwm_kb={werte.get('VmHWM', 0)} rss_kb={werte.get('VmRSS', 0)} fehlseiten={fehlseiten}")
