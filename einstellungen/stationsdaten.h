#pragma once
// The station's own data, call sign, first name and QTH, changed after the
// first start: from the menu, from the remote, or without a screen from the
// command line. Each is taken as the first start takes it (spaces around it
// removed, cut at its field's width), and the record on disk is changed in
// those three fields alone, at once and atomically: whatever else it holds
// stays as it was saved.

#include "einstellungen/config_datei.h"

#include <QString>

#include <optional>

struct ConfigSatz;

namespace stationsdaten {

struct Angaben
{
    std::optional<QString> rufzeichen;
    std::optional<QString> vorname;
    std::optional<QString> qth;

    bool leer() const { return !rufzeichen && !vorname && !qth; }
};

// Why the record cannot keep one of them (German; a character outside its
// code page, a control character), or why the station must not take them (an
// empty call sign, its identification on air), or empty.
QString fehler(const Angaben &a);

// Puts them into satz as the first start does.
void setzen(ConfigSatz &satz, const Angaben &a);

// The record of a first start with these data (the first start's picture,
// text, lead-in, colours, call sign place and font): what a first start
// with a screen saves.
ConfigSatz ersterStart(const Angaben &a);

// Changes the record file pfad in these fields alone; where there is none
// (or it is not a whole record), writes the first start's record with them.
// neu: the record as written.
config_datei::Schreibergebnis schreiben(const QString &pfad, const Angaben &a, ConfigSatz *neu = nullptr);

} // namespace stationsdaten
