// The distance of two pictures as one number from 0 (alike) to 1: both laid
// on white, made grey, brought to at most 256 pixels on their longer side
// (the second to the first's size), and the mean absolute difference of
// their grey values. Used to compare the player's metafile drawings with
// another program's. With --zuschneiden both are first cut to what is drawn
// on them (everything not white), so that a drawing placed on a page
// compares with the same drawing filling its picture.
//
//   bench_bildabstand [--zuschneiden] A.png B.png
//   bench_bildabstand --groesse A.png      the size of what is drawn on A

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QImage grau(const QImage &bild, const QSize &groesse)
{
    QImage weiss(bild.size(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    QPainter(&weiss).drawImage(0, 0, bild);
    return weiss.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
}

// What is drawn: the smallest rectangle around everything not white.
QImage gezeichnet(const QImage &bild)
{
    // Transparent parts count as the white paper beneath.
    QImage b(bild.size(), QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter(&b).drawImage(0, 0, bild);
    QRect r;
    for (int y = 0; y < b.height(); ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if (qGray(zeile[x]) < 250)
                r |= QRect(x, y, 1, 1);
    }
    return r.isEmpty() ? b : b.copy(r);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--groesse") {
        const QImage a = gezeichnet(QImage(QString::fromLocal8Bit(argv[2])));
        std::printf("%d %d\n", std::max(1, a.width()), std::max(1, a.height()));
        return a.isNull() ? 1 : 0;
    }
    const bool zuschneiden = argc == 4 && QByteArray(argv[1]) == "--zuschneiden";
    if (argc != 3 + zuschneiden)
        return 2;
    QImage a(QString::fromLocal8Bit(argv[1 + zuschneiden]));
    QImage b(QString::fromLocal8Bit(argv[2 + zuschneiden]));
    if (a.isNull() || b.isNull())
        return 1;
    if (zuschneiden) {
        a = gezeichnet(a);
        b = gezeichnet(b);
    }
    const QSize groesse = a.size().scaled(256, 256, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QImage ga = grau(a, groesse);
    const QImage gb = grau(b, groesse);
    double summe = 0;
    for (int y = 0; y < groesse.height(); ++y)
        for (int x = 0; x < groesse.width(); ++x)
            summe += std::abs(ga.constScanLine(y)[x] - gb.constScanLine(y)[x]);
    std::printf("%.4f\n", summe / 255.0 / (groesse.width() * groesse.height()));
    return 0;
}
