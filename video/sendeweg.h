#pragma once
// Where the air picture goes as a video stream, and in what form:
//   y4m   raw YUV4MPEG2 frames to a file, a named pipe or standard output;
//   ts    an MPEG transport stream for a DVB modulator, encoded and muxed
//         here, at the constant rate of its channel (null packets fill the
//         gaps), to UDP, SRT, a file, a named pipe or standard output;
//   rtmp  H.264 and AAC in FLV to a streaming server.
// For a transport stream the rate budget is worked out here from what the
// multiplexer really sends: its tables, a packet of its own for every PCR
// (a still picture leaves the video's packets too few to carry them), the
// sound in whole packets, and the packets' own headers and stuffing; what is
// left, less the stated spare room, is the video's. Where the channel is
// narrow, tables and clock repeat as seldom as DVB's measurement guidelines
// allow.

#include "video/y4m.h"

#include <QString>

#include <optional>

namespace sendeweg {

enum class Art { Y4m, Ts, Rtmp };
enum class Codec { H264, H265, Mpeg2 };
enum class Ton { Kein, Stille, Ton1kHz };

inline const QString anbieterVorgabe = QStringLiteral("ATV-Flimmrix");

// The station's identification in the stream's sound, at every
// identification: the call sign in Morse (wpm 0: none) or spoken, mixed over
// the programme's sound, or alone (the programme gives way while it sounds).
struct Kennton
{
    int wpm = 0;
    int hz = 800;
    bool sprache = false;
    bool allein = false;
    static constexpr int wpmVorgabe = 20, tiefsterHz = 300, hoechsterHz = 3000;
    bool an() const { return wpm > 0 || sprache; }
    bool operator==(const Kennton &o) const
    {
        return wpm == o.wpm && hz == o.hz && sprache == o.sprache && allein == o.allein;
    }
};

// How far below its channel's rate a stream for a modulator runs, in
// millionths. The PC's clock and the modulator's each keep within about
// 50 ppm of their rate (ordinary crystals; a TCXO does better): 100 ppm below
// is more than both together, so a fast PC clock never overfills the
// modulator, which pads what is missing with null packets of its own (at
// 440 kbit/s one every 34 s).
constexpr int margeVorgabe = 100;
constexpr int margeGroesste = 10000;

struct Weg
{
    Art art = Art::Y4m;
    QString ziel;
    y4m::Format format;
    Codec codec = Codec::H264;
    Ton ton = Ton::Kein;
    Kennton kennton;
    QString norm;       // the modulator's settings ("s2,333,2/3,qpsk"); empty: tsRate as given
    qint64 tsRate = 0;  // bit/s: the channel's, or the one given
    int margePpm = margeVorgabe; // below the channel's rate, with a norm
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

// How the multiplexer is set for a transport stream.
struct Multiplex
{
    double patPeriodeS = 0.09; // PAT and PMT
    double sdtPeriodeS = 1.0;
    int pcrPeriodeMs = 30;
    // The most a PCR may come after the last: 40 ms, 100 in a narrow
    // channel that cannot afford that.
    int pcrGrenzeMs = 40;
    // How long before its decode time a frame may be sent, and the video
    // encoder's buffer, which must be smaller, so that a large frame still
    // arrives in time; the sound's frames per PES. Together they keep the
    // receiver's sound buffer (3584 bytes for MPEG-1 audio) from running over.
    int verzugMs = 700;
    double vbvSekunden = 0.5;
    int tonRahmenJePes = 0;
    // The stated spare room: the share of the channel left to null packets
    // at least.
    static constexpr double reserve = 0.05;
};

// The rates of an encoded stream, bit/s.
struct Raten
{
    qint64 ts = 0;    // the transport stream's (0 for RTMP)
    qint64 video = 0; // what the video encoder is given
    int audio = 0;    // the sound's, 0 without
    Multiplex mux;
};

// The rate the stream runs at: the channel's less the margin where the
// modulator's settings gave it, else the one given.
qint64 muxRate(const Weg &w);
// A margin in ppm, 0 to margeGroesste.
std::optional<int> margeLesen(const QString &text, QString *fehler);

// The rates for w; nothing, with a German reason naming the smallest usable
// transport stream rate, when what is left for the video is too little for
// its format and codec.
std::optional<Raten> raten(const Weg &w, QString *fehler);

// A transport stream's target in the network: UDP datagrams or an SRT
// connection (the others are files, named pipes and standard output).
bool netzZiel(const QString &ziel);
bool srtZiel(const QString &ziel);
// The port of a streaming server's address: the one given, else RTMP's
// (1935) or, for rtmps://, TLS's (443).
quint16 rtmpPort(const QString &ziel);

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
// The sound as --ton gives it: "stille", "1khz,morse=20/800,allein",
// "stille,sprache": the sound, then the identification in it.
struct Tonwahl
{
    Ton ton = Ton::Kein;
    Kennton kennton;
};
QString tonwahlText(const Tonwahl &t);
std::optional<Tonwahl> tonwahlLesen(const QString &text, QString *fehler);
// A rate in bit/s, digits only, with an optional k or M ("440310", "2500k",
// "2M"): from 10 kbit/s to 100 Mbit/s.
std::optional<qint64> rateLesen(const QString &text, QString *fehler);
// A PID from 32 to 8190 (below are the tables', 8191 is the null packets').
std::optional<int> pidLesen(const QString &text, QString *fehler);
// The German "1,23 Mbit/s" or "440 kbit/s".
QString rateText(qint64 bits);

} // namespace sendeweg
