// libFuzzer target: any bytes as a metafile, read and played onto a small
// image with the flood fill reading that image, then drawn as the picture box
// draws it at its smallest and at a full screen's size.

#include "bildio/bild.h"
#include "fuzz_hilfen.h"
#include "wmf/metafile.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qtEinrichten(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const QByteArray bytes = alsBytes(daten, laenge);
    QString fehler;
    const auto metafile = Metafile::laden(bytes, &fehler);
    if (!metafile)
        return 0;
    QImage bild(96, 64, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        metafile->abspielen(maler, QRectF(0, 0, 96, 64), &bild);
    }
    allePixelAnsehen(bild);
    const Bild b = Bild::ausMetafile(bytes, metafile);
    allePixelAnsehen(b.zeichnen(QSize(1, 1)));
    allePixelAnsehen(b.zeichnen(QSize(1920, 1080)));
    return 0;
}
