/*
 * Works out the bit rates of an encoded stream and turns its settings into text and back. For a
 * transport stream the sum starts from the channel's fixed rate and takes off all overhead,
 * leaving the video's share; for RTMP the video rate follows from the picture size alone. The
 * readers compare with the same name functions that write the settings, so both directions agree.
 * Those that can fail return nothing and leave a German reason through nein.
 */
#include "sendeweg.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Returning nullopt_t lets functions with different optional types end with one return statement;
// fehler may be null if the reason is not wanted.
std::nullopt_t nein(QString *fehler, const QString &warum)
{
    if (fehler)
        *fehler = warum;
    return std::nullopt;
}

// Bits per pixel and frame the video needs at least to show the test card
// and its ticker without falling apart: the static picture costs little, the
// moving ticker line the rest.
double mindestBitsProPunkt(sendeweg::Codec c)
{
    switch (c) {
    case sendeweg::Codec::H264:
        return 0.02;
    case sendeweg::Codec::H265:
        return 0.014;
    case sendeweg::Codec::Mpeg2:
        return 0.1;
    }
    return 0.1;
}

constexpr double tsNutzlast = 184.0 / 188.0; // a packet's payload
constexpr double reserve = 0.95;             // the rate the multiplexer may fill
// A PES header with both time stamps and, on average, half a packet of
// stuffing at the end of each frame.
constexpr double pesBytesJeRahmen = 19 + 92;

double tabellenBits()
{
    // PAT and PMT share a period, hence the 2, and each table is counted as one full packet: (2 /
    // 0.09 + 1) x 1504 is about 34,900 bit/s.
    return (2 / sendeweg::patPeriodeS + 1 / sendeweg::sdtPeriodeS) * 188 * 8;
}

double pcrBits()
{
    // Eight bytes for each clock value: six of its own, two for the field's length and flags.
    // Every 30 ms that makes about 2,130 bit/s.
    return 1000.0 / sendeweg::pcrPeriodeMs * 8 * 8; // in the adaptation field
}

int audioRate(const sendeweg::Weg &w)
{
    if (w.ton == sendeweg::Ton::Kein)
        return 0;
    if (w.art == sendeweg::Art::Rtmp)
        return 128000;
    // In a narrow channel the sound gets half, so that more is left for the picture.
    return w.tsRate >= 1000000 ? 64000 : 32000;
}

double audioTsBits(int audio)
{
    // Sound is put into a PES packet about three times a second.
    return audio ? audio / tsNutzlast + 3 * pesBytesJeRahmen * 8 : 0;
}

// What the multiplexer's packets around the video take of the rate.
double nebenBits(const sendeweg::Weg &w, int audio)
{
    return tabellenBits() + pcrBits() + audioTsBits(audio) + w.format.bilder * pesBytesJeRahmen * 8;
}

} // namespace

