// libFuzzer target: any bytes as a ticker text file. At most 25 lines come
// out, none of them a comment.

#include "fuzz_hilfen.h"
#include "ticker/textdatei.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    QByteArray bytes = alsBytes(daten, laenge);
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    const textdatei::Ergebnis e = textdatei::lesenAus(puffer, QStringLiteral("melde.txt"));
    if (!e.ok || e.zeilen.size() > textdatei::maxZeilen)
        std::abort();
    for (const QString &zeile : e.zeilen)
        if (zeile.startsWith(u'#'))
            std::abort();
    return 0;
}
