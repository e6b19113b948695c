// What one tick of the picture change costs in looking at the program
// folder, for a folder of many pictures: reading the list every time
// against reading it only when the folder changed.
//   bench_ordner_lesen [ANZAHL] [DURCHGAENGE]

#include "dateien/dateiliste.h"
#include "dateien/ordnerblick.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

int main(int argc, char **argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int durchgaenge = argc > 2 ? std::atoi(argv[2]) : 50;
    QTemporaryDir ordner;
    for (int i = 0; i < anzahl; ++i) {
        QFile f(ordner.filePath(QStringLiteral("bild%1.bmp").arg(i, 5, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    // As a folder changed a while ago looks.
    const timespec t[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(ordner.path()).constData(), t, 0);
    const QString muster = QStringLiteral("*.bmp;*.WMF;*.ICO");

    const auto messen = [&](auto &&lesen) {
        QElapsedTimer uhr;
        qint64 laengste = 0, summe = 0;
        for (int i = 0; i < durchgaenge; ++i) {
            uhr.start();
            const int n = int(lesen().size());
            const qint64 ns = uhr.nsecsElapsed();
            if (n != anzahl)
                std::fprintf(stderr, "%d statt %d Dateien\n", n, anzahl);
            summe += ns;
            laengste = std::max(laengste, ns);
        }
        return std::make_pair(summe / durchgaenge / 1e6, laengste / 1e6);
    };
    const auto jedesMal = messen([&] { return dateiliste::dateien(ordner.path(), muster); });
    Ordnerblick blick(muster);
    const auto geaendert = messen([&] { return blick.dateien(ordner.path()); });
    std::printf("%d Bilder, %d Ticks: jedes Mal gelesen %.2f ms (längster %.2f ms), "
                "nur bei Änderung %.3f ms (längster %.2f ms, der erste liest)\n",
                anzahl, durchgaenge, jedesMal.first, jedesMal.second, geaendert.first, geaendert.second);
    return 0;
}
