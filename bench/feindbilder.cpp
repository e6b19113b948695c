// Writes the hostile pictures the worst-case measurements play, into the
// folder given: metafiles whose clip region is applied again and again, and
// progressive JPEGs whose last scan comes again and again.
//   bench_feindbilder ORDNER

#include "../tests/wmf_bauer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <tuple>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bench_feindbilder ORDNER\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    const auto schreiben = [&ordner](const QString &name, const QByteArray &inhalt) {
        QFile f(ordner.filePath(name));
        if (f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size())
            return true;
        std::fprintf(stderr, "%s: nicht schreibbar\n", qPrintable(f.fileName()));
        return false;
    };
    for (int n : {2, 5, 20, 200, 5000})
        if (!schreiben(QStringLiteral("kamm-clip-%1.wmf").arg(n), WmfBauer::kammClip(n)))
            return 1;
    // One scan of many teeth, applied again and again: its cost per
    // application grows with the square of its teeth.
    for (int n : {3, 10, 30})
        for (const auto &[zaehne, breite, abstand] : {std::tuple{300, 3, 6}, std::tuple{1000, 1, 2}})
            if (!schreiben(QStringLiteral("kamm-zeile-%1-%2.wmf").arg(zaehne).arg(n),
                           WmfBauer::kammZeile(zaehne, breite, abstand, QSize(1800, 1000), n)))
                return 1;
    // 64 MiB of tiny rectangles: what a file costs by its records alone.
    {
        WmfBauer b(QRect(0, 0, 1000, 1000));
        b.fenster(0, 0, 1000, 1000).pinsel(0, 0x000000);
        for (int i = 0; i < 4'700'000; ++i)
            b.rechteck(i % 997, i % 991, i % 997 + 2, i % 991 + 2);
        if (!schreiben(QStringLiteral("viele-rechtecke.wmf"), b.fertig()))
            return 1;
    }
    // 1920 x 1080 of one grey, progressive, its last scan repeated: each
    // repetition a pass of the decoder over every block, for a few bytes.
    {
        QImage rauschen(1920, 1080, QImage::Format_RGB32);
        rauschen.fill(qRgb(128, 128, 128));
        QByteArray jpeg;
        QBuffer puffer(&jpeg);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, "jpeg");
        schreiber.setProgressiveScanWrite(true);
        if (!schreiber.write(rauschen))
            return 1;
        const qsizetype letzter = jpeg.lastIndexOf("\xFF\xDA");
        const QByteArray durchgang = jpeg.mid(letzter, jpeg.size() - 2 - letzter);
        for (int n : {90, 2000})
            if (!schreiben(QStringLiteral("jpeg-durchgaenge-%1.jpg").arg(n), jpeg.chopped(2) + durchgang.repeated(n) + jpeg.right(2)))
                return 1;
    }
    return 0;
}
