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
    QString fehler;  // German, for the operator
    QString hinweis; // written, yet with something to tell (German)
};

// Bytes beyond the record that a save carries over; a longer tail is dropped.
constexpr qint64 maxRest = 64 * 1024;

// Writes the record as bytes 0..321. Bytes beyond the record in an existing
// file are carried over, up to maxRest; a longer tail is dropped and said
// so in hinweis. The old file is replaced only once the new one is
// complete on disk, so a crash or a full disk never leaves half a record.
Schreibergebnis schreiben(const QString &pfad, const QByteArray &satz);

// A program killed in the instant between finishing a new file and putting
// it in place leaves it behind under a temporary name (the file's name, a
// dot and six letters or digits). The start removes such leftovers of
// earlier runs; the file itself is always whole.
void reste_entfernen(const QString &pfad);

} // namespace config_datei
