#pragma once
// The settings record to and from its 322 bytes on disk, field by field as
// the record's field table lays them out.

#include "gemeinsam/config_satz.h"

#include <QStringList>

namespace config_codec {

// Always exactly ConfigSatz::laenge bytes: each field goes to its offset at
// its width, a text field cut or padded to it.
QByteArray kodieren(const ConfigSatz &satz);

// Reads as much of the record as the bytes hold. A field counts only when all
// its bytes are present; fields not reached and values the program cannot use
// (negative lead-in, font size below 1) take the first-start values.
// hinweise receives one German line per field that was replaced.
ConfigSatz dekodieren(const QByteArray &bytes, QStringList *hinweise = nullptr);

} // namespace config_codec
