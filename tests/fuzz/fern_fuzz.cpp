// libFuzzer target: any message a remote-control client could send. Either
// it is refused with a reason, or it is a command within what the menu can
// do: a known kind, a name of at most 255 characters, speeds and intervals
// the menu offers, a 32-byte answer to a login challenge, a picture's size
// within bounds and never its bytes. The same bytes,
// split at newlines, are a client's messages to a session with a password:
// nothing is let through before a login, whatever comes.

#include "fernsteuerung/protokoll.h"
#include "fernsteuerung/sitzung.h"
#include "gemeinsam/sendewegangaben.h"
#include "zuspielung/zuspielangaben.h"
#include "fuzz_hilfen.h"

#include <cstdlib>

namespace {

void sitzungSpielen(const QByteArray &bytes)
{
    static const anmeldung::Geheimnis geheimnis = *anmeldung::lesen(anmeldung::speicherform(QStringLiteral("x"), 1));
    Anmeldesperre sperre;
    Sitzung s(geheimnis, sperre, QStringLiteral("192.0.2.1"));
    s.begruessung();
    qint64 jetzt = 0;
    for (const QByteArray &nachricht : bytes.split('\n')) {
        const Sitzung::Ergebnis r = s.eingang(nachricht, jetzt += 10);
        // No answer can be known to the input: nobody gets in, nothing is done.
        if (r.befehl || r.angemeldet || s.angemeldet())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    sitzungSpielen(alsBytes(daten, laenge));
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
    case A::Stationsdaten:
        // Checked in full where they are used; here only bounded, and one at least.
        if ((!b.rufzeichen && !b.vorname && !b.qth) || b.rufzeichen.value_or(QString()).size() > 100
            || b.vorname.value_or(QString()).size() > 100 || b.qth.value_or(QString()).size() > 100)
            std::abort();
        break;
    case A::Zeilen:
        // Counted and measured where they are written; the stand is short.
        if (b.stand.size() > 128 || (!b.zeilen && !b.stand.isEmpty()))
            std::abort();
        break;
    case A::BildSenden:
        // The bytes come later, in binary messages, never in the command.
        if (b.name.isEmpty() || b.name.size() > 255 || b.bytes < 1 || b.bytes > (1LL << 40) || !b.datei.isEmpty())
            std::abort();
        break;
    case A::Sendeweg:
        // The options themselves are checked where a stream is started; here
        // only so many and so long.
        if (b.argumente.size() > sendewegangaben::hoechstens)
            std::abort();
        for (const QString &a : b.argumente)
            if (a.size() > sendewegangaben::laengste)
                std::abort();
        break;
    case A::Zuspielung:
        if (b.adresse.size() > Zuspielangaben::laengsteAdresse || b.dienst.size() > Zuspielangaben::laengsterDienst)
            std::abort();
        break;
    case A::Vorrang:
        if (b.zahl < 0 || b.zahl > 2)
            std::abort();
        break;
    case A::Sendeplan:
        // Its lines are checked before it is written; here only what one message holds.
        if (b.plan && b.plan->size() > protokoll::maxNachricht)
            std::abort();
        break;
    case A::Rufzeichen:
    case A::Laufschrift:
    case A::Zustand:
    case A::Video:
    case A::Speichern:
        break;
    }
    return 0;
}
