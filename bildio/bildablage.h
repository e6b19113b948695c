#pragma once
// A picture that came from afar, put into the station folder: decoded by the
// same loader as every picture first, so that only what would go on air is
// kept; then written beside its place under a hidden name and renamed into
// it. An existing file of that name is replaced only when ersetzen says so,
// and then in one step; a refused or failed picture leaves nothing behind.
// Runs on any thread.

#include "bildio/bild.h"

#include <QByteArray>
#include <QString>

namespace bildablage {

struct Ergebnis
{
    QString pfad;   // where it is now; empty when refused
    QString fehler; // German
};

// name: a plain name, checked by the caller; art: which formats the station takes.
Ergebnis ablegen(const QString &ordner, const QString &name, const QByteArray &daten, bool ersetzen,
                 const Ladeart &art = {});

} // namespace bildablage
