// What the schedule and the identification cost a station that runs for
// days: the largest schedule the program takes read, a week of its clock
// followed second by second, and the ident picture drawn at the stream's
// size; processor time and peak memory.
//   bench_sendeplan [WOCHEN]

#include "messen.h"
#include "sendebild/sendemaler.h"
#include "sendeplan/ablauf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimeZone>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int wochen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const long vorher = messen::spitzeKiB();
    // As many rules as fit into the largest file, each in a span of its
    // own, all but the last never holding: every second looks through all.
    QString text;
    for (int i = 0; text.toUtf8().size() < sendeplan::groessteDatei - 200; ++i)
        text += QStringLiteral("Mo 03:%1-03:%2 name=\"Regel %3\" bilder=bake*.bmp wechsel=30 text=bake.txt\n")
                    .arg(i % 59, 2, 10, QLatin1Char('0'))
                    .arg(i % 59 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i);
    text += QStringLiteral("täglich 22:00-06:00 name=Nacht text=nacht.txt\n");
    QElapsedTimer uhr;
    uhr.start();
    const sendeplan::Plan plan = sendeplan::lesen(text);
    const double lesenMs = uhr.nsecsElapsed() / 1e6;
    sendeplan::Ablauf a;
    a.setzePlan(plan);
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime ab(QDate(2027, 10, 25), QTime(0, 0), berlin);
    const double cpu0 = messen::prozesszeitS();
    const qint64 sekunden = qint64(wochen) * 7 * 24 * 3600;
    int wechsel = 0;
    for (qint64 s = 0; s < sekunden; ++s)
        wechsel += a.schritt(ab.addSecs(s));
    const double schrittUs = (messen::prozesszeitS() - cpu0) / double(sekunden) * 1e6;

    QImage bild(720, 576, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    const Sendestand::Kennung k{true, QStringLiteral("DL0ABC"), QStringLiteral("Bonn · JO30lr")};
    const double cpu1 = messen::prozesszeitS();
    constexpr int bilder = 250;
    for (int i = 0; i < bilder; ++i) {
        QPainter p(&bild);
        sendemaler::kennungMalen(p, bild.rect(), k);
    }
    const double malenMs = (messen::prozesszeitS() - cpu1) / bilder * 1e3;
    std::printf("Sendeplan: %lld Regeln aus %lld Bytes gelesen in %.1f ms; %lld s Uhr gefolgt, %d Wechsel, "
                "%.1f µs CPU je Sekunde (%.4f %% eines Kerns)\n",
                qlonglong(plan.regeln.size()), qlonglong(text.toUtf8().size()), lesenMs, qlonglong(sekunden), wechsel,
                schrittUs, schrittUs / 1e4);
    std::printf("Kennbild 720x576: %.2f ms CPU je Bild; Spitze des Speichers %ld KiB (vor dem Plan %ld KiB)\n", malenMs,
                messen::spitzeKiB(), vorher);
    return 0;
}
