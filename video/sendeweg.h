#pragma once
// Where the air picture goes as a video stream, and in what form:
//   y4m   raw YUV4MPEG2 frames to a file, a named pipe or standard output;
//   ts    an MPEG transport stream for a DVB modulator, encoded and muxed
//         here, at the constant rate of its channel (null packets fill the
//         gaps), to UDP, SRT, a file, a named pipe or standard output;
//   rtmp  H.264 and AAC in FLV to a streaming server.
// For a transport stream the rate budget is worked out here: what the tables
// (PAT and PMT ten times a second, the SDT once a second), the PCRs, the
// sound and the packets' own headers take leaves the video's rate, less a
// margin that keeps the multiplexer from ever running over.

#include "video/y4m.h"

#include <QString>

#include <optional>

namespace sendeweg {

enum class Art { Y4m, Ts, Rtmp };
enum class Codec { H264, H265, Mpeg2 };
enum class Ton { Kein, Stille, Ton1kHz };

// How often the multiplexer repeats its tables and clock: PAT and PMT a bit
// more often than every 100 ms, since one is sent at the first packet after
// its time; the SDT every second; a PCR every 30 ms.
constexpr double patPeriodeS = 0.09;
constexpr double sdtPeriodeS = 1.0;
constexpr int pcrPeriodeMs = 30;

inline const QString anbieterVorgabe = QStringLiteral("ATV-Flimmrix");

struct Weg
{
    Art art = Art::Y4m;
    QString ziel;
    y4m::Format format;
    Codec codec = Codec::H264;
    Ton ton = Ton::Kein;
    QString norm;       // the modulator's settings ("s2,333,2/3,qpsk"); empty: tsRate as given
    qint64 tsRate = 0;  // bit/s
    QString anbieter = anbieterVorgabe;
    // The DATV stations' own convention.
    int pmtPid = 4095;
    int videoPid = 256;
    int audioPid = 257;
    int dienst = 1;     // service id

    static Weg y4mNach(const y4m::Format &f, const QString &ziel)
    {
        Weg w;
        w.ziel = ziel;
        w.format = f;
        return w;
    }
    // A network target: a receiver that goes away is no end of the stream.
    bool imNetz() const;
    // Whether the target can be opened again once a stream to it ended: a
    // file, a named pipe (its next reader), a server, not standard output.
    bool wiederOeffenbar() const { return ziel != QLatin1String("-"); }
    bool operator==(const Weg &o) const;
};

// The rates of an encoded stream, bit/s.
struct Raten
{
    qint64 ts = 0;    // the transport stream's (0 for RTMP)
    qint64 video = 0; // what the video encoder is given
    int audio = 0;    // the sound's, 0 without
};

// The rates for w; nothing, with a German reason naming the smallest usable
// transport stream rate, when what is left for the video is too little for
// its format and codec.
std::optional<Raten> raten(const Weg &w, QString *fehler);

// A codec's names: on the command line, for the operator, libavcodec's encoder.
struct CodecDaten
{
    Codec codec;
    const char *name;
    const char *anzeige;
    const char *encoder;
};
const CodecDaten &codecDaten(Codec c);

// The names the command line and the side file use.
QString codecName(Codec c);
// As the operator reads it: "H.264".
QString codecAnzeige(Codec c);
std::optional<Codec> codecLesen(const QString &text, QString *fehler);
QString tonName(Ton t);
std::optional<Ton> tonLesen(const QString &text, QString *fehler);
// A rate in bit/s, digits only, with an optional k or M ("440310", "2500k",
// "2M"): from 10 kbit/s to 100 Mbit/s.
std::optional<qint64> rateLesen(const QString &text, QString *fehler);
// A PID from 32 to 8190 (below are the tables', 8191 is the null packets').
std::optional<int> pidLesen(const QString &text, QString *fehler);
// The German "1,23 Mbit/s" or "440 kbit/s".
QString rateText(qint64 bits);

} // namespace sendeweg
