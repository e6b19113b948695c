#pragma once
// Qt's own dialogs and buttons in German (the font, colour and file dialogs,
// "Ja", "Nein", "Abbrechen"), whatever language the desktop speaks: the
// program's own texts are German throughout.

class QCoreApplication;

namespace deutsch {

// Loads Qt's German translations; false when they are not installed.
bool einrichten(QCoreApplication &app);

} // namespace deutsch
