#pragma once
// Moving values between the settings record, the shared state and the
// chooser's current font. The widgets then apply fonts and colours.

#include "text/schrift.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

struct Zustand;
struct ConfigSatz;

namespace config_werte {

// The chooser's face at the first start: the window's own.
inline const QString fensterSchrift = QStringLiteral("Courier New");

// A record was read: call sign, file names, display texts, call position and
// switch, lead-in; the chooser's font is set from the record.
void aus_satz(Zustand &z, Schrift &chooser);

// First start, once the station data are in the record: the first name and
// QTH to display, picture, text file,
// lead-in, call position, the chooser's font (the window's face, 28, bold,
// italic), and the record's font fields from the chooser.
void erster_start(Zustand &z, Schrift &chooser, const QString &fensterSchrift);

// The record's font fields take the chooser's values, the size as a whole
// number with halves to the even neighbour.
void schrift_in_satz(ConfigSatz &satz, const Schrift &chooser);

// The call sign as shown: the stored call sign with one space on each side.
QString call_text_aus(const ConfigSatz &satz);


// "Einstellungen speichern" and "Programm beenden" put the current picture and
// ticker file into the record first.
void dateien_in_satz(Zustand &z);

// What a save would change in the record on disk (its bytes; none: there is
// no record yet), by German names, each once.
QStringList ungespeichert(const std::optional<QByteArray> &aufPlatte, const Zustand &z);

} // namespace config_werte
