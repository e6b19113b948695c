#pragma once
// What the speech module (sprechmodul.h) hands the program through its one
// entry, flimmrix_sprechtafel(): its Kopf is checked against the program's
// own build (the size is sizeof(Sprechtafel)) before use.

#include "dateien/modulkopf.h"

#include <QByteArray>
#include <QString>

struct Sprechtafel
{
    // Raised whenever an entry below changes.
    static constexpr unsigned schnittstelle = 1;
    modul::Kopf kopf;
    // text spoken by the German voice, as mono float samples at rate; empty
    // with a German reason in fehler. May take a tenth of a second or more:
    // not on the window's thread. Calls are taken one after the other.
    QByteArray (*sprechen)(const QString &text, int rate, QString *fehler);
};
