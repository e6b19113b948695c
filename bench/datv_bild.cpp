// The in-program encoder fed with the frames of a recorded YUV4MPEG2 stream,
// as fast as it takes them, so that its picture can be set beside an
// external encoder's on the very same frames (bench/datv.sh). Prints the
// video rate the transport stream leaves.
//
//   bench_datv_bild EINGABE.y4m AUSGABE.ts NORM|RATE [CODEC]
// With EINGABE "-" only the rates, for 720x576@25.

#include "video/dvb.h"
#include "video/kodiermodul.h"
#include "video/sendeweg.h"

#include <QFile>

#include <cstdio>
#include <thread>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "Aufruf: bench_datv_bild EINGABE.y4m AUSGABE.ts NORM [CODEC]\n");
        return 2;
    }
    QFile eingabe(QString::fromLocal8Bit(argv[1]));
    const bool nurRaten = eingabe.fileName() == QLatin1String("-");
    if (!nurRaten && !eingabe.open(QIODevice::ReadOnly))
        return 1;
    const QList<QByteArray> kopf = nurRaten ? QList<QByteArray>() : eingabe.readLine().trimmed().split(' ');
    sendeweg::Weg w;
    w.art = sendeweg::Art::Ts;
    w.ziel = QString::fromLocal8Bit(argv[2]);
    for (const QByteArray &teil : kopf) {
        if (teil.startsWith('W'))
            w.format.breite = teil.mid(1).toInt();
        else if (teil.startsWith('H'))
            w.format.hoehe = teil.mid(1).toInt();
        else if (teil.startsWith('F'))
            w.format.bilder = teil.mid(1).split(':')[0].toInt();
        else if (teil == "A16:15")
            w.format.seiten = y4m::Seitenverhaeltnis::VierZuDrei;
        else if (teil == "A64:45")
            w.format.seiten = y4m::Seitenverhaeltnis::SechzehnZuNeun;
    }
    w.norm = QString::fromLocal8Bit(argv[3]);
    QString fehler;
    const auto rate = w.norm[0].isDigit() ? sendeweg::rateLesen(w.norm, &fehler) : dvb::tsRate(w.norm, &fehler);
    if (!rate) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 2;
    }
    w.tsRate = *rate;
    if (argc > 4)
        w.codec = *sendeweg::codecLesen(QString::fromLocal8Bit(argv[4]), nullptr);
    const auto raten = sendeweg::raten(w, &fehler);
    if (!raten) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 2;
    }
    std::printf("%lld %lld\n", static_cast<long long>(raten->ts), static_cast<long long>(raten->video));
    std::fflush(stdout);
    if (nurRaten)
        return 0;
    {
        const std::unique_ptr<Bildausgang> k = kodiermodul::neu(w, QStringLiteral("DL0BEN"));
        qint64 nummer = 0;
        for (;;) {
            const QByteArray zeile = eingabe.readLine();
            if (!zeile.startsWith("FRAME"))
                break;
            const QByteArray rahmen = eingabe.read(w.format.bytes());
            if (rahmen.size() != w.format.bytes())
                break;
            while (!k->bildSchreiben(rahmen, nummer) && k->fehler().isEmpty())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++nummer;
        }
    }
    return 0;
}
