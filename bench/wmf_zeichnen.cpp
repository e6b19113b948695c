// The player alone: every metafile of a folder read once and drawn at
// 1900 x 950, several times; the median drawing time per file, in-process.
//
//   bench_wmf_zeichnen ORDNER [RUNDEN]

#include "bildio/bild.h"
#include "statistik.h"
#include "wmf/metafile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    // Metafile text is drawn with Qt's fonts, which need a QGuiApplication to exist first.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_wmf_zeichnen ORDNER [RUNDEN]\n");
        return 2;
    }
    const int runden = argc > 2 ? std::atoi(argv[2]) : 7;
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    std::vector<double> alle;
    for (const QString &name : ordner.entryList({QStringLiteral("*.wmf")}, QDir::Files, QDir::Name)) {
        QFile f(ordner.filePath(name));
        // A file that cannot be opened, or that laden rejects below, is left out of the list and
        // of the final median.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray daten = f.readAll();
        QString fehler;
        const auto m = Metafile::laden(daten, &fehler);
        if (!m)
            continue;
        const Bild bild = Bild::ausMetafile(daten, m);
        bild.zeichnen(QSize(1900, 950)); // fonts and caches warm
        std::vector<double> zeiten;
        for (int i = 0; i < runden; ++i) {
            QElapsedTimer uhr;
            uhr.start();
            // zeichnen plays the metafile anew each round; gezeichnet would hand back its kept
            // copy from the second round on, and the clock would time a lookup.
            const QImage b = bild.zeichnen(QSize(1900, 950));
            // Nanoseconds to milliseconds: 12500000 becomes 12.5.
            zeiten.push_back(uhr.nsecsElapsed() / 1e6);
            if (b.isNull())
                return 1;
        }
        // The closing figure is a median of these medians, so a file counts once however many
        // rounds it ran.
        alle.push_back(statistik::median(zeiten));
        std::printf("%-34s %8.2f ms\n", qPrintable(name), alle.back());
    }
    if (!alle.empty())
        std::printf("Median über %zu Dateien: %.2f ms\n", alle.size(), statistik::median(alle));
    return 0;
}
