#include "fernserver.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

struct Fernserver::Kunde
{
    std::unique_ptr<QWebSocket> ws;
    std::unique_ptr<Sitzung> sitzung;
    QByteArray gesendeterZustand;
};

namespace {

// A slow client is not sent more pictures while this much still waits.
constexpr qint64 hoechstensUnterwegs = 512 * 1024;

// Qt's HTTP server keeps a whole request in memory, however long, and
// waits for it however slowly it comes. So a connection gets at most this
// much and this long before it has become a WebSocket (the page and the
// handshake are a few hundred bytes), and only so many are open at once.
constexpr qint64 hoechstensHttpBytes = 64 * 1024;
constexpr int httpFristMs = 30000;
constexpr int hoechstensHttp = 16;

class Torwache : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr deskriptor) override
    {
        auto *s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(deskriptor)) {
            delete s;
            return;
        }
        int offen = 0;
        for (const QTcpSocket *t : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
            offen += t != s && t->state() == QAbstractSocket::ConnectedState;
        if (offen >= hoechstensHttp) {
            delete s;
            return;
        }
        // Connected before Qt's own handler, so it sees every byte first.
        // Once the connection is a WebSocket, Qt drops the handlers and the
        // WebSocket's own limits apply.
        auto gelesen = std::make_shared<qint64>(0);
        const QMetaObject::Connection zaehler = connect(s, &QTcpSocket::readyRead, s, [s, gelesen] {
            *gelesen += s->bytesAvailable();
            if (*gelesen > hoechstensHttpBytes)
                s->abort();
        });
        // Still counted, so still HTTP, after the time: closed.
        QTimer::singleShot(httpFristMs, s, [s, zaehler] {
            if (QObject::disconnect(zaehler))
                s->abort();
        });
        addPendingConnection(s);
    }
};

