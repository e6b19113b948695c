/*
 * Translates a choice of stream into command-line arguments and back. Both directions work on a
 * flat list of option and value in turn, and must agree on names and on the order within the
 * comma-separated values: a part added in argumente() needs its reading in aus(). Fields that the
 * chosen form does not use are not written, so after a round trip they hold their defaults.
 */
#include "sendewegwahl.h"

QStringList Sendewegwahl::argumente() const
{
    QStringList a;
    switch (art) {
    case Art::Aus:
        // An empty list stands for no video; aus() turns it back into a default Sendewegwahl.
        return a;
    case Art::Ts:
        a << QStringLiteral("--ts") << ziel;
        break;
    case Art::Rtmp:
        a << QStringLiteral("--rtmp") << ziel;
        break;
    case Art::Y4m:
        a << QStringLiteral("--y4m") << ziel;
        break;
    }
    if (art == Art::Ts) {
        switch (norm) {
        case Norm::S:
            a << QStringLiteral("--dvb") << QStringLiteral("s,%1,%2").arg(symbolrate, fec);
            break;
        case Norm::S2: {
            // With symbol rate 333, FEC 1/2, qpsk and short frames this gives
            // "s2,333,1/2,qpsk,kurz". The flags come last because aus() looks for them from the
            // fifth part on.
            QString n = QStringLiteral("s2,%1,%2,%3").arg(symbolrate, fec, konstellation);
            if (kurz)
                n += QStringLiteral(",kurz");
            if (piloten)
                n += QStringLiteral(",piloten");
            a << QStringLiteral("--dvb") << n;
            break;
        }
        case Norm::T:
            a << QStringLiteral("--dvb") << QStringLiteral("t,%1,%2,%3,%4").arg(bandbreite, konstellation, fec, schutz);
            break;
        case Norm::Rate:
            a << QStringLiteral("--ts-rate") << rate;
            break;
        }
        // A fixed rate takes no margin, and an empty field leaves the option out.
        if (norm != Norm::Rate && !marge.isEmpty())
            a << QStringLiteral("--ts-marge") << marge;
    }
    // Uncoded video has neither codec nor sound.
    if (art != Art::Y4m) {
        a << QStringLiteral("--codec") << codec;
        if (ton != QLatin1String("kein")) {
            // The sound's name comes first, then the identification, then "allein":
            // "stille,morse=20/800,allein" for 20 words per minute at 800 Hz.
            QString t = ton;
            if (kennton == QLatin1String("morse"))
                t += QStringLiteral(",morse=%1/%2").arg(wpm, hz);
            else if (kennton == QLatin1String("sprache"))
                t += QStringLiteral(",sprache");
            if (allein && kennton != QLatin1String("aus"))
                t += QStringLiteral(",allein");
            a << QStringLiteral("--ton") << t;
        }
    }
    a << QStringLiteral("--format") << format;
    if (!seiten.isEmpty())
        a << QStringLiteral("--seitenverhaeltnis") << seiten;
    return a;
}

// Options with other names are passed over with their value, and of a repeated option the later
// one holds.
Sendewegwahl Sendewegwahl::aus(const QStringList &argumente)
{
    Sendewegwahl w;
    // Steps in pairs, so each option must have its value; a last one without a value is not read.
    for (qsizetype i = 0; i + 1 < argumente.size(); i += 2) {
        const QString &name = argumente[i];
        const QString &wert = argumente[i + 1];
        if (name == QLatin1String("--ts") || name == QLatin1String("--rtmp") || name == QLatin1String("--y4m")) {
            w.art = name == QLatin1String("--ts") ? Art::Ts : name == QLatin1String("--rtmp") ? Art::Rtmp : Art::Y4m;
            w.ziel = wert;
        } else if (name == QLatin1String("--ts-rate")) {
            w.norm = Norm::Rate;
            w.rate = wert;
        } else if (name == QLatin1String("--dvb")) {
            const QStringList t = wert.split(u',');
            // split() gives at least one part, so t[0] exists. A value with the wrong number of
            // parts changes nothing, and the norm stays as it was.
            if (t[0] == QLatin1String("s") && t.size() == 3) {
                w.norm = Norm::S;
                w.symbolrate = t[1];
                w.fec = t[2];
            } else if (t[0] == QLatin1String("s2") && t.size() >= 4) {
                w.norm = Norm::S2;
                w.symbolrate = t[1];
                w.fec = t[2];
                w.konstellation = t[3];
                // Searched from the fifth part on, in either order.
                w.kurz = t.mid(4).contains(QStringLiteral("kurz"));
                w.piloten = t.mid(4).contains(QStringLiteral("piloten"));
            } else if (t[0] == QLatin1String("t") && t.size() == 5) {
                w.norm = Norm::T;
                w.bandbreite = t[1];
                w.konstellation = t[2];
                w.fec = t[3];
                w.schutz = t[4];
            }
        } else if (name == QLatin1String("--ts-marge")) {
            w.marge = wert;
        } else if (name == QLatin1String("--codec")) {
            w.codec = wert;
        } else if (name == QLatin1String("--ton")) {
            const QStringList teile = wert.split(u',');
            w.ton = teile.first();
            for (const QString &teil : teile.mid(1)) {
                if (teil == QLatin1String("allein")) {
                    w.allein = true;
                } else if (teil == QLatin1String("sprache")) {
                    w.kennton = teil;
                } else if (teil.startsWith(QLatin1String("morse"))) {
                    w.kennton = QStringLiteral("morse");
                    // Skips the six characters of "morse=": from "morse=20/800" remains "20/800",
                    // so wpm is 20 and hz 800. A bare "morse" leaves an empty first part, and both
                    // keep their defaults.
                    const QStringList zahlen = teil.mid(6).split(u'/');
                    if (!zahlen.first().isEmpty())
                        w.wpm = zahlen.first();
                    if (zahlen.size() > 1)
                        w.hz = zahlen[1];
                }
            }
        } else if (name == QLatin1String("--format")) {
            w.format = wert;
        } else if (name == QLatin1String("--seitenverhaeltnis")) {
            w.seiten = wert;
        }
    }
    return w;
}
