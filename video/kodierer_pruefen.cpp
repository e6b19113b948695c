#include "kodierer.h"

#include "flimmrix_version.h"

#include "video/kodierer_teile.h"
#include "video/kodiertafel.h"
#include "video/videoausgang.h"

#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kodierteile;
using sendeweg::Art;
using sendeweg::Codec;
using sendeweg::Ton;

namespace {

std::nullopt_t keinFehler()
{
    return std::nullopt;
}

// A TCP connection to host:port within a few seconds: the RTMP server is
// there. Nothing, or the German reason.
std::optional<QString> verbinden(const QByteArray &host, int port)
{
    addrinfo hinweis{};
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo *adressen = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hinweis, &adressen) != 0)
        return QStringLiteral("Den Rechner „%1“ gibt es nicht (sein Name löst sich nicht auf).").arg(QString::fromUtf8(host));
    QString warum = QStringLiteral("Der Server %1:%2 antwortet nicht.").arg(QString::fromUtf8(host)).arg(port);
    bool verbunden = false;
    for (addrinfo *a = adressen; a && !verbunden; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        int r = ::connect(s, a->ai_addr, a->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS) {
            pollfd warten{s, POLLOUT, 0};
            if (::poll(&warten, 1, 3000) == 1) {
                int fehler = 0;
                socklen_t l = sizeof fehler;
                ::getsockopt(s, SOL_SOCKET, SO_ERROR, &fehler, &l);
                r = fehler ? -1 : 0;
                errno = fehler;
            } else {
                errno = ETIMEDOUT;
            }
        }
        if (r == 0)
            verbunden = true;
        else if (errno == ECONNREFUSED)
            warum = QStringLiteral("Der Server %1:%2 nimmt keine Verbindung an.").arg(QString::fromUtf8(host)).arg(port);
        ::close(s);
    }
    ::freeaddrinfo(adressen);
    return verbunden ? std::nullopt : std::optional(warum);
}

} // namespace

std::optional<QString> Kodierer::pruefen(const sendeweg::Weg &w)
{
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
    if (!rtmp && !netzZiel(w.ziel)) {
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
    const QByteArray host = u.host().toUtf8();
    if (rtmp)
        return verbinden(host, u.port(1935));
    addrinfo *adressen = nullptr;
    if (::getaddrinfo(host.constData(), nullptr, nullptr, &adressen) != 0)
        return QStringLiteral("Den Rechner „%1“ gibt es nicht (sein Name löst sich nicht auf).").arg(u.host());
    ::freeaddrinfo(adressen);
    return keinFehler();
}

// The module's one entry: what the program calls through (kodiermodul.cpp).
extern "C" Q_DECL_EXPORT const modul::Kopf *flimmrix_kodiertafel()
{
    static const Kodiertafel tafel{
        {FLIMMRIX_VERSION, sizeof(sendeweg::Weg)},
        [](const sendeweg::Weg &w) { return Kodierer::pruefen(w); },
        [](const sendeweg::Weg &w, const QString &name) -> Bildausgang * { return new Kodierer(w, name); },
    };
    return &tafel.kopf;
}
