// libFuzzer target: any message a remote-control client could send. Either
// it is refused with a reason, or it is a command within what the menu can
// do: a known kind, a name of at most 255 characters, speeds and intervals
// the menu offers, a 32-byte answer to a login challenge.

#include "fernsteuerung/protokoll.h"
#include "fuzz_hilfen.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const protokoll::Gelesen g = protokoll::lesen(alsBytes(daten, laenge));
    if (!g.befehl) {
        if (g.fehler.isEmpty() || protokoll::fehlerAntwort(g.fehler).isEmpty())
            std::abort();
        return 0;
    }
    using A = protokoll::Art;
    const protokoll::Befehl &b = *g.befehl;
    switch (b.art) {
    case A::Anmelden:
        if (b.antwort.size() != 32)
            std::abort();
        break;
    case A::Bild:
    case A::Text:
        if (b.name.isEmpty() || b.name.size() > 255)
            std::abort();
        break;
    case A::Tempo:
        if (b.zahl != 100 && b.zahl != 300 && b.zahl != 600)
            std::abort();
        break;
    case A::Bildwechsel:
        if (b.zahl != 0 && b.zahl != 1 && b.zahl != 10 && b.zahl != 30 && b.zahl != 60)
            std::abort();
        break;
    case A::Rufzeichen:
    case A::Laufschrift:
    case A::Zustand:
        break;
    }
    return 0;
}
