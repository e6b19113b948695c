#include "sendeweg.h"

#include "kennung/morse.h"

#include <QLocale>
#include <QStringList>
#include <QUrl>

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

constexpr double paketBits = 188 * 8;
constexpr double tsNutzlast = 184.0 / 188.0; // a packet's payload
// A video PES header with both time stamps and, on average, half a packet of
// stuffing at the end of each frame.
constexpr double pesBytesJeRahmen = 19 + 92;
// MPEG-1 Layer II at 48 kHz: 1152 samples a frame.
constexpr double tonRahmenJeSekunde = 48000.0 / 1152;
// The receiver's buffer for MPEG-1 audio, and the share of it we fill at most.
constexpr double tonPufferBytes = 3584 * 0.9;
// MPEG-2 Main Profile at Main Level, which SD MPEG-2 declares: its largest
// rate and decoder buffer.
constexpr qint64 mpeg2MlRate = 15000000;
constexpr double mpeg2MlPufferBits = 1835008;

int audioRate(const sendeweg::Weg &w)
{
    if (w.ton == sendeweg::Ton::Kein)
        return 0;
    if (w.art == sendeweg::Art::Rtmp)
        return 128000;
    // In a narrow channel the sound gets half, so that more is left for the picture.
    return w.tsRate >= 1000000 ? 64000 : 32000;
}

// The tables at the usual periods take more than a tenth of a narrow channel.
bool schmal(double rate)
{
    const sendeweg::Multiplex ueblich;
    return (2 / ueblich.patPeriodeS + 1 / ueblich.sdtPeriodeS) * paketBits > rate / 10;
}

// The multiplexer's settings at rate with the sound at audio bit/s and the PCR
// every pcrMs: a narrow channel's tables as seldom as allowed (PAT and PMT
// within 0.5 s, the SDT within 2 s, each sent up to two packets late); the
// frames no earlier than the sound's buffer allows.
sendeweg::Multiplex multiplex(double rate, int audio, int pcrMs)
{
    sendeweg::Multiplex m;
    const double paketS = paketBits / rate;
    if (schmal(rate)) {
        m.patPeriodeS = 0.45 - 2 * paketS;
        m.sdtPeriodeS = 1.9 - 2 * paketS;
    }
    m.pcrPeriodeMs = pcrMs;
    if (audio) {
        // About 770 bytes of sound a PES: five whole packets.
        const double rahmenBytes = 144.0 * audio / 48000;
        m.tonRahmenJePes = std::max(1, int(768 / rahmenBytes));
        const double tonS = m.tonRahmenJePes / tonRahmenJeSekunde;
        m.verzugMs = std::min(m.verzugMs, int((tonPufferBytes / (audio / 8.0) - tonS) * 1000));
        m.vbvSekunden = std::min(m.vbvSekunden, 0.8 * m.verzugMs / 1000);
    }
    return m;
}

// The video's rate in a transport stream of rate with the multiplexer set to
// m: what is left besides the tables, the sound in whole packets, the video's
// PES headers and stuffing, and the PCR packets, less the spare room. A PCR
// rides in a video packet when it is due while a frame is being sent, so it
// takes a packet of its own as often as the video leaves the channel to the
// others.
double videoRate(double rate, const sendeweg::Multiplex &m, int audio, int bilder)
{
    double neben = (2 / m.patPeriodeS + 1 / m.sdtPeriodeS) * paketBits;
    if (audio) {
        const double pesBytes = 14 + m.tonRahmenJePes * 144.0 * audio / 48000;
        neben += tonRahmenJeSekunde / m.tonRahmenJePes * std::ceil(pesBytes / 184) * paketBits;
    }
    const double pcr = 1000.0 / m.pcrPeriodeMs * paketBits;
    if (pcr > rate / 2)
        return -1;
    // video + neben + pcr * (1 - video / rate) = rate * (1 - reserve), video
    // counted with its packets' headers, PES headers and stuffing.
    const double videoTs = (rate * (1 - sendeweg::Multiplex::reserve) - neben - pcr) / (1 - pcr / rate);
    return videoTs * tsNutzlast - bilder * pesBytesJeRahmen * 8;
}

