#pragma once
// Opening a file of the station folder for reading without ever waiting on
// it. Only regular files are opened: a named pipe, a device, a socket or a
// folder under a picture's, text's or settings' name is treated as if the
// file were not there, so that nothing put into the folder can hold up the
// start or the air picture.

#include <QString>

class QFile;

namespace regulaer {

enum class Oeffnung {
    Offen,       // a regular file, open for reading
    Fehlt,       // nothing of that name, or no regular file
    NichtLesbar, // a regular file that cannot be opened (rights, I/O error)
};

// Checked before opening, without blocking, and again on what was opened.
Oeffnung oeffnen(QFile &datei, const QString &pfad);

// Whether a file written to pfad may take the place of what is there:
// nothing, or a regular file (links followed). Writing through a link to a
// device or into a pipe's place is refused.
bool ersetzbar(const QString &pfad);

} // namespace regulaer
