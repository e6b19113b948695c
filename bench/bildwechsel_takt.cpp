// The automatic picture change on air: the main window on a real (virtual)
// screen, "Schrift schnell", the change at its 1 s test interval over the
// pictures of the station folder. Reports the whole process's processor time,
// the intervals between ticker ticks while pictures change, the time from the
// change's tick to the picture shown, and the resident memory after 10
// changes, after the last one and at its peak.
//
//   bench_bildwechsel_takt STATIONSORDNER [SEKUNDEN]
// The folder holds flimmrix.cfg, melde.txt and the pictures; run under X.

#include "bildio/bildweg.h"
#include "fenster/form1.h"
#include "start/station.h"
#include "messen.h"
#include "statistik.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_bildwechsel_takt STATIONSORDNER [SEKUNDEN]\n");
        return 2;
    }
    const double sekunden = argc > 2 ? std::atof(argv[2]) : 300;
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    std::vector<qint64> ticks;
    int wechsel = 0;
    long nach10 = 0, zuletzt = 0;
    int zuletztNach = 0;
    double cpuStart = 0;
    QElapsedTimer uhr;
    std::vector<double> bisGezeigt;
    qint64 wechselTick = -1;
    station::Einbau einbau;
    einbau.ordner = ordner;
    einbau.gestartet = [&](Form1 &form) {
        QObject::connect(form.findChild<Bildweg *>(), &Bildweg::erledigt, &form,
                         [&](const QString &, const QString &fehler, Bildweg::Anlass) {
                             if (!fehler.isEmpty())
                                 return;
                             ++wechsel;
                             if (wechselTick >= 0)
                                 bisGezeigt.push_back((uhr.nsecsElapsed() - wechselTick) / 1e6);
                             wechselTick = -1;
                             // Read once the picture is on screen.
                             QTimer::singleShot(50, &form, [&, n = wechsel] {
                                 (n == 10 ? nach10 : zuletzt) = messen::residentKiB();
                                 zuletztNach = n;
                             });
                         });
        // Counting starts once the window has settled.
        QTimer::singleShot(2000, &form, [&] {
            form.findChild<QAction *>(QStringLiteral("s_schnell"))->trigger();
            form.findChild<QAction *>(QStringLiteral("auto_go"))->trigger();
            form.findChild<QPushButton *>(QStringLiteral("auto_start"))->click();
            QObject::connect(form.findChild<QTimer *>(QStringLiteral("Timer1")), &QTimer::timeout, &form,
                             [&] { ticks.push_back(uhr.nsecsElapsed()); });
            // Before the change's own handler: its tick starts the way to the air.
            QTimer *timer2 = form.findChild<QTimer *>(QStringLiteral("Timer2"));
            QObject::connect(timer2, &QTimer::timeout, &form, [&] { wechselTick = uhr.nsecsElapsed(); },
                             Qt::DirectConnection);
            cpuStart = messen::prozesszeitS();
            uhr.start();
            QTimer::singleShot(int(sekunden * 1000), &app, &QCoreApplication::quit);
        });
    };
    if (const int status = station::ausfuehren(app, {}, einbau))
        return status;
    const double cpu = messen::prozesszeitS() - cpuStart;
    const double wand = uhr.nsecsElapsed() / 1e9;

    std::vector<double> abstand;
    for (size_t i = 1; i < ticks.size(); ++i)
        abstand.push_back((ticks[i] - ticks[i - 1]) / 1e6);
    const auto quantil = [&abstand](double q) { return statistik::quantil(abstand, q); };
    std::printf("%d Bildwechsel in %.0f s\n", wechsel, wand);
    std::printf("Rechenzeit des Prozesses: %.2f s, %.2f %% eines Kerns (Ziel unter 5 %%)\n", cpu, 100 * cpu / wand);
    std::printf("Laufschrift, %zu Abstände: Median %.1f, 99 %% %.1f, längster %.1f ms (Ziel höchstens 130 ms); "
                "über 130 ms: %ld\n",
                abstand.size(), quantil(0.5), quantil(0.99), quantil(1),
                long(std::count_if(abstand.begin(), abstand.end(), [](double a) { return a > 130; })));
    std::printf("Speicher: nach 10 Wechseln %.1f MiB, nach %d Wechseln %.1f MiB, Zuwachs %.1f MiB "
                "(Ziel höchstens 5 MiB nach 300); Spitze %.1f MiB\n",
                nach10 / 1024.0, zuletztNach, zuletzt / 1024.0, (zuletzt - nach10) / 1024.0, messen::spitzeKiB() / 1024.0);
    if (!bisGezeigt.empty())
        std::printf("vom Takt des Wechsels bis gezeigt, %zu Wechsel: Median %.0f, längstens %.0f ms\n",
                    bisGezeigt.size(), statistik::quantil(bisGezeigt, 0.5), statistik::quantil(bisGezeigt, 1));
    return 0;
}
