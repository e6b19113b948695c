// libFuzzer target: any answer to the lead-in question, as UTF-8 and as
// Latin-1. The lead-in that comes out is the old one or a positive 16-bit value.

#include "fuzz_hilfen.h"
#include "ticker/vorlauf.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const QByteArray bytes = alsBytes(daten, laenge);
    for (const QString &antwort : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        const qint16 neu = vorlauf::neuer_wert(antwort, 40);
        if (neu != 40 && neu < 0)
            std::abort();
    }
    (void)vorlauf::frage(qint16(laenge));
    return 0;
}
