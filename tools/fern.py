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
import asyncio
import hashlib
import hmac
import json
import os
import sys

NAME = os.path.basename(sys.argv[0])

HILFE = f"""Aufruf: {NAME} [--adresse ws://RECHNER:PORT/fern] BEFEHL [BEFEHL ...]

Steuert eine flimmrix-Station über ihre Fernsteuerung. Jeder BEFEHL ist eine
JSON-Nachricht, etwa
  '{{"befehl":"rufzeichen","an":true}}'  '{{"befehl":"bild","name":"karte.bmp"}}'
  '{{"befehl":"zustand"}}'
Jede Antwort steht als eine Zeile JSON auf der Standardausgabe.

  --adresse URL   die Fernsteuerung der Station (Vorgabe ws://127.0.0.1:8088/fern)
  -h, --help      diese Hilfe

Das Passwort kommt aus der Umgebungsvariablen FLIMMRIX_PASSWORT, nie von der
Befehlszeile, die jeder Benutzer des Rechners lesen kann.
Rückgabewert 0: alles angenommen; 1: Anmeldung oder ein Befehl abgelehnt;
2: falscher Aufruf oder keine Verbindung.
"""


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
    import websockets

    async with websockets.connect(adresse, max_size=4 * 1024 * 1024) as ws:
        hallo = await text(ws)
        if hallo["anmeldung"]:
            passwort = os.environ.get("FLIMMRIX_PASSWORT")
            if passwort is None:
                print(f"{NAME}: Die Station verlangt ein Passwort (FLIMMRIX_PASSWORT).", file=sys.stderr)
                return 1
            await ws.send(json.dumps({"befehl": "anmelden", "antwort": antwort(hallo, passwort)}))
            while (a := await text(ws))["typ"] != "anmeldung":
                pass
            if not a["ok"]:
                print(f"{NAME}: " + a["text"], file=sys.stderr)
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


def aufruf(argumente):
    """(adresse, befehle), or the reason the call is wrong."""
    adresse, befehle = "ws://127.0.0.1:8088/fern", []
    i = 0
    while i < len(argumente):
        a = argumente[i]
        if a == "--adresse":
            if i + 1 == len(argumente):
                return "nach --adresse fehlt die Adresse"
            adresse, i = argumente[i + 1], i + 2
            continue
        if a.startswith("--adresse="):
            adresse = a.split("=", 1)[1]
        elif a.startswith("-"):
            return f"unbekannte Angabe „{a}“"
        else:
            befehle.append(a)
        i += 1
    if not befehle:
        return "kein BEFEHL"
    return adresse, befehle


def main():
    if any(a in ("-h", "--help") for a in sys.argv[1:]):
        print(HILFE, end="")
        return 0
    gelesen = aufruf(sys.argv[1:])
    if isinstance(gelesen, str):
        print(f"{NAME}: {gelesen} ({NAME} --help sagt mehr)", file=sys.stderr)
        return 2
    try:
        import websockets  # noqa: F401
    except ImportError:
        print(f"{NAME}: braucht python3-websockets (apt install python3-websockets)", file=sys.stderr)
        return 2
    try:
        return asyncio.run(sitzung(*gelesen))
    except OSError as fehler:
        print(f"{NAME}: keine Verbindung zu {gelesen[0]}: {fehler.strerror or fehler}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
