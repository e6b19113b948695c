#pragma once
// "Beim Anmelden starten": an XDG autostart entry that starts the program on
// its station folder when the operator logs in
// ($XDG_CONFIG_HOME/autostart/flimmrix.desktop).

#include <QByteArray>
#include <QString>

namespace autostart {

// The entry's path below konfigOrdner ($XDG_CONFIG_HOME or ~/.config).
QString datei(const QString &konfigOrdner);

// The entry's text, or nothing when a path cannot be written into one
// (a line break in it).
QByteArray eintrag(const QString &programm, const QString &station);

// One argument of an Exec line: quoted where the desktop entry rules ask
// for it, so that no character of a path can split it or reach a shell.
QString execArgument(const QString &argument);

// Whether an entry is there.
bool an(const QString &datei);

// Writes (atomically) or removes the entry; false with a German reason.
bool setzen(const QString &datei, bool an, const QString &programm, const QString &station, QString *fehler);

} // namespace autostart
