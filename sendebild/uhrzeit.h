#pragma once
// The test card's clock: what it shows for a moment, in the station's local
// time or in UTC (as amateur radio logs keep it), with or without the date
// in German form ("Mi 16.12.2026 14:03:07").

#include <QDateTime>
#include <QString>

namespace uhrzeit {

QString text(const QDateTime &zeit, bool datum, bool utc);

// The widest text the clock can show in that form, for a box that never
// changes its size as the digits change.
QString breitester(bool datum, bool utc);

// Milliseconds from jetzt to the next whole second.
int bisZurNaechstenSekunde(const QDateTime &jetzt);

} // namespace uhrzeit
