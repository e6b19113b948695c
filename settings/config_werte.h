#pragma once
// Moving values between the settings record, the shared state and the
// chooser's current font. The widgets then apply fonts and colours.

#include "text/schrift.h"

struct Zustand;
struct ConfigSatz;

namespace config_werte {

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

// Why text cannot be the station's call sign (German), or empty: it must be
// 1 to 15 characters of the record's code page, no control character, no
// spaces around it.
QString rufzeichen_fehler(const QString &text);

// "Einstellungen speichern" and "Programm beenden" put the current picture and
// ticker file into the record first.
void dateien_in_satz(Zustand &z);

} // namespace config_werte
