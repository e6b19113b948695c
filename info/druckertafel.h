#pragma once
// What the printing module (drucker.h) hands the program through its one
// entry, flimmrix_druckertafel(): its Kopf is checked against the program's
// own build (the size is sizeof(QPicture)) before use.

#include "dateien/modulkopf.h"

#include <QString>

class QPicture;

struct Druckertafel
{
    // Raised whenever an entry below changes.
    static constexpr unsigned schnittstelle = 1;
    modul::Kopf kopf;
    bool (*standardDa)();
    bool (*drucken)(const QPicture &blatt, const QString &dokument, const QString &pdf, QString *fehler);
};
