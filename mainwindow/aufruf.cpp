#include "aufruf.h"

Aufruf aufrufLesen(const QStringList &argumente)
{
    Aufruf a;
    const auto fehler = [&a](const QString &text) {
        a.fehler = text;
        return a;
    };
    bool formatGegeben = false;
    bool seitenGegeben = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &name = argumente[i];
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            a.hilfe = true;
            continue;
        }
        if (name == QLatin1String("--version")) {
            a.version = true;
            continue;
        }
        if (name == QLatin1String("--fernsteuerung-passwort")) {
            a.fernPasswort = true;
            continue;
        }
        const bool mitWert = name == QLatin1String("--y4m") || name == QLatin1String("--format")
                             || name == QLatin1String("--bildwechsel") || name == QLatin1String("--seitenverhaeltnis")
                             || name == QLatin1String("--sendeschirm") || name == QLatin1String("--station")
                             || name == QLatin1String("--fernsteuerung");
        if (!mitWert)
            return fehler(QStringLiteral("Unbekannte Angabe „%1“. „flimmrix --help“ nennt alle Angaben.").arg(name));
        if (i + 1 >= argumente.size() || argumente[i + 1].isEmpty())
            return fehler(QStringLiteral("Nach „%1“ fehlt der Wert.").arg(name));
        const QString wert = argumente[++i];
        if (name == QLatin1String("--y4m")) {
            a.y4m = wert;
        } else if (name == QLatin1String("--station")) {
            a.station = wert;
        } else if (name == QLatin1String("--fernsteuerung")) {
            QString grund;
            a.fernsteuerung = zugang::lesen(wert, &grund);
            if (!a.fernsteuerung)
                return fehler(grund);
        } else if (name == QLatin1String("--format")) {
            QString grund;
            const auto f = y4m::formatLesen(wert, &grund);
            if (!f)
                return fehler(grund);
            a.format.breite = f->breite;
            a.format.hoehe = f->hoehe;
            a.format.bilder = f->bilder;
            formatGegeben = true;
        } else if (name == QLatin1String("--seitenverhaeltnis")) {
            QString grund;
            const auto s = y4m::seitenLesen(wert, &grund);
            if (!s)
                return fehler(grund);
            a.format.seiten = *s;
            seitenGegeben = true;
        } else if (name == QLatin1String("--sendeschirm")) {
            bool ok = false;
            const int nummer = wert.toInt(&ok);
            if (!ok || nummer < 1 || nummer > 16)
                return fehler(QStringLiteral("„--sendeschirm %1“ geht nicht: die Nummer eines Bildschirms, ab 1.").arg(wert));
            a.sendeschirm = nummer;
        } else {
            bool ok = false;
            const int sekunden = wert.toInt(&ok);
            if (!ok || (sekunden != 1 && sekunden != 10 && sekunden != 30 && sekunden != 60))
                return fehler(QStringLiteral("„--bildwechsel %1“ geht nicht: 1, 10, 30 oder 60 Sekunden.").arg(wert));
            a.bildwechsel = sekunden;
        }
    }
    if (formatGegeben && !a.y4m)
        return fehler(QStringLiteral("„--format“ gilt nur zusammen mit „--y4m ZIEL“."));
    if (seitenGegeben && !a.y4m)
        return fehler(QStringLiteral("„--seitenverhaeltnis“ gilt nur zusammen mit „--y4m ZIEL“."));
    if (seitenGegeben && !a.format.rundfunkSd())
        return fehler(QStringLiteral("„--seitenverhaeltnis“ gilt nur für 720x576 und 720x480; "
                                     "jedes andere Format hat quadratische Bildpunkte."));
    return a;
}

QString aufrufHilfe()
{
    return QStringLiteral(
        "Aufruf: flimmrix [ANGABEN]\n"
        "Zeigt das Testbild einer ATV-Station: Bild, Rufzeichen und Laufschrift.\n"
        "\n"
        "  --station ORDNER              der Stationsordner mit Einstellungen, Bildern und Texten\n"
        "                                (sonst der Ordner des Programms, wenn er beschreibbar ist,\n"
        "                                sonst $XDG_DATA_HOME/flimmrix, meist ~/.local/share/flimmrix)\n"
        "  --sendeschirm N               das Sendebild allein im Vollbild auf Bildschirm N (ab 1)\n"
        "  --bildwechsel 1|10|30|60      den automatischen Bildwechsel gleich beim Start einschalten\n"
        "  --y4m ZIEL                    das Sendebild als YUV4MPEG2-Video in eine Datei, eine\n"
        "                                benannte Pipe oder mit - auf die Standardausgabe\n"
        "  --format BREITExHÖHE@BILDER   Größe und Bildrate des Videos (Vorgabe 720x576@25)\n"
        "  --seitenverhaeltnis 4:3|16:9  die Form eines 720x576- oder 720x480-Videos\n"
        "  --fernsteuerung [ADRESSE:]PORT  die Fernsteuerung im Browser: http://ADRESSE:PORT/\n"
        "                                (ohne Adresse nur von diesem Rechner, 127.0.0.1)\n"
        "  --fernsteuerung-passwort      setzt ihr Passwort (von der Standardeingabe) und endet\n"
        "  --help, -h                    diese Hilfe\n"
        "  --version                     die Version\n"
        "\n"
        "Ohne Bildschirm (QT_QPA_PLATFORM=offscreen) läuft das Programm als Videoquelle;\n"
        "endet das Video, endet es mit Status 3. Falsche Angaben: Status 2.\n"
        "Mehr dazu: man flimmrix\n");
}
