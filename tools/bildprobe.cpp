// Loads a picture through the program's own loading code (the further
// formats on, as for an output of the given size), draws it at that size as
// the picture box would, and writes the result as PNG.
//
//   bildprobe FILE WIDTH HEIGHT OUT.png
//   bildprobe --saetze FILE.wmf      lists a metafile's records by name
//
// OUT "-" draws without writing anything: PNG compression of a full-screen
// picture costs more than most pictures take to load and draw, so a
// measurement of the program's own work leaves it out.
//
// Exits 1 with the program's message when the file cannot be loaded. Needs
// no display: unless the caller chose a Qt platform, it runs offscreen, over
// SSH and in scripts alike.

#include "bildio/bild.h"
#include "wmf/wmf_datei.h"
#include "tools/werkzeugaufruf.h"
#include "wmf/wmf_saetze.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Offset in the file, name and length in 16-bit words of every record.
int saetzeZeigen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() > wmf::maxDateigroesse) {
        std::fprintf(stderr, "bildprobe: %s lässt sich nicht lesen\n", qPrintable(pfad));
        return 1;
    }
    const QByteArray daten = datei.readAll();
    QString fehler;
    const wmf::Datei d = wmf::lesen(daten, &fehler);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "bildprobe: %s\n", qPrintable(fehler));
        return 1;
    }
    for (const wmf::Datensatz &s : d.datensaetze)
        std::printf("%8u  %-28s %u Worte\n", unsigned(s.offset - 6), qPrintable(wmf::satzName(s.funktion)),
                    unsigned(s.worte + 3));
    if (d.abgeschnitten)
        std::printf("(abgeschnitten: kein META_EOF)\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (const auto ende = werkzeugAufruf(args, "Aufruf: bildprobe DATEI BREITE HOEHE AUSGABE.png | bildprobe --saetze DATEI.wmf",
                                         {QStringLiteral("--saetze")}))
        return *ende;
    if (args.size() == 2 && args[0] == QLatin1String("--saetze"))
        return saetzeZeigen(args[1]);
    if (args.size() != 4) {
        std::fprintf(stderr, "Aufruf: bildprobe DATEI BREITE HOEHE AUSGABE.png\n");
        return 2;
    }
    bool okB = false;
    bool okH = false;
    const int breite = args[1].toInt(&okB);
    const int hoehe = args[2].toInt(&okH);
    if (!okB || !okH || breite < 1 || hoehe < 1 || breite > 16384 || hoehe > 16384) {
        std::fprintf(stderr, "bildprobe: Breite und Höhe zwischen 1 und 16384\n");
        return 2;
    }
    const Ladeergebnis e = bilddatei_laden(args[0], {true, QSize(breite, hoehe)});
    if (!e.ok()) {
        std::fprintf(stderr, "bildprobe: %s\n", qPrintable(e.fehler));
        return 1;
    }
    const QImage bild = e.bild.zeichnen(QSize(breite, hoehe));
    if (bild.isNull() || (args[3] != QLatin1String("-") && !bild.save(args[3], "PNG"))) {
        std::fprintf(stderr, "bildprobe: %s lässt sich nicht schreiben\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