// The video's rate and the multiplexer's settings at rate: the PCR within
// 40 ms where the channel is not narrow (due every 30 ms, or earlier where a
// PCR sent up to four packets late, behind tables, sound and a frame's
// start, would come later); where it is narrow, within 40 ms where that
// leaves the video mindestens, else as seldom as never to be more than
// 100 ms apart.
std::pair<double, sendeweg::Multiplex> videoRate(double rate, int audio, int bilder, double mindestens)
{
    const double paketMs = paketBits / rate * 1000;
    const auto mit = [&](int pcrMs) {
        const sendeweg::Multiplex m = multiplex(rate, audio, pcrMs);
        return std::pair{videoRate(rate, m, audio, bilder), m};
    };
    if (!schmal(rate))
        return mit(std::min(30, int(40 - 4 * paketMs - 1)));
    const int pcr40 = int(40 - 3 * paketMs - 1);
    if (pcr40 >= 20)
        if (auto v = mit(pcr40); v.first >= mindestens)
            return v;
    // A PCR due just as PAT, PMT and SDT are comes behind them and the
    // packet being written: four packets late. In the narrowest channels,
    // where that would leave no PCR a packet apart from the next, three:
    // there a PCR goes ahead of the tables where it must (video/pcrvorzug.h).
    int pcr100 = int(100 - 4 * paketMs - 1);
    if (pcr100 < 2 * paketMs)
        pcr100 = int(100 - 3 * paketMs - 1);
    // Packets so long that a PCR in every other one could not keep them
    // within 100 ms: no stream a receiver accepts.
    auto v = pcr100 < 2 * paketMs ? std::pair{-1.0, multiplex(rate, audio, std::max(20, pcr100))} : mit(pcr100);
    v.second.pcrGrenzeMs = 100;
    return v;
}

} // namespace

namespace sendeweg {

bool Weg::imNetz() const
{
    return art == Art::Rtmp || netzZiel(ziel);
}

bool srtZiel(const QString &ziel)
{
    return ziel.startsWith(QLatin1String("srt://"));
}

bool netzZiel(const QString &ziel)
{
    return ziel.startsWith(QLatin1String("udp://")) || srtZiel(ziel);
}

quint16 rtmpPort(const QString &ziel)
{
    const QUrl url(ziel);
    return quint16(url.port(url.scheme() == QLatin1String("rtmps") ? 443 : 1935));
}

bool Weg::operator==(const Weg &o) const
{
    return art == o.art && ziel == o.ziel && format.breite == o.format.breite && format.hoehe == o.format.hoehe
           && format.bilder == o.format.bilder && format.seiten == o.format.seiten && codec == o.codec && ton == o.ton
           && kennton == o.kennton           && norm == o.norm && tsRate == o.tsRate && margePpm == o.margePpm && anbieter == o.anbieter && pmtPid == o.pmtPid
           && videoPid == o.videoPid && audioPid == o.audioPid && dienst == o.dienst;
}

qint64 muxRate(const Weg &w)
{
    return w.norm.isEmpty() ? w.tsRate : w.tsRate - (w.tsRate * w.margePpm + 999999) / 1000000;
}

std::optional<int> margeLesen(const QString &text, QString *fehler)
{
    bool ok = false;
    const int ppm = text.toInt(&ok);
    const bool ziffern = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !ziffern || ppm > margeGroesste)
        return nein(fehler, QStringLiteral("Die Marge „%1“ geht nicht: 0 bis %2 ppm (Millionstel), etwa %3.")
                                .arg(text)
                                .arg(margeGroesste)
                                .arg(margeVorgabe));
    return ppm;
}

