// libFuzzer target: any bytes as the station's schedule. Every line is a
// rule or a reason with its number; every rule's days and times are in
// range; asking which rule holds, and from when to when, at moments of a
// week never fails, nor does following it along a clock that jumps both
// ways (what holds then ends after the moment it is asked at).

#include "fuzz_hilfen.h"
#include "sendeplan/ablauf.h"
#include "sendeplan/regeln.h"

#include <QTimeZone>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    const QString text = QString::fromUtf8(alsBytes(daten, laenge));
    const sendeplan::Plan p = sendeplan::lesen(text);
    const qsizetype zeilen = text.count(u'\n') + 1;
    for (const sendeplan::Fehler &f : p.fehler)
        if (f.zeile < 1 || f.zeile > zeilen || f.text.isEmpty())
            std::abort();
    for (const sendeplan::Regel &r : p.regeln)
        if (r.zeile < 1 || r.zeile > zeilen || r.tage == 0 || r.tage > 0x7F || r.von < 0 || r.von >= 24 * 60 || r.bis < 0
            || r.bis > 24 * 60 || r.von == r.bis)
            std::abort();
    static const QTimeZone berlin("Europe/Berlin");
    sendeplan::Ablauf ablauf;
    ablauf.setzePlan(p);
    for (int stunde = 0; stunde < 7 * 24; stunde += 5) {
        // Now and then back an hour and a half, as a clock that is set.
        const QDateTime uhr = QDateTime(QDate(2027, 3, 26), QTime(0, 17), berlin)
                                  .addSecs(qint64(stunde) * 3600 - (stunde % 3 == 2 ? 5400 : 0));
        ablauf.schritt(uhr);
        if (ablauf.regel() && !(uhr < ablauf.bis()))
            std::abort();
        // Over the night summer time begins: 02:17 is no time there.
        const QDateTime jetzt(QDate(2027, 3, 26).addDays(stunde / 24), QTime(stunde % 24, 17), berlin);
        if (!jetzt.isValid()) {
            if (sendeplan::gilt(p, jetzt))
                std::abort();
            continue;
        }
        if (const sendeplan::Regel *r = sendeplan::gilt(p, jetzt))
            if (!(sendeplan::beginn(*r, jetzt) <= jetzt && jetzt < sendeplan::ende(*r, jetzt)))
                std::abort();
    }
    return 0;
}
