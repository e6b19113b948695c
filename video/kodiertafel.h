#pragma once
// What the encoder module (kodiermodul.h) hands the program through its one
// entry, flimmrix_kodiertafel(): checked against the program's own build
// before use.

#include "video/bildausgang.h"
#include "video/sendeweg.h"

#include <QString>

#include <optional>

struct Kodiertafel
{
    const char *version;
    size_t wegGroesse; // sizeof(sendeweg::Weg) of the module's build
    std::optional<QString> (*pruefen)(const sendeweg::Weg &w);
    Bildausgang *(*neu)(const sendeweg::Weg &w, const QString &name);
};
