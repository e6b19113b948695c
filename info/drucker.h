#pragma once
// Printing the key-assignment sheet. Qt's print support lives in a module of
// its own, flimmrix-drucker.so (dateien/modul.h), loaded the first time the
// sheet is printed: linked into the program, it would be loaded at every
// start (about a millisecond) for a sheet printed once in a while.

#include <QString>

class QPicture;

namespace drucker {

// Whether a default printer is set up; false too without the module.
bool standardDa();
// The sheet, recorded at 96 dpi, as the print job dokument: onto the default
// printer, or into the PDF file pdf when that is set. false with a German
// reason when the printer, the file or the module refused it.
bool drucken(const QPicture &blatt, const QString &dokument, const QString &pdf, QString *fehler);

} // namespace drucker
