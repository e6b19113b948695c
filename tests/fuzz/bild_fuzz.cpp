// libFuzzer target: any bytes as a picture file, loaded as the program loads
// a chosen picture and drawn as the picture box draws it, at its smallest and
// at a full screen's size. A refusal must come with its message. Bytes that
// are no bitmap, icon or metafile are loaded again with the further formats
// on (PNG, JPEG, …), as for a full HD output.

#include "bildio/bild.h"
#include "fuzz_hilfen.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qtEinrichten(argc, argv);
    return 0;
}

namespace {

bool laden(QByteArray bytes, const Ladeart &art)
{
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    const Ladeergebnis e = bild_aus(puffer, QStringLiteral("bild.bmp"), art);
    if (e.ok() == e.bild.leer())
        std::abort();
    if (!e.ok())
        return false;
    allePixelAnsehen(e.bild.zeichnen(QSize(1, 1)));
    allePixelAnsehen(e.bild.zeichnen(e.bild.groesse()));
    allePixelAnsehen(e.bild.zeichnen(QSize(1920, 1080)));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const QByteArray bytes = alsBytes(daten, laenge);
    if (!laden(bytes, {}))
        laden(bytes, {true, QSize(1920, 1080)});
    return 0;
}
