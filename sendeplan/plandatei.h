#pragma once
// The schedule's file in the station folder, read whole (a regular file of
// at most groessteDatei bytes; anything else is a German reason) and written
// whole or not at all, only after its lines have been checked.

#include "sendeplan/regeln.h"

#include <QByteArray>
#include <QString>

namespace sendeplan {

struct Gelesen
{
    bool vorhanden = false;
    QString text;
    QString fehler; // German; the file is then as if empty
};
Gelesen dateiLesen(const QString &pfad);

// The lines of text, checked: the reasons of the lines that do not hold,
// one a line (empty: all hold).
QString pruefen(const QString &text);

// text written to pfad, when all its lines hold; empty when it is there,
// else why not (German) and the file is as it was.
QString dateiSchreiben(const QString &pfad, const QString &text);

} // namespace sendeplan