QByteArray seite()
{
    QFile f(QStringLiteral(":/fernsteuerung/seite.html"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool hierGemeint(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1")
           || host == QLatin1String("[::1]");
}

} // namespace

Fernserver::Fernserver(Ziel ziel, QObject *eltern) : QObject(eltern), m_ziel(std::move(ziel))
{
    m_takt = new QTimer(this);
    m_takt->setInterval(1000);
    connect(m_takt, &QTimer::timeout, this, &Fernserver::takt);
    m_uhr.start();
}

Fernserver::~Fernserver()
{
    beenden();
}

bool Fernserver::starten(const zugang::Ort &ort, const std::optional<anmeldung::Geheimnis> &geheimnis, QString *fehler)
{
    beenden();
    if (!ort.nurHier() && !geheimnis) {
        if (fehler)
            *fehler = QStringLiteral("Die Fernsteuerung an %1 ist von anderen Rechnern erreichbar und braucht "
                                     "daher ein Passwort: „flimmrix --fernsteuerung-passwort“ oder im Menü "
                                     "„Sendung“.")
                          .arg(ort.text());
        return false;
    }
    auto http = std::make_unique<QHttpServer>();
    const QByteArray html = seite();
    http->route(QStringLiteral("/"), [html] {
        QHttpServerResponse antwort("text/html; charset=utf-8", html);
        // The page is the program's own: nothing else may run in it, frame
        // it or take it for another type.
        antwort.setHeader("Content-Security-Policy",
                          "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                          "img-src blob:; connect-src 'self'; frame-ancestors 'none'");
        antwort.setHeader("X-Content-Type-Options", "nosniff");
        antwort.setHeader("Cache-Control", "no-store");
        return antwort;
    });
    // Qt hands a WebSocket over only on a path with a route that has not
    // answered; a plain request there is told what the path is for.
    http->route(QStringLiteral("/fern"), [](const QHttpServerRequest &anfrage, QHttpServerResponder &&antwort) {
        if (anfrage.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
            antwort.write(QByteArrayLiteral("Hier spricht die Fernsteuerung per WebSocket.\n"), "text/plain; charset=utf-8",
                          QHttpServerResponder::StatusCode::BadRequest);
    });
    auto *wache = new Torwache(http.get());
    const bool lauscht = wache->listen(ort.adresse, ort.port);
    if (lauscht)
        http->bind(wache);
    const quint16 port = lauscht ? wache->serverPort() : 0;
    if (!port) {
        if (fehler)
            *fehler = QStringLiteral("Die Fernsteuerung kann an %1 nicht lauschen (schon belegt, oder die Adresse "
                                     "gehört nicht zu diesem Rechner).")
                          .arg(ort.text());
        return false;
    }
    connect(http.get(), &QHttpServer::newWebSocketConnection, this, &Fernserver::neueVerbindungen);
    m_http = std::move(http);
    m_ort = ort;
    m_ort.port = port;
    m_geheimnis = geheimnis;
    m_takt->start();
    return true;
}

void Fernserver::beenden()
{
    m_takt->stop();
    for (auto &k : m_kunden) {
        k->ws->disconnect(this);
        k->ws->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("Die Fernsteuerung ist aus."));
    }
    m_kunden.clear();
    m_http.reset();
}

bool Fernserver::laeuft() const
{
    return bool(m_http);
}

int Fernserver::angemeldete() const
{
    int n = 0;
    for (const auto &k : m_kunden)
        n += k->sitzung->angemeldet();
    return n;
}

bool Fernserver::willkommen(const QWebSocket &ws) const
{
    const QUrl gefragt = ws.requestUrl();
    if (gefragt.path() != QLatin1String("/fern"))
        return false;
    if (!m_geheimnis && !hierGemeint(gefragt.host()))
        return false;
    // Scripts send no Origin; a browser only from this server's own page.
    const QString herkunft = ws.origin();
    if (herkunft.isEmpty())
        return true;
    const QUrl h(herkunft);
    return h.scheme() == QLatin1String("http") && h.host() == gefragt.host() && h.port(80) == gefragt.port(80);
}

void Fernserver::neueVerbindungen()
{
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> ws = m_http->nextPendingWebSocketConnection();
        if (!ws)
            continue;
        QWebSocket *roh = ws.get();
        QString abgewiesen;
        if (!willkommen(*roh))
            abgewiesen = QStringLiteral("Nicht von hier.");
        else if (int(m_kunden.size()) >= hoechstensKunden)
            abgewiesen = QStringLiteral("Schon %1 Verbindungen.").arg(hoechstensKunden);
        if (!abgewiesen.isEmpty()) {
            roh->close(QWebSocketProtocol::CloseCodePolicyViolated, abgewiesen);
            ws.release()->deleteLater();
            continue;
        }
        roh->setMaxAllowedIncomingMessageSize(quint64(groessteNachricht));
        roh->setMaxAllowedIncomingFrameSize(quint64(groessteNachricht));
        auto k = std::make_unique<Kunde>();
        k->sitzung = std::make_unique<Sitzung>(m_geheimnis, m_sperre, roh->peerAddress().toString());
        k->ws = std::move(ws);
        Kunde *kunde = k.get();
        m_kunden.push_back(std::move(k));
        connect(roh, &QWebSocket::textMessageReceived, this,
                [this, kunde](const QString &text) { eingang(*kunde, text.toUtf8()); });
        connect(roh, &QWebSocket::binaryMessageReceived, this,
                [this, kunde](const QByteArray &) { eingang(*kunde, QByteArray()); });
        // Later, never while a loop over the clients runs: a send to a
        // broken connection can report it at once.
        connect(roh, &QWebSocket::disconnected, this, [this, roh] {
            for (auto it = m_kunden.begin(); it != m_kunden.end(); ++it)
                if ((*it)->ws.get() == roh) {
                    (*it)->ws.release()->deleteLater();
                    m_kunden.erase(it);
                    break;
                }
        }, Qt::QueuedConnection);
        senden(*kunde, kunde->sitzung->begruessung());
        if (kunde->sitzung->angemeldet())
            zustandSenden();
    }
}

void Fernserver::senden(Kunde &k, const QByteArray &nachricht)
{
    k.ws->sendTextMessage(QString::fromUtf8(nachricht));
}

void Fernserver::eingang(Kunde &k, const QByteArray &nachricht)
{
    const Sitzung::Ergebnis r = k.sitzung->eingang(nachricht, m_uhr.elapsed());
    for (const QByteArray &a : r.antworten)
        senden(k, a);
    if (r.schliessen) {
        k.ws->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Zu viele Nachrichten."));
        return;
    }
    if (r.angemeldet) {
        k.gesendeterZustand.clear();
        zustandSenden();
    }
    if (!r.befehl)
        return;
    if (r.befehl->art == protokoll::Art::Zustand) {
        k.gesendeterZustand = m_ziel.zustand();
        senden(k, k.gesendeterZustand);
        return;
    }
    // The client may be gone by the time the command is answered (it can run
    // an event loop, or answer later); the answer goes only to one still here.
    QPointer<QWebSocket> ws = k.ws.get();
    m_ziel.ausfuehren(*r.befehl, [this, ws](const QString &fehler) {
        for (auto &noch : m_kunden)
            if (ws && noch->ws.get() == ws)
                senden(*noch, fehler.isEmpty() ? QByteArrayLiteral("{\"typ\":\"ok\"}") : protokoll::fehlerAntwort(fehler));
        zustandSenden();
    });
}

void Fernserver::melden(const QString &text)
{
    const QByteArray m = protokoll::textNachricht(QStringLiteral("meldung"), text);
    for (auto &k : m_kunden)
        if (k->sitzung->angemeldet())
            senden(*k, m);
}

void Fernserver::zustandSenden()
{
    if (!angemeldete())
        return;
    const QByteArray z = m_ziel.zustand();
    for (auto &k : m_kunden)
        if (k->sitzung->angemeldet() && k->gesendeterZustand != z) {
            k->gesendeterZustand = z;
            senden(*k, z);
        }
}

void Fernserver::takt()
{
    if (!angemeldete())
        return;
    zustandSenden();
    const QByteArray bild = m_ziel.vorschau();
    if (bild.isEmpty())
        return;
    for (auto &k : m_kunden)
        if (k->sitzung->angemeldet() && k->ws->bytesToWrite() < hoechstensUnterwegs)
            k->ws->sendBinaryMessage(bild);
}
