#include "start/teile.h"

#include "aufruf/aufruf.h"
#include "dateien/ordnersperre.h"
#include "einstellungen/stationsordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace station {

// One line for the operator on stderr.
void notiz(const QString &text)
{
    std::fprintf(stderr, "flimmrix: %s\n", qPrintable(text));
}

int abbruch(const QString &text)
{
    notiz(text);
    return 2;
}

// One folder for everything the station reads and writes.
QString stationsordnerFuer(const Aufruf &aufruf, QString *fehler)
{
    const QString programm = QCoreApplication::applicationDirPath();
    const auto wahl = stationsordner::waehlen(aufruf.station, programm,
                                              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                              stationsordner::vorgabenOrdner(programm));
    *fehler = wahl.fehler;
    return wahl.ordner;
}

extern const QString sperrname = QStringLiteral("flimmrix.lock");

// One program per station folder (dateien/ordnersperre.h). false, said,
// when another holds it or it cannot be taken.
bool sperren(Ordnersperre &sperre, const QString &ordner, const QString &sonst)
{
    QString fehler;
    switch (sperre.nehmen(&fehler)) {
    case Ordnersperre::Ergebnis::Genommen:
        return true;
    case Ordnersperre::Ergebnis::Belegt:
        notiz(QStringLiteral("Auf dem Stationsordner %1 läuft schon ein ATV-Flimmrix; %2")
                  .arg(QDir::toNativeSeparators(ordner), sonst));
        return false;
    case Ordnersperre::Ergebnis::Fehler:
        break;
    }
    notiz(QStringLiteral("Auf dem Stationsordner %1 lässt sich „%2“ nicht anlegen (%3); ohne sie könnte ein zweites "
                         "ATV-Flimmrix die Einstellungen überschreiben, daher startet keines.")
              .arg(QDir::toNativeSeparators(ordner), sperrname, fehler));
    return false;
}

} // namespace station
