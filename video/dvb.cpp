#include "dvb.h"

#include "text/aufzaehlung.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A code rate "n/m" as the standards write them.
struct Rate
{
    int zaehler = 0;
    int nenner = 1;
    double wert() const { return double(zaehler) / nenner; }
};

// Digits, at most one point with up to three digits after it; nothing else.
std::optional<double> zahl(const QString &text)
{
    int punkt = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && punkt < 0 && i > 0 && text.size() - i - 1 >= 1 && text.size() - i - 1 <= 3)
            punkt = i;
        else if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    return text.toDouble();
}

std::optional<Rate> rateLesen(const QString &text)
{
    const QStringList teile = text.split(u'/');
    if (teile.size() != 2)
        return std::nullopt;
    const auto z = zahl(teile[0]);
    const auto n = zahl(teile[1]);
    if (!z || !n || teile[0].contains(u'.') || teile[1].contains(u'.') || *z < 1 || *n > 32 || *z >= *n)
        return std::nullopt;
    return Rate{int(*z), int(*n)};
}

// The code rates of DVB-S's convolutional code, which DVB-T shares.
const Rate sRaten[] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {7, 8}};

bool gleich(const Rate &a, const Rate &b)
{
    return a.zaehler == b.zaehler && a.nenner == b.nenner;
}

bool dvbsRate(const Rate &r)
{
    return std::any_of(std::begin(sRaten), std::end(sRaten), [&](const Rate &s) { return gleich(r, s); });
}

// The DVB-S2 data field of a frame: the BCH block (Kbch) of each code rate,
// normal (64800 bits) and short (16200 bits) frames; 0 where the rate has
// no short frame.
struct S2Rate
{
    Rate rate;
    int normal;
    int kurz;
};
const S2Rate s2Raten[] = {
    {{1, 4}, 16008, 3072},  {{1, 3}, 21408, 5232},  {{2, 5}, 25728, 6312},  {{1, 2}, 32208, 7032},
    {{3, 5}, 38688, 9552},  {{2, 3}, 43040, 10632}, {{3, 4}, 48408, 11712}, {{4, 5}, 51648, 12432},
    {{5, 6}, 53840, 13152}, {{8, 9}, 57472, 14232}, {{9, 10}, 58192, 0},
};

// The constellations of DVB-S2 with their bits per symbol and the code
// rates each is defined for (bit i: s2Raten[i]).
struct S2Konstellation
{
    const char *name;
    int bits;
    unsigned raten;
};
const S2Konstellation s2Konstellationen[] = {
    {"qpsk", 2, 0b11111111111}, {"8psk", 3, 0b11101110000}, {"16apsk", 4, 0b11111100000}, {"32apsk", 5, 0b11111000000}};

// The constellations of DVB-T with their bits per carrier, and its guard
// intervals as a fraction of the symbol (1/nenner).
struct TKonstellation
{
    const char *name;
    int bits;
};
const TKonstellation tKonstellationen[] = {{"qpsk", 2}, {"16qam", 4}, {"64qam", 6}};
const int schutzNenner[] = {4, 8, 16, 32};

QString rateText(const Rate &r)
{
    return QStringLiteral("%1/%2").arg(r.zaehler).arg(r.nenner);
}

template <class Tafel, class Text> QStringList namen(const Tafel &tafel, Text text)
{
    QStringList l;
    for (const auto &t : tafel)
        l << text(t);
    return l;
}

struct Leser
{
    QString *fehler;
    std::nullopt_t nein(const QString &warum) const
    {
        if (fehler)
            *fehler = warum;
        return std::nullopt;
    }
};

std::optional<double> symbolrate(const QString &text, const Leser &l)
{
    const auto sr = zahl(text);
    if (!sr || *sr < 10 || *sr > 45000)
        return l.nein(QStringLiteral("Die Symbolrate „%1“ geht nicht: kS/s von 10 bis 45000, etwa 333 oder 1500.").arg(text));
    return *sr * 1000;
}

