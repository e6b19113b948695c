#pragma once
// When the station identifies itself and what the ident picture says: every
// N minutes of the local clock (at :00, :10, :20 … for 10), for S seconds,
// the call sign large with the QTH and the locator beneath.

#include <QDateTime>
#include <QString>

#include <optional>

namespace kennung {

constexpr int laengstensMinuten = 60;
constexpr int kuerzestSekunden = 3, laengstSekunden = 60, sekundenVorgabe = 10;

// When the identification is due, along the wall clock and a monotonic one:
// at every change of the turn (the day, and the whole N minutes since its
// midnight), but never twice within half the interval,
// so that a clock that NTP steps back over a turn identifies once, and the
// hour that comes twice when summer time ends goes on identifying.
class Zeitgeber
{
public:
    // Every minuten from now on (0: never); the turn at jetzt is not due.
    void setzen(int minuten, const QDateTime &jetzt);
    // The clocks read jetzt and monotonMs (milliseconds of a steady clock).
    bool faellig(const QDateTime &jetzt, qint64 monotonMs);

private:
    int m_minuten = 0;
    qint64 m_takt = -1;
    std::optional<qint64> m_zuletzt;
};

// A Maidenhead locator of four or six characters ("JO31", "JO31ab").
bool locatorGueltig(const QString &locator);

// The line beneath the call sign: "Köln · JO30LX", either alone, or empty.
QString unterzeile(const QString &qth, const QString &locator);

} // namespace kennung
