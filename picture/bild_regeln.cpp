/*
 * Holds the rules for changing pictures as functions without state: the wait, the step through a
 * list, and the folder comparison.
 */
#include "bild_regeln.h"

#include <QDir>

namespace bildwechsel {

int intervall(bool sek30, bool sek60, bool sek120)
{
    if (sek30)
        return 10000;
    if (sek60)
        return 30000;
    if (sek120)
        return 60000;
    return testIntervall;
}

Schritt schritt(const QStringList &liste, qint16 bild_nr)
{
    Schritt s;
    s.name = bild_nr >= 0 && bild_nr < liste.size() ? liste[bild_nr] : QString();
    // bild_nr has 16 bits: a folder with more pictures starts again there.
    const int weiter = bild_nr + 1;
    // With three pictures, bild_nr 2 gives weiter 3 and wraps to 0; an empty list also gives 0.
    s.naechste = weiter < liste.size() && weiter <= 32767 ? qint16(weiter) : qint16(0);
    return s;
}

bool anderer_ordner(const QString &ordner, const QString &programmOrdner)
{
    return QDir::cleanPath(ordner).toLower() != QDir::cleanPath(programmOrdner).toLower();
}

} // namespace bildwechsel
