#pragma once
// What the encoder (kodierer.cpp) and its check (kodierer_pruefen.cpp) share:
// FFmpeg's names for the codecs and its error texts, and how a network target
// is opened. Only for the encoder module's own files.

#include "video/bildausgang.h"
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

constexpr int tonProbenrate = Bildausgang::tonProbenrate;

// The TS's own packets per UDP datagram: 7 x 188 bytes fit an Ethernet frame.
constexpr int datagrammBytes = 7 * sdt::paketBytes;

inline QString avText(int fehler)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(fehler, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// Why a datagram did not leave the machine, in the operator's words.
inline QString sendefehlerText(int fehler)
{
    QString warum;
    if (fehler == AVERROR(ENETUNREACH))
        warum = QStringLiteral("Kein Weg ins Netz des Ziels.");
    else if (fehler == AVERROR(EHOSTUNREACH))
        warum = QStringLiteral("Der Zielrechner ist nicht erreichbar.");
    else if (fehler == AVERROR(EACCES))
        warum = QStringLiteral("Senden an diese Adresse ist nicht erlaubt (Broadcast braucht „?broadcast=1“).");
    else if (fehler == AVERROR(EPERM))
        warum = QStringLiteral("Eine Firewall lässt die Pakete nicht hinaus.");
    else if (fehler == AVERROR(EMSGSIZE))
        warum = QStringLiteral("Die Datagramme sind für dieses Netz zu groß (pkt_size kleiner wählen).");
    else
        warum = QStringLiteral("Das Netz nimmt die Pakete nicht an.");
    return warum + QStringLiteral(" (") + avText(fehler) + u')';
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

// What libavformat opens for a network target of a transport stream: a UDP
// datagram carries seven packets.
inline QByteArray netzUrl(const QString &ziel)
{
    QByteArray url = ziel.toUtf8();
    if (ziel.startsWith(QLatin1String("udp://")) && !ziel.contains(QLatin1String("pkt_size=")))
        url += (ziel.contains(u'?') ? "&pkt_size=" : "?pkt_size=") + QByteArray::number(datagrammBytes);
    return url;
}

// libav's own lines (the network, SRT, x264) on stderr, each behind
// "flimmrix: libav: ", from the level that FLIMMRIX_LIBAV names with
// libav's own words (quiet, fatal, error, warning, info, verbose, debug);
// errors when it names none. Set once per process (avprotokoll.cpp).
void libavProtokoll();

} // namespace kodierteile
