#include "kodierer.h"


#include "video/avbesitz.h"
#include "video/kodierer_teile.h"
#include "video/kodiertafel.h"
#include "video/videoausgang.h"

#include <QRegularExpression>
#include <QUrl>

#include <QElapsedTimer>

#include <netdb.h>

using namespace kodierteile;
using sendeweg::Art;
using sendeweg::Codec;
using sendeweg::Ton;

namespace {

std::nullopt_t keinFehler()
{
    return std::nullopt;
}

// How long a streaming server may take to take a connection.
constexpr int antwortFristMs = 3000;

// A TCP connection to host:port within a few seconds, made by libavformat
// as the stream's own will be: the streaming server is there. Nothing, or
// the German reason.
std::optional<QString> verbinden(const QString &host, quint16 port)
{
    const QByteArray url = QStringLiteral("tcp://%1:%2?timeout=%3")
                               .arg(host.contains(u':') ? u'[' + host + u']' : host)
                               .arg(port)
                               .arg(qint64(antwortFristMs) * 1000)
                               .toUtf8();
    // The connection's own timeout, and a deadline above it for the name's lookup.
    QElapsedTimer uhr;
    uhr.start();
    AVIOInterruptCB frist{[](void *u) { return int(static_cast<QElapsedTimer *>(u)->elapsed() > antwortFristMs + 1000); }, &uhr};
    AVIOContext *io = nullptr;
    const int r = avio_open2(&io, url.constData(), AVIO_FLAG_WRITE, &frist, nullptr);
    avbesitz::Verbindung verbindung(io);
    if (r >= 0)
        return std::nullopt;
    if (r == AVERROR(EIO)) // libavformat's answer to a name that does not resolve
        return QStringLiteral("Den Rechner „%1“ gibt es nicht (sein Name löst sich nicht auf).").arg(host);
    if (r == AVERROR(ECONNREFUSED))
        return QStringLiteral("Der Server %1:%2 nimmt keine Verbindung an.").arg(host).arg(port);
    return QStringLiteral("Der Server %1:%2 antwortet nicht (%3).").arg(host).arg(port).arg(avText(r));
}

} // namespace

std::optional<QString> Kodierer::pruefen(const sendeweg::Weg &w)
{
    libavProtokoll();
    avformat_network_init();
    QString fehler;
    if (!sendeweg::raten(w, &fehler))
        return fehler;
    if ((w.format.breite % 2) || (w.format.hoehe % 2))
        return QStringLiteral("Zum Kodieren braucht das Format eine gerade Breite und Höhe, etwa 720x576.");
    if (w.art == Art::Rtmp && w.codec != Codec::H264)
        return QStringLiteral("Zum Streaming-Server geht das Video hier nur als H.264.");
    if (!avcodec_find_encoder_by_name(videoEncoder(w.codec)))
        return QStringLiteral("Der Codec %1 (%2) fehlt im installierten libavcodec.")
            .arg(sendeweg::codecAnzeige(w.codec), QLatin1String(videoEncoder(w.codec)));
    if (w.ton != Ton::Kein && !avcodec_find_encoder_by_name(tonEncoder(w.art)))
        return QStringLiteral("Der Ton-Codec %1 fehlt im installierten libavcodec.").arg(QLatin1String(tonEncoder(w.art)));

    const bool rtmp = w.art == Art::Rtmp;
    if (!rtmp && !sendeweg::netzZiel(w.ziel)) {
        if (w.ziel.contains(QLatin1String("://")))
            return QStringLiteral("Das Ziel „%1“ geht nicht: udp://RECHNER:PORT, srt://RECHNER:PORT, eine Datei, "
                                  "eine benannte Pipe oder -.").arg(w.ziel);
        return Videoausgang::pruefen(w.ziel);
    }
    if (rtmp && !w.ziel.startsWith(QLatin1String("rtmp://")) && !w.ziel.startsWith(QLatin1String("rtmps://")))
        return QStringLiteral("„%1“ ist keine RTMP-Adresse: rtmp://SERVER[:PORT]/ANWENDUNG/SCHLÜSSEL.").arg(w.ziel);
    const QByteArray url = rtmp ? w.ziel.toUtf8() : netzUrl(w.ziel);
    if (!avio_find_protocol_name(url.constData()))
        return QStringLiteral("Das installierte libavformat kann nicht nach „%1“ senden.").arg(w.ziel);
    const QUrl u(w.ziel, QUrl::StrictMode);
    // A port out of range makes the whole address invalid for QUrl; say so
    // rather than that the host is missing.
    static const QRegularExpression portAngabe(QStringLiteral("^[a-z]+://[^/?#]*:([0-9]+)(?:[/?#]|$)"));
    if (const auto m = portAngabe.match(w.ziel); !u.isValid() && m.hasMatch()
        && !(m.capturedView(1).toInt() >= 1 && m.capturedView(1).toInt() <= 65535))
        return QStringLiteral("Der Port im Ziel „%1“ geht nicht: 1 bis 65535.").arg(w.ziel);
    if (!u.isValid() || u.host().isEmpty())
        return QStringLiteral("Im Ziel „%1“ fehlt der Rechner.").arg(w.ziel);
    if (!rtmp && u.port() <= 0)
        return QStringLiteral("Im Ziel „%1“ fehlt der Port (udp://RECHNER:PORT).").arg(w.ziel);
    if (rtmp)
        return verbinden(u.host(), sendeweg::rtmpPort(w.ziel));
    // A datagram's or SRT's target need only be found: nothing is sent before the stream.
    addrinfo *adressen = nullptr;
    if (::getaddrinfo(u.host().toUtf8().constData(), nullptr, nullptr, &adressen) != 0)
        return QStringLiteral("Den Rechner „%1“ gibt es nicht (sein Name löst sich nicht auf).").arg(u.host());
    ::freeaddrinfo(adressen);
    return keinFehler();
}

// The module's one entry: what the program calls through (kodiermodul.cpp).
extern "C" Q_DECL_EXPORT const modul::Kopf *flimmrix_kodiertafel()
{
    static const Kodiertafel tafel{
        modul::kopf<Kodiertafel>(sizeof(sendeweg::Weg)),
        [](const sendeweg::Weg &w) { return Kodierer::pruefen(w); },
        [](const sendeweg::Weg &w, const QString &name) -> Bildausgang * { return new Kodierer(w, name); },
    };
    return &tafel.kopf;
}
