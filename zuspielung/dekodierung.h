#pragma once
// One opening of a live input's source: the demuxer with its limits, the
// programme and video stream chosen, the decoder, and each decoded picture
// turned into the images the outputs show. Shared by the input's thread
// (zuspieler.cpp) and the fuzz target, so that both run the very same path.
// Only for the input module.

#include "video/avbesitz.h"
#include "zuspielung/zuspieler.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

extern "C" {
struct SwrContext;
struct SwsContext;
}

namespace dekodierung {

// The largest picture decoded at all: 4K UHD; larger ones are refused
// before the decoder allocates them (the decoder's own limit holds for a
// size that changes within the stream).
constexpr int breitesteQuelle = 4096, hoechsteQuelle = 2304;
// What the demuxer reads to find the streams: at most this many bytes and
// this long a stretch of the stream, and this many streams.
constexpr int64_t probeBytes = 4 * 1024 * 1024;
constexpr int64_t probeMikros = 3000000;
constexpr int hoechstensStroeme = 512;

class Quelle
{
public:
    Quelle() = default;
    ~Quelle();
    Quelle(const Quelle &) = delete;
    Quelle &operator=(const Quelle &) = delete;

    // Opens url (with format forced when given, and only the protocols
    // named) into demux, which the caller allocated with its interrupt
    // callback or its own I/O. dienst: the programme's service id or name,
    // empty for the first. Empty when open, else why not (German).
    QString oeffnen(avbesitz::Demux demux, const QByteArray &url, const char *format, const char *protokolle,
                    const QString &dienst);
    // Reads one packet and decodes it; every picture that comes out is
    // handed to bild, the sound of the picture's programme (when it has
    // any) to ton as mono float samples at Zuspieler::tonProbenrate. 0,
    // AVERROR_EOF at the end, or another error (a reason in fehler).
    using Ton = std::function<void(const float *proben, int anzahl)>;
    int schritt(const std::function<void(const AVFrame &)> &bild, QString *fehler, const Ton &ton = {});
    // Back to the beginning (a file played in a loop); false when it cannot.
    bool vonVorn();
    // What the input is, for the operator.
    QString format() const { return m_format; }
    // The picture's time in seconds.
    double sekunden(const AVFrame &f) const;

    // f fitted into groessen (the largest first), its proportions kept,
    // with the digest of its pixels; empty when its format cannot be
    // converted.
    std::optional<Zuspielbild> umrechnen(const AVFrame &f, const QList<QSize> &groessen);

private:
    avbesitz::Demux m_demux;
    avbesitz::Codec m_codec;
    avbesitz::Paket m_paket;
    avbesitz::Bild m_bild;
    int m_strom = -1;
    // The first packet since the last picture came out (-1: none since),
    // and how long packets may come without a picture.
    qint64 m_fehlerSeit = -1;
    qint64 m_letztesPaket = -1;
    static constexpr qint64 fehlerMs = 2000;
    // The sound: its stream, decoder and converter (none: no sound).
    int m_tonStrom = -1;
    avbesitz::Codec m_tonCodec;
    SwrContext *m_wandler = nullptr;
    std::vector<float> m_proben;
    void tonOeffnen();
    void tonWandeln(const AVFrame &f, const Ton &ton);
    QString m_format;
    std::vector<SwsContext *> m_skalierer;
};

// The bytes of one source decoded from memory the way an input decodes
// it, each picture turned into two outputs' sizes: how many pictures came.
// For the fuzz target.
int probe(const char *daten, size_t laenge);

} // namespace dekodierung
