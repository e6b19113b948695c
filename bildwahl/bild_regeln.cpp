/*
 * Answers the small questions of changing and copying pictures (how long, which next, is a file
 * overwritten) from the arguments alone; only waereErsetzt reads the disk.
 */
#include "bild_regeln.h"

#include "dateien/regulaer.h"
#include "gemeinsam/takte.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace bildwechsel {

int intervall(bool sek30, bool sek60, bool sek120)
{
    if (sek30)
        return takte::bildwechsel[1] * 1000;
    if (sek60)
        return takte::bildwechsel[2] * 1000;
    if (sek120)
        return takte::bildwechsel[3] * 1000;
    return testIntervall;
}

Schritt schritt(const QStringList &liste, qint16 bild_nr)
{
    Schritt s;
    s.name = bild_nr >= 0 && bild_nr < liste.size() ? liste[bild_nr] : QString();
    // bild_nr has 16 bits: a folder with more pictures starts again there.
    const int weiter = bild_nr + 1;
    // Counted in int, so 32767 + 1 gives 32768 and is caught here instead of overflowing. With
    // three names, 2 shows the last and goes on to 0; 5, left from a longer list, gives an empty
    // name and also goes to 0.
    s.naechste = weiter < liste.size() && weiter <= 32767 ? qint16(weiter) : qint16(0);
    return s;
}

bool anderer_ordner(const QString &ordner, const QString &programmOrdner)
{
    return QDir::cleanPath(ordner).toLower() != QDir::cleanPath(programmOrdner).toLower();
}

bool waereErsetzt(const QString &ziel, const QByteArray &neu)
{
    QFile datei;
    switch (regulaer::oeffnen(datei, ziel)) {
    case regulaer::Oeffnung::Fehlt:
        return false;
    case regulaer::Oeffnung::NichtLesbar:
        return true;
    case regulaer::Oeffnung::Offen:
        break;
    }
    if (datei.size() != neu.size())
        return true;
    constexpr qint64 stueck = 1 << 20;
    for (qint64 pos = 0; pos < neu.size(); pos += stueck) {
        const QByteArray gelesen = datei.read(stueck);
        // An empty read before the end counts as different, and the min keeps sliced within neu.
        if (gelesen.isEmpty() || QByteArrayView(gelesen) != QByteArrayView(neu).sliced(pos, std::min<qint64>(gelesen.size(), neu.size() - pos)))
            return true;
    }
    return false;
}

} // namespace bildwechsel