std::optional<double> dvbs(const QStringList &t, const Leser &l)
{
    if (t.size() != 3)
        return l.nein(QStringLiteral("DVB-S braucht „s,SYMBOLRATE,FEC“, etwa „s,333,1/2“."));
    const auto sr = symbolrate(t[1], l);
    if (!sr)
        return std::nullopt;
    const auto r = rateLesen(t[2]);
    if (!r || !dvbsRate(*r))
        return l.nein(QStringLiteral("Die Coderate „%1“ gibt es bei DVB-S nicht: %2.").arg(t[2], text::aufzaehlung(dvb::dvbsRaten())));
    // QPSK, the inner code, the Reed-Solomon code (204 bytes carry 188).
    return *sr * 2 * r->wert() * 188.0 / 204.0;
}

std::optional<double> dvbs2(const QStringList &t, const Leser &l)
{
    if (t.size() < 4 || t.size() > 6)
        return l.nein(QStringLiteral("DVB-S2 braucht „s2,SYMBOLRATE,FEC,KONSTELLATION[,kurz][,piloten]“, etwa „s2,333,2/3,qpsk“."));
    const auto sr = symbolrate(t[1], l);
    if (!sr)
        return std::nullopt;
    const S2Konstellation *k = nullptr;
    for (const S2Konstellation &kandidat : s2Konstellationen)
        if (t[3] == QLatin1String(kandidat.name))
            k = &kandidat;
    if (!k)
        return l.nein(QStringLiteral("Die Konstellation „%1“ gibt es bei DVB-S2 nicht: %2.")
                          .arg(t[3], text::aufzaehlung(dvb::s2Konstellationen())));
    bool kurz = false;
    bool piloten = false;
    for (int i = 4; i < t.size(); ++i) {
        bool &schalter = t[i] == QLatin1String("kurz") ? kurz : piloten;
        if ((t[i] != QLatin1String("kurz") && t[i] != QLatin1String("piloten")) || schalter)
            return l.nein(QStringLiteral("„%1“ geht bei DVB-S2 nicht: nach der Konstellation nur „kurz“ und „piloten“, je einmal.").arg(t[i]));
        schalter = true;
    }
    const auto r = rateLesen(t[2]);
    const S2Rate *s2 = nullptr;
    QStringList moeglich;
    for (size_t i = 0; i < std::size(s2Raten); ++i) {
        if (!(k->raten >> i & 1) || (kurz && !s2Raten[i].kurz))
            continue;
        moeglich << rateText(s2Raten[i].rate);
        if (r && gleich(*r, s2Raten[i].rate))
            s2 = &s2Raten[i];
    }
    if (!s2)
        return l.nein(QStringLiteral("Die Coderate „%1“ gibt es bei DVB-S2 %2%3 nicht: %4.")
                          .arg(t[2], QString::fromLatin1(k->name).toUpper(), kurz ? QStringLiteral(" mit kurzen Rahmen") : QString(),
                               moeglich.join(QStringLiteral(", "))));
    // A physical-layer frame: 90 symbols of header, the frame's bits in
    // abschnitte of 90 symbols, with pilots a block of 36 symbols after every 16
    // abschnitte but the last. Its data field carries the BCH block less the
    // 80-bit baseband header.
    const int rahmenBits = kurz ? 16200 : 64800;
    const int abschnitte = rahmenBits / k->bits / 90;
    const int symbole = 90 * (abschnitte + 1) + (piloten ? 36 * ((abschnitte - 1) / 16) : 0);
    return *sr * double((kurz ? s2->kurz : s2->normal) - 80) / symbole;
}

