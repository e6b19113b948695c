/*
 * Works out from a wall clock and a monotonic clock when an identification falls due, with setzen
 * storing the turn that faellig later compares against, and builds the line beneath the call sign.
 */
#include "kennung.h"

#include <QRegularExpression>
#include <QStringList>

namespace kennung {
namespace {

// The identification's turn at jetzt; -1 for never.
qint64 takt(const QDateTime &jetzt, int minuten)
{
    if (minuten <= 0 || !jetzt.isValid())
        return -1;
    const QTime t = jetzt.time();
    // With 10 minutes, 14:25 is minute 865 and adds 86; the day's part keeps the same time on two
    // days apart.
    return jetzt.date().toJulianDay() * 24 * 60 + (t.hour() * 60 + t.minute()) / minuten;
}

} // namespace

void Zeitgeber::setzen(int minuten, const QDateTime &jetzt)
{
    m_minuten = minuten;
    m_takt = takt(jetzt, minuten);
}

bool Zeitgeber::faellig(const QDateTime &jetzt, qint64 monotonMs)
{
    const qint64 t = takt(jetzt, m_minuten);
    if (t < 0 || t == m_takt)
        return false;
    // Stored before the half-interval test, so a turn refused there is not tried again.
    m_takt = t;
    if (m_zuletzt && monotonMs - *m_zuletzt < qint64(m_minuten) * 30 * 1000)
        return false;
    m_zuletzt = monotonMs;
    return true;
}

bool locatorGueltig(const QString &locator)
{
    static const QRegularExpression form(QStringLiteral("^[A-R]{2}[0-9]{2}([A-X]{2})?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(locator).hasMatch();
}

QString unterzeile(const QString &qth, const QString &locator)
{
    QStringList teile;
    if (!qth.trimmed().isEmpty())
        teile << qth.trimmed();
    if (!locator.isEmpty())
        teile << locator.left(2).toUpper() + locator.mid(2, 2) + locator.mid(4).toLower();
    return teile.join(QStringLiteral(" · "));
}

} // namespace kennung
