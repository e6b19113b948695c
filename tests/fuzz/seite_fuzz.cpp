// libFuzzer target: any text as the side file beside the settings. Whatever
// it holds, every value read is in its range, and what is written from the
// values reads back as the same values.

#include "fuzz_hilfen.h"
#include "einstellungen/seitendatei.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const seitendatei::Daten d = seitendatei::aus(alsBytes(daten, laenge));
    if (d.flaeche && (d.flaeche->width() < 100 || d.flaeche->height() < 100 || d.flaeche->width() > 8192
                      || d.flaeche->height() > 8192))
        std::abort();
    if (d.bildwechsel != 0 && d.bildwechsel != 1 && d.bildwechsel != 10 && d.bildwechsel != 30 && d.bildwechsel != 60)
        std::abort();
    if (d.sendeschirm < 0 || d.sendeschirm > 16)
        std::abort();
    if (d.laufschrift != 0 && d.laufschrift != 100 && d.laufschrift != 300 && d.laufschrift != 600)
        std::abort();
    if (!(seitendatei::aus(seitendatei::text(d)) == d))
        std::abort();
    return 0;
}
