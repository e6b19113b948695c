// The station with its remote control on, as the hostile clients of
// bench/fernangriff.sh find it: the main window on a (virtual) screen,
// "Schrift schnell", the remote at 127.0.0.1:PORT. Reports the intervals
// between ticker ticks, the whole process's peak resident memory and its
// memory once settled, before the clients come. Further options go to the
// program as they are (a video stream, say).
//
//   bench_fern_takt STATIONSORDNER SEKUNDEN PORT [ANGABEN ...]

#include "fenster/form1.h"
#include "start/station.h"
#include "messen.h"
#include "statistik.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "Aufruf: bench_fern_takt STATIONSORDNER SEKUNDEN PORT [ANGABEN ...]\n");
        return 2;
    }
    const double sekunden = std::atof(argv[2]);
    std::vector<qint64> ticks;
    long vorher = 0;
    QElapsedTimer uhr;
    station::Einbau einbau;
    einbau.ordner = QString::fromLocal8Bit(argv[1]);
    einbau.gestartet = [&](Form1 &form) {
        QTimer::singleShot(2000, &form, [&] {
            form.findChild<QAction *>(QStringLiteral("s_schnell"))->trigger();
            QObject::connect(form.findChild<QTimer *>(QStringLiteral("Timer1")), &QTimer::timeout, &form,
                             [&] { ticks.push_back(uhr.nsecsElapsed()); });
            vorher = messen::residentKiB();
            std::printf("bereit\n");
            std::fflush(stdout);
            uhr.start();
            QTimer::singleShot(int(sekunden * 1000), &app, &QCoreApplication::quit);
        });
    };
    const QString ort = QStringLiteral("127.0.0.1:") + QString::fromLocal8Bit(argv[3]);
    QStringList angaben{QStringLiteral("--fernsteuerung"), ort};
    for (int i = 4; i < argc; ++i)
        angaben << QString::fromLocal8Bit(argv[i]);
    if (const int status = station::ausfuehren(app, angaben, einbau))
        return status;
    std::vector<double> abstand;
    for (size_t i = 1; i < ticks.size(); ++i)
        abstand.push_back((ticks[i] - ticks[i - 1]) / 1e6);
    std::printf("Laufschrift, %zu Abstände: Median %.1f, längster %.1f ms (Ziel höchstens 130 ms)\n", abstand.size(),
                statistik::quantil(abstand, 0.5), statistik::quantil(abstand, 1));
    std::printf("Speicher: vorher %.1f MiB, Spitze %.1f MiB, Zuwachs %.1f MiB (Ziel höchstens 100 MiB)\n",
                vorher / 1024.0, messen::spitzeKiB() / 1024.0, (messen::spitzeKiB() - vorher) / 1024.0);
    return 0;
}
