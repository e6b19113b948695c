#pragma once
// One run of the encoder thread (Kodierer::laufen): its FFmpeg objects and
// what it counts. Set up and torn down in three parts: the way out, with
// its connection, the multiplexer and the transport stream's own packets
// (kodierer_ausgang.cpp); the encoders (kodierer_encoder.cpp); and the
// frame loop (kodierer.cpp). Only for the encoder module's own files.

#include "video/avbesitz.h"
#include "video/kodierer.h"
#include "video/pcrvorzug.h"
#include "video/serverwache.h"
#include "video/videoausgang.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <tuple>

struct Kodierer::Lauf
{
    Kodierer &k;
    const sendeweg::Weg &w;
    sendeweg::Raten raten;
    const AVOutputFormat *format = nullptr;
    // Declared before what uses them: freed after it.
    avbesitz::Verbindung netz;  // UDP or SRT
    avbesitz::Verbindung rtmp;  // the streaming server, the multiplexer's own connection
    avbesitz::Eigen eigen;      // the multiplexer's bytes, through tsSchreiben
    avbesitz::Codec video;
    avbesitz::Codec ton;
    avbesitz::Bild bild;
    avbesitz::Bild tonBild;
    avbesitz::Paket paket;
    avbesitz::Mux mux;
    AVStream *videoStrom = nullptr; // the multiplexer's
    AVStream *tonStrom = nullptr;
    std::unique_ptr<Videoausgang> datei;
    Serverwache serverwache; // of an RTMP connection
    bool kopfGeschrieben = false;
    bool neuerSchluessel = true;
    qint64 erste = -1;
    qint64 tonProben = 0;
    // Sound from outside, mono float samples, used before the stream's own;
    // kept at most half a second ahead (the oldest go), so that it stays
    // with the pictures.
    QByteArray tonVorrat;
    qsizetype tonAb = 0;
    void tonNehmen(const QByteArray &proben);
    // The identification still to sound, and how far it sounded.
    QByteArray kennungVorrat;
    qsizetype kennungAb = 0;
    void kennungNehmen(const QByteArray &proben);
    // The multiplexer's piece of the stream since it was last started (a
    // reader that stalled ends a piece): where it began in frames and sound
    // samples, and the bytes it wrote.
    qint64 abschnittBild = 0;
    qint64 abschnittTon = 0;
    qint64 abschnittBytes = 0;
    QByteArray rest; // a packet begun but not ended
    // When the date and time go out next (TDT, then TOT in the null packet
    // after it).
    qint64 zeitFaelligMs = 0;
    bool totDran = false;
    std::optional<PcrVorzug> pcrVorzug;
    QByteArray stueck;     // a frame's packets for the file or pipe
    QByteArray name;       // the SDT's service name as it goes out
    QByteArray muxName;    // as the multiplexer writes it
    int sdtVersion = 0;    // of the renamed SDT
    int eigeneVersion = 0; // of the multiplexer's own
    // The continuity counters as they go out, by PID (-1: none sent yet): a
    // new piece's multiplexer starts its own anew, the stream's run on.
    std::array<int, 8192> zaehler;
    qint64 tsBytes = 0;         // that left the machine
    qint64 unterwegs = 0;       // in the datagram being filled
    QString stoerungText;       // why packets stay on the machine
    QElapsedTimer stoerungSeit; // since the last one that stayed
    static constexpr qint64 stoerungHaltMs = 2000;
    qint64 videoBytes = 0;
    QElapsedTimer uhr;
    std::deque<std::tuple<qint64, qint64, qint64>> proben; // ms, TS bytes, video bytes

    explicit Lauf(Kodierer &kodierer) : k(kodierer), w(kodierer.m_weg) { zaehler.fill(-1); }

    bool ts() const { return w.art == sendeweg::Art::Ts; }

    // Everything up to the first frame; a German reason when it cannot be.
    QString oeffnen();

    // kodierer_ausgang.cpp
    // The way out: the network connection or the file, and the transport
    // stream's own packets after the multiplexer.
    QString ausgangOeffnen();
    // The multiplexer for the next piece of the stream; a piece after the
    // first marks its first packets discontinuous (its clock starts anew).
    QString muxOeffnen(bool diskontinuitaet);
    // The multiplexer's end: what it still holds goes out.
    void muxSchliessen();
    void muxFreigeben();
    // The reader was away (a stalled pipe): the stream goes on from frame nummer.
    QString neuerAbschnitt(qint64 nummer);
    int tsPakete(const char *daten, int laenge);
    void weiterzaehlen(QByteArray &paket);
    int aussenden(const QByteArray &paket);
    void stoeren(const QString &warum);
    // A frame's packets to the file or pipe.
    QString ausgeben();
    static int unterbrechen(void *kodierer);
    static int rtmpUnterbrechen(void *lauf);
    static int tsSchreiben(void *lauf, uint8_t *daten, int laenge);

    // kodierer_encoder.cpp
    QString encoderOeffnen();
    QString tonOeffnen();

    // kodierer.cpp: the frame loop.
    QString bildKodieren(const QByteArray &rahmen, qint64 nummer);
    QString kodieren(AVCodecContext *c, AVFrame *f, AVStream *strom);
    QString tonBis(qint64 n);
    double vorsprung(qint64 n) const;
    void messen();
    // The encoders' last frames and the multiplexer's end.
    void schliessen();
};
