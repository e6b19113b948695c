#pragma once
// The date and time in a transport stream, so that receivers show the
// station's time: the time and date table (UTC) and the time offset table
// (the offset of local time, and when and how it changes next), each in one
// packet of PID 0x14, as the stream's multiplexer leaves room for them in
// place of a null packet.

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

namespace tdt {

constexpr int pid = 0x14;
// Each table this often: receivers and TR 101 290 want them every 30 s at
// the latest.
constexpr int abstandMs = 5000;

// The packet of the TDT at utc (continuity counter 0: the stream sets it).
QByteArray tdtPaket(const QDateTime &utc);
// The packet of the TOT at utc for the zone (its country from the
// system's locale).
QByteArray totPaket(const QDateTime &utc, const QTimeZone &zone);

} // namespace tdt