std::optional<double> dvbt(const QStringList &t, const Leser &l)
{
    if (t.size() != 5)
        return l.nein(QStringLiteral("DVB-T braucht „t,BANDBREITE,KONSTELLATION,FEC,SCHUTZINTERVALL“, etwa „t,2000,qpsk,1/2,1/4“."));
    const auto bw = zahl(t[1]);
    if (!bw || t[1].contains(u'.') || *bw < 100 || *bw > 8000)
        return l.nein(QStringLiteral("Die Bandbreite „%1“ geht nicht: kHz von 100 bis 8000, etwa 8000, 2000 oder 500.").arg(t[1]));
    const auto b = std::find_if(std::begin(tKonstellationen), std::end(tKonstellationen),
                                [&](const TKonstellation &k) { return t[2] == QLatin1String(k.name); });
    if (b == std::end(tKonstellationen))
        return l.nein(QStringLiteral("Die Konstellation „%1“ gibt es bei DVB-T nicht: %2.")
                          .arg(t[2], text::aufzaehlung(dvb::tKonstellationen())));
    const auto r = rateLesen(t[3]);
    if (!r || !dvbsRate(*r))
        return l.nein(QStringLiteral("Die Coderate „%1“ gibt es bei DVB-T nicht: %2.").arg(t[3], text::aufzaehlung(dvb::dvbsRaten())));
    const auto g = rateLesen(t[4]);
    if (!g || g->zaehler != 1 || std::find(std::begin(schutzNenner), std::end(schutzNenner), g->nenner) == std::end(schutzNenner))
        return l.nein(QStringLiteral("Das Schutzintervall „%1“ gibt es bei DVB-T nicht: %2.")
                          .arg(t[4], text::aufzaehlung(dvb::schutzintervalle())));
    // 2k mode: 1512 data carriers per symbol of 2048 elementary periods,
    // each 7/8 µs divided by the bandwidth in MHz; the guard lengthens the
    // symbol, and the Reed-Solomon code carries 188 bytes in 204.
    const double periodeS = 7.0 / (8.0 * (*bw / 1000.0)) * 1e-6;
    const double symbolS = 2048 * periodeS * (1 + g->wert());
    return 1512.0 * b->bits * r->wert() * 188.0 / 204.0 / symbolS;
}

} // namespace

namespace dvb {

QStringList dvbsRaten()
{
    return namen(sRaten, rateText);
}

QStringList alleRaten()
{
    std::vector<Rate> alle(std::begin(sRaten), std::end(sRaten));
    for (const S2Rate &r : ::s2Raten)
        if (!dvbsRate(r.rate))
            alle.push_back(r.rate);
    std::sort(alle.begin(), alle.end(), [](const Rate &a, const Rate &b) { return a.wert() < b.wert(); });
    return namen(alle, rateText);
}

QStringList s2Konstellationen()
{
    return namen(::s2Konstellationen, [](const S2Konstellation &k) { return QString::fromLatin1(k.name); });
}

QStringList tKonstellationen()
{
    return namen(::tKonstellationen, [](const TKonstellation &k) { return QString::fromLatin1(k.name); });
}

QStringList schutzintervalle()
{
    return namen(schutzNenner, [](int n) { return QStringLiteral("1/%1").arg(n); });
}

std::optional<double> tsRateGenau(const QString &text, QString *fehler)
{
    const Leser l{fehler};
    const QStringList t = text.split(u',');
    if (t[0] == QLatin1String("s"))
        return dvbs(t, l);
    if (t[0] == QLatin1String("s2"))
        return dvbs2(t, l);
    if (t[0] == QLatin1String("t"))
        return dvbt(t, l);
    return l.nein(QStringLiteral("Die Norm „%1“ gibt es nicht: s (DVB-S), s2 (DVB-S2) oder t (DVB-T), etwa „s2,333,2/3,qpsk“.").arg(t[0]));
}

std::optional<qint64> tsRate(const QString &text, QString *fehler)
{
    const auto r = tsRateGenau(text, fehler);
    if (!r)
        return std::nullopt;
    return qint64(std::floor(*r));
}

} // namespace dvb