namespace sendeweg {

bool Weg::imNetz() const
{
    return art == Art::Rtmp || ziel.startsWith(QLatin1String("udp://")) || ziel.startsWith(QLatin1String("srt://"));
}

bool Weg::operator==(const Weg &o) const
{
    // Compared field by field: a new member of Weg must be added here, or two ways that differ
    // only in it count as equal.
    return art == o.art && ziel == o.ziel && format.breite == o.format.breite && format.hoehe == o.format.hoehe
           && format.bilder == o.format.bilder && format.seiten == o.format.seiten && codec == o.codec && ton == o.ton
           && norm == o.norm && tsRate == o.tsRate && anbieter == o.anbieter && pmtPid == o.pmtPid
           && videoPid == o.videoPid && audioPid == o.audioPid && dienst == o.dienst;
}

std::optional<Raten> raten(const Weg &w, QString *fehler)
{
    Raten r;
    r.audio = audioRate(w);
    const double punkte = double(w.format.breite) * w.format.hoehe * w.format.bilder;
    if (w.art == Art::Rtmp) {
        // RTMP has no fixed channel to fill, so this branch cannot fail: 720x576 at 25 frames gets
        // about 1.04 Mbit/s, and ts stays 0.
        r.video = qint64(punkte * 0.1);
        return r;
    }
    r.ts = w.tsRate;
    // With 440,310 bit/s, 25 frames and no sound, 95 % is 418,294; the overhead takes about
    // 59,260, and the payload share of the rest is about 351,400 for the video.
    r.video = qint64(std::floor((w.tsRate * reserve - nebenBits(w, r.audio)) * tsNutzlast));
    // 720x576 at 25 frames needs 207,360 bit/s in H.264, which that example meets, but 1,036,800
    // in MPEG-2, which it does not. The 50,000 is the floor for very small pictures.
    const double mindestens = std::max(50000.0, punkte * mindestBitsProPunkt(w.codec));
    if (r.video < mindestens) {
        // The sum above solved for the channel's rate, then rounded up to whole kbit/s so that the
        // figure named is not too small: the MPEG-2 case without sound gives 1,178,000.
        const qint64 kleinste = qint64(std::ceil((mindestens / tsNutzlast + nebenBits(w, r.audio)) / reserve / 1000) * 1000);
        return nein(fehler, QStringLiteral("Die Transportstrom-Rate %1 reicht für %2x%3@%4 in %5%6 nicht: "
                                           "es braucht mindestens %7 (oder ein kleineres Format, weniger Bilder, H.265).")
                                .arg(rateText(w.tsRate))
                                .arg(w.format.breite)
                                .arg(w.format.hoehe)
                                .arg(w.format.bilder)
                                .arg(codecAnzeige(w.codec), r.audio ? QStringLiteral(" mit Ton") : QString(),
                                     rateText(kleinste)));
    }
    return r;
}

const CodecDaten &codecDaten(Codec c)
{
    // Indexed by the enum's value: the rows must stay in the order of Codec.
    static const CodecDaten tafel[] = {
        {Codec::H264, "h264", "H.264", "libx264"},
        {Codec::H265, "h265", "H.265", "libx265"},
        {Codec::Mpeg2, "mpeg2", "MPEG-2", "mpeg2video"},
    };
    return tafel[int(c)];
}

QString codecName(Codec c)
{
    return QLatin1String(codecDaten(c).name);
}

QString codecAnzeige(Codec c)
{
    return QLatin1String(codecDaten(c).anzeige);
}

std::optional<Codec> codecLesen(const QString &text, QString *fehler)
{
    // The match is exact, so "H264" in capitals is refused.
    for (Codec c : {Codec::H264, Codec::H265, Codec::Mpeg2})
        if (text == codecName(c))
            return c;
    return nein(fehler, QStringLiteral("Den Codec „%1“ gibt es hier nicht: h264, h265 oder mpeg2.").arg(text));
}

QString tonName(Ton t)
{
    switch (t) {
    case Ton::Kein:
        return QStringLiteral("kein");
    case Ton::Stille:
        return QStringLiteral("stille");
    case Ton::Ton1kHz:
        return QStringLiteral("1khz");
    }
    return {};
}

std::optional<Ton> tonLesen(const QString &text, QString *fehler)
{
    for (Ton t : {Ton::Kein, Ton::Stille, Ton::Ton1kHz})
        if (text == tonName(t))
            return t;
    return nein(fehler, QStringLiteral("Den Ton „%1“ gibt es nicht: stille (Ton ohne Klang), 1khz (Prüfton) oder kein.").arg(text));
}

std::optional<qint64> rateLesen(const QString &text, QString *fehler)
{
    const auto falsch = [&] {
        return nein(fehler, QStringLiteral("Die Rate „%1“ geht nicht: bit/s von 10k bis 100M, etwa 440310, 2500k oder 2M.").arg(text));
    };
    QString zahl = text;
    double faktor = 1;
    if (zahl.endsWith(u'k') || zahl.endsWith(u'M')) {
        faktor = zahl.endsWith(u'k') ? 1e3 : 1e6;
        zahl.chop(1);
    }
    int punkte = 0;
    for (QChar c : zahl) {
        if (c == u'.')
            ++punkte;
        else if (c < u'0' || c > u'9')
            return falsch();
    }
    // A decimal point needs a unit: "2.5M" is 2,500,000, while "2500.5" is refused, as are ".5M"
    // and "2.M".
    if (zahl.isEmpty() || zahl.size() > 12 || punkte > 1 || zahl.startsWith(u'.') || zahl.endsWith(u'.')
        || (punkte && faktor == 1))
        return falsch();
    const double bits = zahl.toDouble() * faktor;
    if (bits < 10000 || bits > 100e6)
        return falsch();
    // Rounded, not cut off, because a product such as 440.31 x 1000 may land just below the whole
    // number.
    return qint64(std::llround(bits));
}

std::optional<int> pidLesen(const QString &text, QString *fehler)
{
    bool ok = false;
    const int pid = text.toInt(&ok);
    // toInt alone would also take "+256" or spaces around the number.
    const bool ziffern = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !ziffern || pid < 32 || pid > 8190)
        return nein(fehler, QStringLiteral("Die PID „%1“ geht nicht: 32 bis 8190.").arg(text));
    return pid;
}

QString rateText(qint64 bits)
{
    // The locale is fixed so that the decimal comma does not depend on the system's settings.
    // 12,345,678 reads "12,35 Mbit/s", 1,234,567 "1,235 Mbit/s" and 440,310 "440,3 kbit/s".
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    if (bits >= 10000000)
        return deutsch.toString(bits / 1e6, 'f', 2) + QStringLiteral(" Mbit/s");
    if (bits >= 1000000)
        return deutsch.toString(bits / 1e6, 'f', 3) + QStringLiteral(" Mbit/s");
    return deutsch.toString(bits / 1e3, 'f', 1) + QStringLiteral(" kbit/s");
}

} // namespace sendeweg
