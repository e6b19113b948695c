#pragma once
// What the dialog "Sendeweg …" shows, field by field, and the options it
// stands for: the same options the command line takes, so that one reader
// checks both and the side file keeps the choice as those options.

#include <QString>
#include <QStringList>

struct Sendewegwahl
{
    enum class Art { Aus, Ts, Rtmp, Y4m };
    enum class Norm { S2, S, T, Rate };

    Art art = Art::Aus;
    QString ziel;
    Norm norm = Norm::S2;
    QString symbolrate = QStringLiteral("333"); // kS/s
    QString fec = QStringLiteral("2/3");
    QString konstellation = QStringLiteral("qpsk");
    bool kurz = false;
    bool piloten = false;
    QString bandbreite = QStringLiteral("2000"); // kHz
    QString schutz = QStringLiteral("1/4");
    QString rate = QStringLiteral("440310");     // bit/s
    QString marge;                               // ppm below the channel's; empty: the default
    QString codec = QStringLiteral("h264");
    QString format = QStringLiteral("720x576@25");
    QString seiten;                              // empty: as the air picture
    QString ton = QStringLiteral("kein");
    // The identification in the sound: none ("aus"), "morse" at wpm and hz, or "sprache"; alone or over the sound.
    QString kennton = QStringLiteral("aus");
    QString wpm = QStringLiteral("20");
    QString hz = QStringLiteral("800");
    bool allein = false;

    // The options; empty for no stream.
    QStringList argumente() const;
    // The fields from such options; what they do not say stays as above.
    static Sendewegwahl aus(const QStringList &argumente);

    bool operator==(const Sendewegwahl &o) const { return argumente() == o.argumente() && art == o.art; }
};
