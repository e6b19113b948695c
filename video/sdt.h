#pragma once
// The service description table of a transport stream, where a receiver
// finds the names it lists: the station's call sign as the service, its
// provider. The multiplexer writes the table with the names it was started
// with; a call sign changed while on air is put into the packets that carry
// the table as they go out, with a new version number so that receivers
// read it again. Nothing else of the stream changes: its clock, its
// continuity counters and its video run on.

#include <QByteArray>
#include <QString>

#include <optional>

namespace sdt {

constexpr int paketBytes = 188;
constexpr int pid = 0x11;

// The CRC-32 that ends every section of MPEG-2 tables.
quint32 crc32(const char *daten, int laenge);

// A name as DVB text: plain ASCII as it is, anything else as UTF-8 behind
// its marker byte; at most 64 bytes, cut at a whole character.
QByteArray dvbText(const QString &text);

// The packet with the service name of its table's first service replaced
// and the table's version set (0 to 31); nothing when it is no packet that
// begins a service description table which, with the new name, fits into
// it whole (how the multiplexer writes one station's table).
std::optional<QByteArray> umbenennen(const QByteArray &paket, const QByteArray &name, int version);

} // namespace sdt
