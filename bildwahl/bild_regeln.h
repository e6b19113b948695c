#pragma once
// The logic of the picture chooser and the automatic picture change that
// needs no widget: the file pattern, Timer2's intervals, one step through the
// station folder's pictures, and when a taken picture may be copied.

#include "gemeinsam/takte.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bildwechsel {

// The pictures the chooser lists and the change rotates.
inline const QString muster = QStringLiteral("*.bmp;*.WMF;*.ICO");

// Timer2 from the start on, and after "Automatischer Bildwechsel" (the test
// value the interval panel names).
constexpr int startIntervall = 500;
constexpr int testIntervall = takte::test * 1000;

// Timer2's interval for "Starten": 10, 30 or 60 seconds for the option chosen,
// the test value with none.
int intervall(bool sek30, bool sek60, bool sek120);

struct Schritt
{
    QString name;  // the entry to show; empty when the list has no such entry
    qint16 naechste; // bild_nr for the next tick
};

// One tick over the list read just now: entry bild_nr, then on to the next,
// back to the first after the last.
Schritt schritt(const QStringList &liste, qint16 bild_nr);

// A picture taken from ordner may be copied into the station folder when
// ordner is another folder; letter case does not make another folder.
bool anderer_ordner(const QString &ordner, const QString &programmOrdner);

// Whether writing neu to ziel would replace a file with other content (a
// file that cannot be read counts as other).
bool waereErsetzt(const QString &ziel, const QByteArray &neu);

} // namespace bildwechsel
