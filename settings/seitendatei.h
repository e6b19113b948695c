#pragma once
// The side file beside the settings record: what the 322-byte record cannot
// hold, in a small text file of its own ("flimmrix.ini") in the station
// folder, written atomically. A missing or broken side file means the
// defaults, never an error; the record itself stays exactly as it is.
//
//   [Sendung]
//   Flaeche=1920x1030     the window's client area when the settings were
//                         last saved: without a screen, the program lays out
//                         its air picture at this size, so that the call sign
//                         and the ticker stand where the operator put them

#include <QSize>
#include <QString>

#include <optional>

namespace seitendatei {

inline const QString name = QStringLiteral("flimmrix.ini");

// The client area kept in the side file of ordner; nothing when there is
// none or it is broken.
std::optional<QSize> flaeche(const QString &ordner);

// Keeps the client area; false when the file cannot be written.
bool flaecheMerken(const QString &ordner, const QSize &groesse);

// Read from the file's text; sizes from 100 x 100 to 8192 x 8192 count.
std::optional<QSize> flaecheAus(const QByteArray &text);

} // namespace seitendatei
