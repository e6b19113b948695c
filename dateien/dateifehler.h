#pragma once
// Why a file could not be written, in German for the operator.

#include <QFileDevice>
#include <QString>

namespace dateifehler {

// The reason for fehler, with the system's own words behind it in brackets.
QString grund(QFileDevice::FileError fehler, const QString &system);
// The same for a system error number (errno).
QString grund(int fehlernummer);

} // namespace dateifehler
