#pragma once
// The settings file on disk: existence check, reading the record, and
// replacing it atomically.

#include <QByteArray>
#include <QString>

#include <optional>

namespace config_datei {

inline const QString name = QStringLiteral("flimmrix.cfg");

// True when the file can be opened for reading; it is closed again at once.
bool datei_vorhanden(const QString &pfad);

// The first bytes of the file, at most one record; nothing when it cannot be read.
std::optional<QByteArray> lesen(const QString &pfad);

struct Schreibergebnis
{
    bool ok = false;
    QString fehler; // German, for the operator
};

// Writes the record as bytes 0..321. Bytes beyond the record in an existing
// file are carried over. The old file is replaced only once the new one is
// complete on disk, so a crash or a full disk never leaves half a record.
Schreibergebnis schreiben(const QString &pfad, const QByteArray &satz);

} // namespace config_datei
