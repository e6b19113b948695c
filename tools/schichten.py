#!/usr/bin/python3
"""Checks that the layers hold: includes run downwards, libraries link downwards.

    schichten.py SCHICHTEN.json QT_HEADER_ORDNER

SCHICHTEN.json is written by CMake (the folders and libraries from the bottom
up, each library's links and sources). Three rules:
  1. A file in a folder includes project headers only from its own folder and
     from folders before it.
  2. A library links only project libraries before it.
  3. What a library's file includes, directly or through project headers,
     comes from the library itself or from what it links: project headers of
     the libraries below, Qt modules it links (QtWidgets only where Qt6::Widgets
     is linked), FFmpeg only where it is linked.
Every breach is printed with the include chain that makes it; status 1 then.
"""
import json
import os
import re
import sys

EINBINDEN = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def lesen(pfad):
    with open(pfad, encoding="utf-8") as f:
        return f.read()


def main():
    schichten = json.loads(lesen(sys.argv[1]))
    qt_ordner = sys.argv[2]
    wurzel = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ordner = schichten["ordner"]
    bibliotheken = schichten["bibliotheken"]
    reihe = [b["name"] for b in bibliotheken]
    fehler = []

    # Which libraries a source file (and its header) is compiled into; one
    # of them must be reachable where it is included.
    heimat = {}
    for b in bibliotheken:
        for q in b["quellen"]:
            for datei in (q, q[:-4] + ".h"):
                heimat[datei] = heimat.get(datei, ()) + (b["name"],)

    # 2. Links only downwards; what each library may reach.
    erreichbar = {}
    for i, b in enumerate(bibliotheken):
        darf = {b["name"]}
        for gebunden in b["bindet"]:
            if gebunden in reihe:
                if reihe.index(gebunden) >= i:
                    fehler.append(f"{b['name']} bindet {gebunden}, das nicht unter ihr liegt")
                    continue
                darf |= erreichbar.get(gebunden, set())
            else:
                darf.add(gebunden)
        erreichbar[b["name"]] = darf

    qt_module = sorted(m for m in os.listdir(qt_ordner) if m.startswith("Qt"))

    def qt_modul(kopf):
        """'Qt6::Widgets' for <QLabel> or <QtWidgets/QLabel>; None for anything not Qt."""
        if "/" in kopf:
            modul = kopf.split("/", 1)[0]
            return "Qt6::" + modul[2:] if modul in qt_module else None
        if not kopf.startswith("Q"):
            return None
        for modul in qt_module:
            if os.path.exists(os.path.join(qt_ordner, modul, kopf)):
                return "Qt6::" + modul[2:]
        return None

    # What a file needs, through its includes: {needed thing: include chain}.
    # A need is a tuple of alternatives: one of them must be reachable.
    bedarf_von = {}

    def bedarf(datei):
        if datei in bedarf_von:
            return bedarf_von[datei]
        bedarf_von[datei] = {}
        text = lesen(os.path.join(wurzel, datei))
        eigener_ordner = datei.split("/", 1)[0]
        noetig = {}
        if datei in heimat:
            noetig[heimat[datei]] = [datei]
        for art, kopf in EINBINDEN.findall(text):
            if art == '"':
                ziel = kopf if os.path.exists(os.path.join(wurzel, kopf)) else os.path.join(os.path.dirname(datei), kopf)
                ziel = os.path.normpath(ziel)
                if not os.path.exists(os.path.join(wurzel, ziel)):
                    continue  # generated (the version header, moc files)
                zielordner = ziel.split("/", 1)[0]
                # 1. Folders: only downwards.
                if eigener_ordner in ordner and zielordner in ordner and ordner.index(zielordner) > ordner.index(eigener_ordner):
                    fehler.append(f"{datei} bindet {ziel} ein: {zielordner}/ liegt über {eigener_ordner}/")
                for ding, kette in bedarf(ziel).items():
                    noetig.setdefault(ding, [datei] + kette)
            else:
                modul = qt_modul(kopf)
                if modul:
                    noetig.setdefault((modul,), [datei, f"<{kopf}>"])
                elif kopf.startswith(("libavcodec/", "libavformat/", "libavutil/")):
                    noetig.setdefault(("PkgConfig::LIBAV",), [datei, f"<{kopf}>"])
                elif kopf.startswith(("libavdevice/", "libswscale/", "libswresample/")):
                    noetig.setdefault(("PkgConfig::LIBAVEIN",), [datei, f"<{kopf}>"])
        bedarf_von[datei] = noetig
        return noetig

    # 3. Each library's files need only what the library reaches.
    for b in bibliotheken:
        for q in b["quellen"]:
            darf = mit_qt(erreichbar[b["name"]])
            for ding, kette in bedarf(q).items():
                if not darf & set(ding):
                    fehler.append(f"{b['name']}: {' -> '.join(kette)} braucht {' oder '.join(ding)}, "
                                  f"das {b['name']} nicht bindet")

    for f in sorted(set(fehler)):
        print("FEHLER: " + f, file=sys.stderr)
    if not fehler:
        print(f"Schichten eingehalten: {len(ordner)} Ordner, {len(reihe)} Bibliotheken, {len(bedarf_von)} Dateien")
    return 1 if fehler else 0


def mit_qt(darf):
    """With the Qt modules that the linked Qt modules bring along
    (Qt6::Widgets brings Qt6::Gui and Qt6::Core)."""
    mit = {"Qt6::Gui": {"Qt6::Core"}, "Qt6::Network": {"Qt6::Core"}, "Qt6::Widgets": {"Qt6::Gui", "Qt6::Core"},
           "Qt6::PrintSupport": {"Qt6::Widgets", "Qt6::Gui", "Qt6::Core"},
           "Qt6::HttpServer": {"Qt6::Network", "Qt6::Core", "Qt6::WebSockets"},
           "Qt6::WebSockets": {"Qt6::Network", "Qt6::Core"}}
    alle = set(darf)
    for d in darf:
        alle |= mit.get(d, set())
    return alle


if __name__ == "__main__":
    sys.exit(main())
