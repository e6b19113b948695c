#!/usr/bin/python3
"""Works a station's remote control from a script or a cron job.

    fern.py [--adresse ws://127.0.0.1:8088/fern] BEFEHL [BEFEHL ...]

Each BEFEHL is one JSON message, for example
    '{"befehl":"rufzeichen","an":true}'  '{"befehl":"bild","name":"karte.bmp"}'
and every answer is printed as one line of JSON. The password comes from the
environment variable FLIMMRIX_PASSWORT, never from the command line, which
every user of the computer can read. Exit status 1 when the login or a
command was refused. Needs python3-websockets.
"""
import argparse
import asyncio
import hashlib
import hmac
import json
import os
import sys

import websockets


def antwort(hallo, passwort):
    """The login's answer: HMAC-SHA256 of the challenge under the password's PBKDF2 key."""
    schluessel = hashlib.pbkdf2_hmac("sha256", passwort.encode(), bytes.fromhex(hallo["salz"]), hallo["runden"])
    return hmac.new(schluessel, bytes.fromhex(hallo["herausforderung"]), hashlib.sha256).hexdigest()


async def text(ws):
    """The next text message; the preview pictures (binary) are skipped."""
    while True:
        nachricht = await ws.recv()
        if isinstance(nachricht, str):
            return json.loads(nachricht)


async def sitzung(adresse, befehle):
    async with websockets.connect(adresse, max_size=4 * 1024 * 1024) as ws:
        hallo = await text(ws)
        if hallo["anmeldung"]:
            passwort = os.environ.get("FLIMMRIX_PASSWORT")
            if passwort is None:
                print("fern.py: Die Station verlangt ein Passwort (FLIMMRIX_PASSWORT).", file=sys.stderr)
                return 1
            await ws.send(json.dumps({"befehl": "anmelden", "antwort": antwort(hallo, passwort)}))
            while (a := await text(ws))["typ"] != "anmeldung":
                pass
            if not a["ok"]:
                print("fern.py: " + a["text"], file=sys.stderr)
                return 1
        status = 0
        for befehl in befehle:
            await ws.send(befehl)
            # Its answer: "ok" or "fehler", or for "zustand" the state. State
            # messages that only report a change on the way are skipped.
            erwartet = ("zustand", "fehler") if '"zustand"' in befehl else ("ok", "fehler")
            while (a := await text(ws))["typ"] not in erwartet:
                pass
            print(json.dumps(a, ensure_ascii=False))
            status = status or (a["typ"] == "fehler")
        return status


def main():
    teile = argparse.ArgumentParser(description="Fernsteuerung einer flimmrix-Station")
    teile.add_argument("--adresse", default="ws://127.0.0.1:8088/fern")
    teile.add_argument("befehle", nargs="+", metavar="BEFEHL")
    a = teile.parse_args()
    sys.exit(asyncio.run(sitzung(a.adresse, a.befehle)))


if __name__ == "__main__":
    main()