std::optional<Raten> raten(const Weg &w, QString *fehler)
{
    Raten r;
    r.audio = audioRate(w);
    const double punkte = double(w.format.breite) * w.format.hoehe * w.format.bilder;
    if (w.art == Art::Rtmp) {
        r.video = qint64(punkte * 0.1);
        return r;
    }
    r.ts = muxRate(w);
    const auto mindestens = [&](const Weg &x) {
        return std::max(20000.0, double(x.format.breite) * x.format.hoehe * x.format.bilder * mindestBitsProPunkt(x.codec));
    };
    const auto reicht = [&](const Weg &x, double rate) {
        Weg y = x;
        y.tsRate = qint64(rate);
        y.norm.clear();
        const double m = mindestens(y);
        return videoRate(rate, audioRate(y), y.format.bilder, m).first >= m;
    };
    const auto [video, mux] = videoRate(double(r.ts), r.audio, w.format.bilder, mindestens(w));
    if (video < mindestens(w)) {
        // The smallest rate that serves this stream, in whole kbit/s; and
        // what would serve it at this rate, where anything would.
        double unten = double(r.ts), oben = 100e6;
        while (oben - unten > 500) {
            const double mitte = (unten + oben) / 2;
            (reicht(w, mitte) ? oben : unten) = mitte;
        }
        // One change that would do at this rate, where one would; else the
        // most frugal stream and its own smallest rate.
        const auto kleiner = [&](Weg x, int breite, int hoehe) {
            const bool kleiner = double(breite) * hoehe < double(x.format.breite) * x.format.hoehe;
            x.format.breite = breite;
            x.format.hoehe = hoehe;
            return std::pair{x, kleiner};
        };
        const int h = w.format.hoehe;
        const int halbeHoehe = h == 480 || h == 240 || h == 120 ? 240 : 288; // NTSC's or PAL's
        Weg h265 = w, still = w;
        h265.codec = Codec::H265;
        still.ton = Ton::Kein;
        const std::pair<Weg, bool> versuche[] = {
            {h265, w.codec != Codec::H265},
            kleiner(w, 352, halbeHoehe),
            kleiner(w, 176, halbeHoehe / 2),
            {still, w.ton != Ton::Kein},
        };
        const char *namen[] = {"mit H.265", nullptr, nullptr, "ohne Ton"};
        QStringList anders;
        for (int i = 0; i < 4; ++i)
            if (versuche[i].second && reicht(versuche[i].first, double(r.ts)))
                anders << (namen[i] ? QString::fromLatin1(namen[i])
                                    : QStringLiteral("mit %1x%2").arg(versuche[i].first.format.breite).arg(versuche[i].first.format.hoehe));
        QString keine;
        Weg sparsam = kleiner(w, 176, halbeHoehe / 2).first;
        sparsam.codec = Codec::H265;
        sparsam.ton = Ton::Kein;
        const QString sparsamText = QStringLiteral("%1x%2@%3 in H.265 ohne Ton")
                                        .arg(sparsam.format.breite)
                                        .arg(sparsam.format.hoehe)
                                        .arg(sparsam.format.bilder);
        if (anders.isEmpty() && reicht(sparsam, double(r.ts))) {
            anders << QStringLiteral("mit ") + sparsamText;
        } else if (anders.isEmpty()) {
            double u = 10000, o = 100e6;
            while (o - u > 500) {
                const double m = (u + o) / 2;
                (reicht(sparsam, m) ? o : u) = m;
            }
            keine = QStringLiteral("; mit keiner Einstellung reicht sie: der sparsamste Strom (%1) braucht %2")
                        .arg(sparsamText, rateText(qint64(std::ceil(o / 1000) * 1000)));
        }
        return nein(fehler, QStringLiteral("Die Transportstrom-Rate %1 reicht für %2x%3@%4 in %5%6 nicht: "
                                           "es braucht mindestens %7%8%9.")
                                .arg(rateText(r.ts))
                                .arg(w.format.breite)
                                .arg(w.format.hoehe)
                                .arg(w.format.bilder)
                                .arg(codecAnzeige(w.codec), r.audio ? QStringLiteral(" mit Ton") : QString(),
                                     rateText(qint64(std::ceil(oben / 1000) * 1000)),
                                     anders.isEmpty() ? QString()
                                                      : QStringLiteral(" (bei dieser Rate ginge es %1)")
                                                            .arg(anders.join(QStringLiteral(" oder "))),
                                     keine));
    }
    r.mux = mux;
    r.video = qint64(std::floor(video));
    if (w.codec == Codec::Mpeg2 && !w.format.hd()) {
        // What Main Profile at Main Level allows; the rest of the channel is
        // null packets.
        r.video = std::min(r.video, mpeg2MlRate);
        r.mux.vbvSekunden = std::min(r.mux.vbvSekunden, mpeg2MlPufferBits / double(r.video));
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

QString tonwahlText(const Tonwahl &t)
{
    QString text = tonName(t.ton);
    const Kennton &k = t.kennton;
    if (k.wpm > 0)
        text += k.hz == Kennton().hz ? QStringLiteral(",morse=%1").arg(k.wpm) : QStringLiteral(",morse=%1/%2").arg(k.wpm).arg(k.hz);
    if (k.sprache)
        text += QStringLiteral(",sprache");
    if (k.allein)
        text += QStringLiteral(",allein");
    return text;
}

std::optional<Tonwahl> tonwahlLesen(const QString &text, QString *fehler)
{
    const QStringList teile = text.split(u',');
    Tonwahl t;
    const auto ton = tonLesen(teile.first(), fehler);
    if (!ton)
        return std::nullopt;
    t.ton = *ton;
    const auto falsch = [&](const QString &teil) {
        return nein(fehler, QStringLiteral("„%1“ gibt es im Ton nicht: morse, morse=WPM oder morse=WPM/HZ (%2 bis %3 "
                                           "Wörter je Minute, %4 bis %5 Hz), sprache, allein.")
                                .arg(teil.left(40))
                                .arg(morse::langsamstWpm)
                                .arg(morse::schnellstWpm)
                                .arg(Kennton::tiefsterHz)
                                .arg(Kennton::hoechsterHz));
    };
    for (qsizetype i = 1; i < teile.size(); ++i) {
        const QString &teil = teile[i];
        if (teil == QLatin1String("sprache")) {
            t.kennton.sprache = true;
        } else if (teil == QLatin1String("allein")) {
            t.kennton.allein = true;
        } else if (teil == QLatin1String("morse")) {
            t.kennton.wpm = Kennton::wpmVorgabe;
        } else if (teil.startsWith(QLatin1String("morse="))) {
            const QStringList zahlen = teil.mid(6).split(u'/');
            bool ok = false, hzOk = true;
            const int wpm = zahlen[0].toInt(&ok);
            const int hz = zahlen.size() == 2 ? zahlen[1].toInt(&hzOk) : Kennton().hz;
            if (!ok || !hzOk || zahlen.size() > 2 || wpm < morse::langsamstWpm || wpm > morse::schnellstWpm
                || hz < Kennton::tiefsterHz || hz > Kennton::hoechsterHz)
                return falsch(teil);
            t.kennton.wpm = wpm;
            t.kennton.hz = hz;
        } else {
            return falsch(teil);
        }
    }
    if (t.kennton.an() && t.ton == Ton::Kein)
        return nein(fehler, QStringLiteral("Die Kennung im Ton braucht einen Ton: stille oder 1khz."));
    if (t.kennton.allein && !t.kennton.an())
        return nein(fehler, QStringLiteral("„allein“ gilt nur mit morse oder sprache."));
    if (t.kennton.wpm > 0 && t.kennton.sprache)
        return nein(fehler, QStringLiteral("Die Kennung im Ton ist gemorst oder gesprochen, nicht beides."));
    return t;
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
