/*
 * Steps the ticker through state that the caller passes in; the functions themselves keep nothing
 * between calls. After vor_dem_laden, text_schritt yields nothing until uebernehmen has run. At
 * the end of a line the step already sets up the next one, going back to the first after the last.
 */
#include "ticker_schritt.h"

#include <algorithm>

namespace ticker {

void vor_dem_laden(TickerZustand &t)
{
    t.text_geladen = false;
    t.zeile_nr = 0;
    t.zeilen_anzahl = 0;
}

void uebernehmen(TickerZustand &t, const QStringList &zeilen)
{
    t.text_zeilen.clear();
    for (const QString &zeile : zeilen)
        t.text_zeilen << t.vorlauf_text + zeile;
    t.zeilen_anzahl = static_cast<qint16>(t.text_zeilen.size());
    t.zeile_nr = 0;
    t.text_geladen = true;
    t.rest_laenge = t.zeilen_anzahl > 0 ? int(t.text_zeilen[0].size()) : 0;
}

std::optional<TickerAnzeige> text_schritt(TickerZustand &t)
{
    if (!t.text_laeuft || !t.text_geladen || t.zeilen_anzahl == 0)
        return std::nullopt;
    // An entry of length 0 (no lead-in, empty line) shows empty for one tick.
    t.rest_laenge = std::max(t.rest_laenge - 1, 0);
    const TickerAnzeige anzeige{&t.text_zeilen[t.zeile_nr], t.rest_laenge};
    if (t.rest_laenge == 0) {
        // Raised here and lowered by none of these functions; the same holds for
        // durchlauf_zu_ende.
        t.zeile_zu_ende = true;
        ++t.zeile_nr;
        if (t.zeile_nr == t.zeilen_anzahl) {
            text_von_vorn(t);
            t.durchlauf_zu_ende = true;
        }
        t.rest_laenge = int(t.text_zeilen[t.zeile_nr].size());
    }
    return anzeige;
}

void text_von_vorn(TickerZustand &t)
{
    t.zeile_nr = 0;
    t.rest_laenge = t.zeilen_anzahl > 0 ? int(t.text_zeilen[0].size()) : 0;
}

qint64 restDesDurchlaufs(const TickerZustand &t)
{
    // With 3 characters left in the current line and lines of 5 and 10 after it, the result is 18.
    qint64 rest = t.rest_laenge;
    for (int i = t.zeile_nr + 1; i < t.zeilen_anzahl; ++i)
        rest += t.text_zeilen[i].size();
    return rest;
}

} // namespace ticker
