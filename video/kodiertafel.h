#pragma once
// What the encoder module (kodiermodul.h) hands the program through its one
// entry, flimmrix_kodiertafel(): its Kopf is checked against the program's
// own build (the size is sizeof(sendeweg::Weg)) before use.

#include "dateien/modulkopf.h"
#include "video/bildausgang.h"
#include "video/sendeweg.h"

#include <QString>

#include <optional>

struct Kodiertafel
{
    // Raised whenever an entry below changes.
    static constexpr unsigned schnittstelle = 1;
    modul::Kopf kopf;
    std::optional<QString> (*pruefen)(const sendeweg::Weg &w);
    Bildausgang *(*neu)(const sendeweg::Weg &w, const QString &name);
};
