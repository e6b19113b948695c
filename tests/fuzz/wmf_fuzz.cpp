// libFuzzer target: any bytes as a metafile, read and played onto a small
// image, with the flood fill reading that image.

#include "platform/wmf/metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), int(laenge));
    QString fehler;
    const auto metafile = Metafile::laden(bytes, &fehler);
    if (!metafile)
        return 0;
    QImage bild(96, 64, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    metafile->abspielen(maler, QRectF(0, 0, 96, 64), &bild);
    return 0;
}
