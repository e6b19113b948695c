/*
 * Formats a moment as the clock's text, supplies a sample text for sizing its box and computes the
 * wait until the next second.
 */
#include "uhrzeit.h"

namespace uhrzeit {

QString text(const QDateTime &zeit, bool datum, bool utc)
{
    static const char *const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const QDateTime t = utc ? zeit.toUTC() : zeit.toLocalTime();
    QString s = t.time().toString(QStringLiteral("HH:mm:ss"));
    // dayOfWeek counts from 1 for Monday to 7 for Sunday, the table from 0.
    if (datum)
        s = QStringLiteral("%1 %2 ").arg(QLatin1String(tage[t.date().dayOfWeek() - 1]),
                                         t.date().toString(QStringLiteral("dd.MM.yyyy")))
            + s;
    if (utc)
        s += QStringLiteral(" UTC");
    return s;
}

QString breitester(bool datum, bool utc)
{
    // Widest digits and the widest day name stand in for any moment.
    QString s = QStringLiteral("00:00:00");
    if (datum)
        s = QStringLiteral("Mo 00.00.0000 ") + s;
    if (utc)
        s += QStringLiteral(" UTC");
    return s;
}

int bisZurNaechstenSekunde(const QDateTime &jetzt)
{
    // For a valid time this is 1 to 1000, never 0: .250 gives 750, and .000 a full 1000.
    return 1000 - jetzt.time().msec();
}

} // namespace uhrzeit
