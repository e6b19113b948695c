#pragma once
// A picture that came from afar, written as it came into a hidden file of
// the station folder: checked by the same loader as every picture first,
// within bounds that keep the check's memory small (the file's bytes and its
// decoded pixels, a JPEG decoded at the size it is shown at), so that only
// what would go on air is kept; then renamed into its place. An existing file
// of that name is replaced only when ersetzen says so, and then in one step;
// a refused picture leaves the received file to its writer, who removes it.
// Runs on any thread.

#include "bildio/bild.h"

#include <QString>

namespace bildablage {

// The most a received picture may take: as a file, and decoded.
constexpr qint64 groessteDatei = 32 * 1024 * 1024;
constexpr qint64 grenze = 32 * 1024 * 1024;

struct Ergebnis
{
    QString pfad;   // where it is now; empty when refused
    QString fehler; // German
};

// name: a plain name, checked by the caller; empfangen: the received file,
// synced, in ordner; art: how the station reads pictures (its limit is
// lowered to grenze).
Ergebnis ablegen(const QString &ordner, const QString &name, const QString &empfangen, bool ersetzen,
                 Ladeart art = {});

} // namespace bildablage
