// The ticker's rate on a real (virtual) screen: the main window over a
// 1920 x 1080 picture, "Schrift schnell", 600 ticks. Reports the intervals
// between ticks, how often the picture and the window's ticker line were
// painted, and how often a ticker line was drawn for the outputs (air screen
// and stream) per tick.
//
//   bench_ticker_takt STATIONSORDNER [TICKS [PROGRAMMARGUMENTE ...]]
// The folder holds flimmrix.cfg, Apollo.bmp and melde.txt; run under X.

#include "fenster/form1.h"
#include "start/station.h"
#include "oberflaeche/bildbox.h"
#include "sendebild/sendemaler.h"
#include "statistik.h"
#include "ticker/tickerzeile.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

class Malzaehler : public QObject
{
public:
    int anzahl = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++anzahl;
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_ticker_takt STATIONSORDNER [TICKS]\n");
        return 2;
    }
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 600;
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    Malzaehler bild;
    Malzaehler zeile;
    QStringList argumente;
    for (int i = 3; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    std::vector<qint64> zeiten;
    qint64 zeilenVorher = 0;
    QElapsedTimer uhr;
    station::Einbau einbau;
    einbau.ordner = ordner;
    einbau.gestartet = [&](Form1 &form) {
        // Counting starts once the window has settled.
        QTimer::singleShot(2000, &form, [&] {
            form.findChild<BildBox *>(QStringLiteral("Open"))->installEventFilter(&bild);
            form.findChild<TickerZeile *>(QStringLiteral("Text1"))->installEventFilter(&zeile);
            form.findChild<QAction *>(QStringLiteral("s_schnell"))->trigger();
            zeilenVorher = Sendemaler::zeilenGemalt();
            uhr.start();
            QObject::connect(form.findChild<QTimer *>(QStringLiteral("Timer1")), &QTimer::timeout, &form, [&] {
                zeiten.push_back(uhr.nsecsElapsed());
                if (int(zeiten.size()) > ticks)
                    app.quit();
            });
        });
    };
    if (const int status = station::ausfuehren(app, argumente, einbau))
        return status;

    std::vector<double> abstand;
    for (size_t i = 1; i < zeiten.size(); ++i)
        abstand.push_back((zeiten[i] - zeiten[i - 1]) / 1e6);
    const double mittel = std::accumulate(abstand.begin(), abstand.end(), 0.0) / abstand.size();
    double quadrate = 0;
    for (double a : abstand)
        quadrate += (a - mittel) * (a - mittel);
    const auto quantil = [&abstand](double q) { return statistik::quantil(abstand, q); };
    std::printf("%zu Abstände bei \"Schrift schnell\":\n", abstand.size());
    std::printf("  Mittel %.3f ms (Abweichung vom Soll %.2f %%), Streuung %.3f ms\n", mittel,
                (mittel - 100.0), std::sqrt(quadrate / abstand.size()));
    std::printf("  Minimum %.3f, 1 %% %.3f, Median %.3f, 99 %% %.3f, Maximum %.3f ms\n", quantil(0),
                quantil(0.01), quantil(0.5), quantil(0.99), quantil(1));
    std::printf("  über 200 ms: %ld\n", long(std::count_if(abstand.begin(), abstand.end(), [](double a) { return a > 200; })));
    std::printf("Gemalt während der Ticks: Bild %d-mal, Laufschrift %d-mal; für Sendeschirm und Video %.2f "
                "Laufschriftzeilen je Tick\n",
                bild.anzahl, zeile.anzahl, double(Sendemaler::zeilenGemalt() - zeilenVorher) / std::max<size_t>(1, zeiten.size()));
    return 0;
}
