#pragma once
// Starting another program from a command line. "Notepad.EXE" names the
// desktop's text editor: the file is handed to xdg-open, which opens it in
// the editor the desktop is set up with, in its own window at the front.

#include <QString>

namespace fremdprogramm {

struct Ergebnis
{
    bool ok = false;
    QString fehler; // German
};

// File names without a folder refer to arbeitsOrdner.
Ergebnis starten(const QString &zeile, const QString &arbeitsOrdner);

} // namespace fremdprogramm
