// bild_zeigen of a 1920 x 1080 24-bit bitmap into a 1900 x 950 picture box,
// against Qt alone: QImageReader decoding plus one smooth scale of the same
// file, in processor time. Then one step of the automatic picture change
// (list the folder, load and draw on the loader's thread, show) against the
// same in wall-clock time, since the change's work is done on another thread.
// Medians over many rounds, each pair measured alternately in one run.
//
//   bench_bild_zeigen BILD.bmp [RUNDEN]

#include "bildio/bild.h"
#include "bildio/bildweg.h"
#include "dateien/dateiliste.h"
#include "oberflaeche/bildbox.h"
#include "bildwahl/bild_regeln.h"
#include "statistik.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

double rechenzeitMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_bild_zeigen BILD.bmp [RUNDEN]\n");
        return 2;
    }
    const QString datei = QString::fromLocal8Bit(argv[1]);
    const int runden = argc > 2 ? std::atoi(argv[2]) : 30;
    const QSize ziel(1900, 950);

    // The picture box as the main window has it: the box's inside is the target.
    BildBox box;
    box.resize(ziel + QSize(2, 2));
    box.show();
    for (int i = 0; i < 20 && !box.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    std::vector<double> programm, qtAllein, nurLaden;
    const auto qtMessen = [&] {
        const double start = rechenzeitMs();
        QImageReader leser(datei);
        const QImage roh = leser.read();
        const QImage skaliert = roh.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qtAllein.push_back(rechenzeitMs() - start);
        return skaliert.size() == ziel;
    };
    const auto programmMessen = [&] {
        const double start = rechenzeitMs();
        const Ladeergebnis e = bilddatei_laden(datei);
        nurLaden.push_back(rechenzeitMs() - start);
        box.setzeBild(e.bild);
        box.repaint();
        programm.push_back(rechenzeitMs() - start);
        return e.ok();
    };
    // Three rounds to warm up, then each round in the other order than the
    // one before, so that neither side always inherits the other's memory.
    for (int i = 0; i < runden + 3; ++i) {
        const bool ok = i % 2 ? (qtMessen() && programmMessen()) : (programmMessen() && qtMessen());
        if (!ok) {
            std::fprintf(stderr, "Bild nicht gezeigt\n");
            return 1;
        }
        if (i < 3) {
            programm.clear();
            qtAllein.clear();
            nurLaden.clear();
        }
    }
    const double p = statistik::median(programm);
    const double q = statistik::median(qtAllein);
    std::printf("bild_zeigen (laden, strecken, zeichnen): Median %.1f ms\n", p);
    std::printf("  davon laden:                            Median %.1f ms\n", statistik::median(nurLaden));
    std::printf("QImageReader + ein glattes Skalieren:     Median %.1f ms\n", q);
    std::printf("Verhältnis: %.2f (Ziel: höchstens 1.2), %d Runden\n", p / q, runden);

    // One change of the automatic picture change: the folder holding the file.
    const QString ordner = QFileInfo(datei).absolutePath();
    Bildweg weg;
    std::vector<double> wechsel, qtWand;
    const auto wechselMessen = [&] {
        QElapsedTimer uhr;
        uhr.start();
        const auto liste = dateiliste::dateien(ordner, bildwechsel::muster);
        const auto schritt = bildwechsel::schritt(liste, qint16(liste.indexOf(QFileInfo(datei).fileName())));
        QEventLoop warten;
        Bild bild;
        const auto verbindung = QObject::connect(&weg, &Bildweg::gewechselt, &warten, [&](const Bild &b) {
            bild = b;
            warten.quit();
        });
        weg.setzeGroessen({box.zielgroesse()});
        weg.anfordern(QDir(ordner).filePath(schritt.name), Bildweg::Anlass::Gewechselt);
        warten.exec();
        QObject::disconnect(verbindung);
        box.setzeBild(bild);
        box.repaint();
        wechsel.push_back(uhr.nsecsElapsed() / 1e6);
        return !bild.leer();
    };
    const auto qtWandMessen = [&] {
        QElapsedTimer uhr;
        uhr.start();
        QImageReader leser(datei);
        const QImage skaliert = leser.read().scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qtWand.push_back(uhr.nsecsElapsed() / 1e6);
        return skaliert.size() == ziel;
    };
    for (int i = 0; i < runden + 3; ++i) {
        const bool ok = i % 2 ? (qtWandMessen() && wechselMessen()) : (wechselMessen() && qtWandMessen());
        if (!ok) {
            std::fprintf(stderr, "Bildwechsel nicht gezeigt\n");
            return 1;
        }
        if (i < 3) {
            wechsel.clear();
            qtWand.clear();
        }
    }
    const double w = statistik::median(wechsel);
    const double qw = statistik::median(qtWand);
    std::printf("ein Bildwechsel (Liste, laden, strecken, zeigen): Median %.1f ms\n", w);
    std::printf("QImageReader + ein glattes Skalieren (Uhrzeit):   Median %.1f ms\n", qw);
    std::printf("Verhältnis: %.2f (Ziel: höchstens 1.2), %d Runden\n", w / qw, runden);
    return 0;
}
