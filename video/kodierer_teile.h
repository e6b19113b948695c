#pragma once
// What the encoder (kodierer.cpp) and its check (kodierer_pruefen.cpp) share:
// FFmpeg's names for the codecs and its error texts, and how a network target
// is opened. Only for the encoder module's own files.

#include "video/sdt.h"
#include "video/sendeweg.h"

#include <QByteArray>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace kodierteile {

// The TS's own packets per UDP datagram: 7 x 188 bytes fit an Ethernet frame.
constexpr int datagrammBytes = 7 * sdt::paketBytes;

inline QString avText(int fehler)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(fehler, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

inline const char *videoEncoder(sendeweg::Codec c)
{
    return sendeweg::codecDaten(c).encoder;
}

// MPEG-1 Layer II in a transport stream (every DVB receiver plays it), AAC
// in FLV (what streaming servers take).
inline const char *tonEncoder(sendeweg::Art a)
{
    return a == sendeweg::Art::Rtmp ? "aac" : "mp2";
}

inline bool netzZiel(const QString &ziel)
{
    return ziel.startsWith(QLatin1String("udp://")) || ziel.startsWith(QLatin1String("srt://"));
}

// What libavformat opens for a network target of a transport stream: a UDP
// datagram carries seven packets.
inline QByteArray netzUrl(const QString &ziel)
{
    QByteArray url = ziel.toUtf8();
    if (ziel.startsWith(QLatin1String("udp://")) && !ziel.contains(QLatin1String("pkt_size=")))
        url += (ziel.contains(u'?') ? "&pkt_size=" : "?pkt_size=") + QByteArray::number(datagrammBytes);
    return url;
}

} // namespace kodierteile
