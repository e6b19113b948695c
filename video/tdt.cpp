#include "tdt.h"

#include "video/sdt.h"

#include <QLocale>

#include <cstdlib>

namespace tdt {
namespace {

int bcd(int wert)
{
    return ((wert / 10) << 4) | (wert % 10);
}

// DVB's 40-bit time: the Modified Julian Date, then hours, minutes and
// seconds in BCD.
QByteArray zeit(const QDateTime &utc)
{
    const QDateTime u = utc.toUTC();
    const qint64 mjd = u.date().toJulianDay() - 2400001;
    const QTime t = u.time();
    QByteArray b;
    b.append(char(mjd >> 8)).append(char(mjd & 0xFF));
    b.append(char(bcd(t.hour()))).append(char(bcd(t.minute()))).append(char(bcd(t.second())));
    return b;
}

// Minutes as DVB's 16-bit BCD offset, hhmm.
QByteArray versatz(int minuten)
{
    minuten = std::abs(minuten);
    return QByteArray().append(char(bcd(minuten / 60 % 24))).append(char(bcd(minuten % 60)));
}

// The ISO 3166 three-letter code of the system's country, for the
// countries around the DACH stations; others as their language's.
QByteArray land()
{
    struct Paar
    {
        QLocale::Territory land;
        const char *code;
    };
    static const Paar paare[] = {
        {QLocale::Germany, "DEU"},     {QLocale::Austria, "AUT"},    {QLocale::Switzerland, "CHE"},
        {QLocale::Luxembourg, "LUX"},  {QLocale::Liechtenstein, "LIE"}, {QLocale::Belgium, "BEL"},
        {QLocale::Netherlands, "NLD"}, {QLocale::Denmark, "DNK"},    {QLocale::Poland, "POL"},
        {QLocale::Czechia, "CZE"},     {QLocale::France, "FRA"},     {QLocale::Italy, "ITA"},
        {QLocale::UnitedKingdom, "GBR"},
    };
    const QLocale::Territory t = QLocale::system().territory();
    for (const Paar &p : paare)
        if (p.land == t)
            return p.code;
    return "DEU";
}

// One packet beginning section abschnitt (its table and length already in
// it), the rest stuffed.
QByteArray paket(const QByteArray &abschnitt)
{
    QByteArray p;
    p.append(char(0x47)).append(char(0x40 | (pid >> 8))).append(char(pid & 0xFF)).append(char(0x10));
    p.append(char(0)); // pointer field
    p.append(abschnitt);
    p.append(QByteArray(sdt::paketBytes - p.size(), char(0xFF)));
    return p;
}

} // namespace

QByteArray tdtPaket(const QDateTime &utc)
{
    QByteArray s;
    s.append(char(0x70)).append(char(0x70)).append(char(0x05));
    s.append(zeit(utc));
    return paket(s);
}

QByteArray totPaket(const QDateTime &utc, const QTimeZone &zone)
{
    const int jetzt = zone.offsetFromUtc(utc) / 60;
    const QTimeZone::OffsetData naechste = zone.nextTransition(utc);
    const bool wechsel = naechste.atUtc.isValid();
    const int dann = wechsel ? naechste.offsetFromUtc / 60 : jetzt;
    QByteArray d;
    d.append(land());
    d.append(char(0x02 | (jetzt < 0 ? 1 : 0))); // region 0, reserved, polarity
    d.append(versatz(jetzt));
    d.append(zeit(wechsel ? naechste.atUtc : utc.addYears(1)));
    d.append(versatz(dann));
    QByteArray beschreibung;
    beschreibung.append(char(0x58)).append(char(d.size())).append(d);
    QByteArray s;
    const int laenge = 5 + 2 + int(beschreibung.size()) + 4;
    s.append(char(0x73)).append(char(0x70 | (laenge >> 8))).append(char(laenge & 0xFF));
    s.append(zeit(utc));
    s.append(char(0xF0 | (beschreibung.size() >> 8))).append(char(beschreibung.size() & 0xFF));
    s.append(beschreibung);
    const quint32 crc = sdt::crc32(s.constData(), int(s.size()));
    for (int b = 3; b >= 0; --b)
        s.append(char(crc >> (8 * b)));
    return paket(s);
}

} // namespace tdt
