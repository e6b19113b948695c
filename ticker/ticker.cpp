/*
 * Keeps the padded ticker lines and counts down how much of the current one is still shown.
 * vor_dem_laden halts the stepping until uebernehmen has filled the lines again. setze_vorlauf
 * affects only lines taken over afterwards.
 */
#include "ticker.h"

#include <algorithm>

void Ticker::vor_dem_laden()
{
    text_geladen = false;
    zeile_nr = 0;
    zeilen_anzahl = 0;
}

void Ticker::uebernehmen(const QStringList &zeilen)
{
    text_zeilen.clear();
    for (const QString &zeile : zeilen)
        text_zeilen << vorlauf_text + zeile;
    zeilen_anzahl = static_cast<qint16>(text_zeilen.size());
    zeile_nr = 0;
    text_geladen = true;
    rest_laenge = zeilen_anzahl > 0 ? int(text_zeilen[0].size()) : 0;
}

std::optional<TickerAnzeige> Ticker::text_schritt()
{
    if (!text_laeuft || !text_geladen || zeilen_anzahl == 0)
        return std::nullopt;
    // An entry of length 0 (no lead-in, empty line) shows empty for one tick.
    rest_laenge = std::max(rest_laenge - 1, 0);
    // Points into text_zeilen, so it must be used before the next uebernehmen.
    const TickerAnzeige anzeige{&text_zeilen[zeile_nr], rest_laenge};
    // With the entries "AB" and "C" the ticks yield the rests 1, 0, 0 and then 1 again.
    if (rest_laenge == 0) {
        ++zeile_nr;
        if (zeile_nr == zeilen_anzahl)
            text_von_vorn();
        rest_laenge = int(text_zeilen[zeile_nr].size());
    }
    return anzeige;
}

void Ticker::text_von_vorn()
{
    zeile_nr = 0;
    rest_laenge = zeilen_anzahl > 0 ? int(text_zeilen[0].size()) : 0;
}

void Ticker::setze_vorlauf(qint16 laenge)
{
    vorlauf_laenge = laenge;
    vorlauf_text = QString(std::max<int>(laenge, 0), u' ');
}
