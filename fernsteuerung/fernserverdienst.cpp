#include "fernserverdienst.h"

#include "fernsteuerung/andrang.h"
#include "fernsteuerung/fernservertafel.h"
#include "dateien/leitung.h"
#include "dateien/stueckweise.h"

#include "flimmrix_version.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

#include <unistd.h>

struct Fernserverdienst::Kunde
{
    std::unique_ptr<QWebSocket> ws;
    std::unique_ptr<Sitzung> sitzung;
    QByteArray gesendeterZustand;
    // The newest state, held back while the client has not read enough.
    QByteArray wartenderZustand;
    QElapsedTimer seit;       // since it connected
    qint64 zuVielSeitMs = -1; // since when more waits for it than it may have
};

// The picture on its way: who sends it, what was announced, what came.
struct Fernserverdienst::Empfang
{
    QPointer<QWebSocket> ws;
    protokoll::Befehl befehl;
    std::unique_ptr<Stueckweise> datei; // once bytes may come
    qint64 gekommen = 0;
    bool bereit = false;     // the station took name and size; bytes may come
    bool angekommen = false; // all came; the station has it now
    qint64 seitMs = 0, zuletztMs = 0;
};

namespace {

// What a client has not read yet is bounded: past hoechstensUnterwegs it
// gets no more pictures or states (the newest state waits for it), and one
// that stays past it for zuVielFristMs is closed.
constexpr qint64 hoechstensUnterwegs = 512 * 1024;
constexpr qint64 zuVielFristMs = 10000;
// A client that has not logged in by then is closed, so that idle ones
// cannot hold the places.
constexpr int anmeldeFristMs = 10000;

// Qt's HTTP server keeps a whole request in memory, however long, and
// waits for it however slowly it comes. So a connection gets at most this
// much and this long before it has become a WebSocket (the page and the
// handshake are a few hundred bytes), and only so many are open at once:
// a few per address, and all together so many that a full set gives way to
// a newcomer, oldest first, so that slow headers cannot keep a login out.
// What a connection sends is read only as fast as it is dealt with.
constexpr qint64 hoechstensHttpBytes = 64 * 1024;
constexpr int httpFristMs = 10000;
constexpr int hoechstensHttp = 16;
constexpr int hoechstensHttpJeAdresse = 4;
constexpr qint64 lesepuffer = 64 * 1024;

class Torwache : public QTcpServer
{
public:
    // sperre and uhr: the server's, whose clock the failed logins are kept by.
    Torwache(const Anmeldesperre &sperre, const QElapsedTimer &uhr, QObject *eltern)
        : QTcpServer(eltern), m_sperre(sperre), m_uhr(uhr)
    {
    }

protected:
    void incomingConnection(qintptr deskriptor) override
    {
        // Beyond the rate a connection is closed as it comes, before
        // anything is made for it.
        const QString wer = Anmeldesperre::wer(leitung::gegenstelle(deskriptor));
        const qint64 jetzt = m_uhr.elapsed();
        if (!m_andrang.zulassen(Anmeldesperre::bereich(wer), m_sperre.belastet(wer, jetzt), jetzt)) {
            ::close(int(deskriptor));
            return;
        }
        auto *s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(deskriptor)) {
            delete s;
            return;
        }
        s->setReadBufferSize(lesepuffer);
        // The connections still speaking HTTP: Qt drops our handler when one
        // becomes a WebSocket, and the connection to it then reads false.
        m_offen.erase(std::remove_if(m_offen.begin(), m_offen.end(),
                                     [](const Offen &o) {
                                         return !o.socket || o.socket->state() != QAbstractSocket::ConnectedState
                                                || !o.zaehler;
                                     }),
                      m_offen.end());
        // An address at its limit: its own oldest gives way, so that idle
        // connections from it (a shared NAT, another user of the computer)
        // cannot keep its next login out.
        if (std::count_if(m_offen.begin(), m_offen.end(), [&](const Offen &o) { return o.wer == wer; })
            >= hoechstensHttpJeAdresse) {
            const auto aeltester = std::find_if(m_offen.begin(), m_offen.end(), [&](const Offen &o) { return o.wer == wer; });
            aeltester->socket->abort();
            m_offen.erase(aeltester);
        }
        if (int(m_offen.size()) >= hoechstensHttp) {
            m_offen.front().socket->abort(); // the oldest gives way
            m_offen.erase(m_offen.begin());
        }
        // Connected before Qt's own handler, so it sees every byte first.
        // Once the connection is a WebSocket, Qt drops the handlers and the
        // WebSocket's own limits apply.
        auto gelesen = std::make_shared<qint64>(0);
        const QMetaObject::Connection zaehler = connect(s, &QTcpSocket::readyRead, s, [s, gelesen] {
            *gelesen += s->bytesAvailable();
            if (*gelesen >= hoechstensHttpBytes)
                s->abort();
        });
        // Still counted, so still HTTP, after the time: closed.
        QTimer::singleShot(httpFristMs, s, [s, zaehler] {
            if (QObject::disconnect(zaehler))
                s->abort();
        });
        m_offen.push_back({s, zaehler, wer});
        addPendingConnection(s);
    }

private:
    struct Offen
    {
        QPointer<QTcpSocket> socket;
        QMetaObject::Connection zaehler;
        QString wer;
    };
    std::vector<Offen> m_offen;
    const Anmeldesperre &m_sperre;
    const QElapsedTimer &m_uhr;
    Andrang m_andrang;
};

QString ablageFehler(const QString &warum)
{
    return QStringLiteral("Das Bild lässt sich nicht im Stationsordner ablegen: %1").arg(warum);
}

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

Fernserverdienst::Fernserverdienst(Ziel ziel) : m_ziel(std::move(ziel))
{
    m_takt = new QTimer(this);
    m_takt->setInterval(1000);
    connect(m_takt, &QTimer::timeout, this, &Fernserverdienst::takt);
    m_uhr.start();
}

Fernserverdienst::~Fernserverdienst()
{
    beenden();
}

bool Fernserverdienst::starten(const zugang::Ort &ort, const std::optional<anmeldung::Geheimnis> &geheimnis, QString *fehler)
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
    auto *wache = new Torwache(m_sperre, m_uhr, http.get());
    const bool lauscht = wache->listen(QHostAddress(ort.adresse), ort.port);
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
    connect(http.get(), &QHttpServer::newWebSocketConnection, this, &Fernserverdienst::neueVerbindungen);
    m_http = std::move(http);
    m_ort = ort;
    m_ort.port = port;
    m_geheimnis = geheimnis;
    m_takt->start();
    return true;
}

void Fernserverdienst::beenden()
{
    m_takt->stop();
    m_empfang.reset();
    for (auto &k : m_kunden) {
        k->ws->disconnect(this);
        k->ws->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("Die Fernsteuerung ist aus."));
    }
    m_kunden.clear();
    m_http.reset();
}

bool Fernserverdienst::laeuft() const
{
    return bool(m_http);
}

int Fernserverdienst::angemeldete() const
{
    int n = 0;
    for (const auto &k : m_kunden)
        n += k->sitzung->angemeldet();
    return n;
}

qint64 Fernserverdienst::unterwegs() const
{
    qint64 summe = 0;
    for (const auto &k : m_kunden)
        summe += k->ws->bytesToWrite();
    return summe;
}

bool Fernserverdienst::willkommen(const QWebSocket &ws) const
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

void Fernserverdienst::neueVerbindungen()
{
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> ws = m_http->nextPendingWebSocketConnection();
        if (!ws)
            continue;
        QWebSocket *roh = ws.get();
        QString abgewiesen;
        if (!willkommen(*roh))
            abgewiesen = QStringLiteral("Nicht von hier.");
        else if (int(m_kunden.size()) >= hoechstensKunden && !platzMachen())
            abgewiesen = QStringLiteral("Schon %1 Verbindungen.").arg(hoechstensKunden);
        if (!abgewiesen.isEmpty()) {
            roh->close(QWebSocketProtocol::CloseCodePolicyViolated, abgewiesen);
            ws.release()->deleteLater();
            continue;
        }
        roh->setMaxAllowedIncomingMessageSize(quint64(groessteNachricht));
        roh->setMaxAllowedIncomingFrameSize(quint64(groessteNachricht));
        auto k = std::make_unique<Kunde>();
        k->sitzung = std::make_unique<Sitzung>(m_geheimnis, m_sperre, Anmeldesperre::wer(roh->peerAddress().toString()));
        k->ws = std::move(ws);
        k->seit.start();
        Kunde *kunde = k.get();
        m_kunden.push_back(std::move(k));
        connect(roh, &QWebSocket::textMessageReceived, this,
                [this, kunde](const QString &text) { eingang(*kunde, text.toUtf8()); });
        connect(roh, &QWebSocket::binaryMessageReceived, this,
                [this, kunde](const QByteArray &daten) { stueck(*kunde, daten); });
        // Qt reads and answers control frames (pings) itself, unseen: what
        // a client sends is counted in bytes on its connection instead, and
        // one that sends more than the messages' rate allows is closed, as is
        // one that leaves twice the bound unread.
        if (QTcpSocket *leitung = leitungVon(*roh)) {
            // A WebSocket frame is taken once it is whole in the buffer.
            leitung->setReadBufferSize(groessteNachricht + 64);
            connect(leitung, &QTcpSocket::readyRead, roh, [this, kunde, leitung] {
                const qint64 empfangen = leitung::empfangeneBytes(leitung->socketDescriptor());
                if ((empfangen >= 0 && !kunde->sitzung->empfangen(empfangen, m_uhr.elapsed()))
                    || kunde->ws->bytesToWrite() > 2 * hoechstensUnterwegs)
                    kunde->ws->abort();
            });
        }
        // Later, never while a loop over the clients runs: a send to a
        // broken connection can report it at once.
        connect(roh, &QWebSocket::disconnected, this, [this, roh] {
            // A transfer it had not finished ends with it.
            if (m_empfang && m_empfang->ws == roh && !m_empfang->angekommen)
                m_empfang.reset();
            for (auto it = m_kunden.begin(); it != m_kunden.end(); ++it)
                if ((*it)->ws.get() == roh) {
                    (*it)->ws.release()->deleteLater();
                    m_kunden.erase(it);
                    break;
                }
        }, Qt::QueuedConnection);
        QTimer::singleShot(anmeldeFristMs, roh, [roh, kunde] {
            if (!kunde->sitzung->angemeldet())
                roh->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Keine Anmeldung."));
        });
        senden(*kunde, kunde->sitzung->begruessung());
        if (kunde->sitzung->angemeldet())
            zustandSenden();
    }
}

QTcpSocket *Fernserverdienst::leitungVon(const QWebSocket &ws) const
{
    // The connection Qt's HTTP server upgraded: still a child of our gate.
    for (QTcpSocket *t : m_http->findChildren<QTcpSocket *>())
        if (t->peerPort() == ws.peerPort() && t->peerAddress() == ws.peerAddress() && t->localPort() == ws.localPort())
            return t;
    return nullptr;
}

bool Fernserverdienst::platzMachen()
{
    // The oldest client that has not logged in gives way, first one from an
    // address that has failed to log in lately; logged-in ones keep their
    // places.
    const qint64 jetzt = m_uhr.elapsed();
    for (const bool nurBelastete : {true, false})
        for (auto &k : m_kunden)
            if (!k->sitzung->angemeldet() && k->ws->state() == QAbstractSocket::ConnectedState
                && (!nurBelastete || m_sperre.belastet(k->sitzung->wer(), jetzt))) {
                k->ws->abort();
                return true;
            }
    return false;
}

bool Fernserverdienst::zuViel(Kunde &k)
{
    return k.ws->bytesToWrite() > hoechstensUnterwegs;
}

void Fernserverdienst::senden(Kunde &k, const QByteArray &nachricht)
{
    // Answers and notes are small and rare; one that finds twice the bound
    // unread is no client any more.
    if (k.ws->bytesToWrite() > 2 * hoechstensUnterwegs) {
        k.ws->abort();
        return;
    }
    k.ws->sendTextMessage(QString::fromUtf8(nachricht));
}

void Fernserverdienst::zustandAn(Kunde &k, const QByteArray &zustand)
{
    // Past the bound the newest state waits for the client to catch up.
    if (zuViel(k)) {
        k.wartenderZustand = zustand;
        return;
    }
    k.wartenderZustand.clear();
    k.gesendeterZustand = zustand;
    senden(k, zustand);
}

void Fernserverdienst::eingang(Kunde &k, const QByteArray &nachricht)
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
        zustandAn(k, m_ziel.zustand());
        return;
    }
    // The client may be gone by the time the command is answered (it can run
    // an event loop, or answer later); the answer goes only to one still here.
    QPointer<QWebSocket> ws = k.ws.get();
    if (r.befehl->art == protokoll::Art::BildSenden) {
        if (m_empfang) {
            senden(k, protokoll::fehlerAntwort(QStringLiteral("Es wird schon ein Bild übertragen; bitte warten, bis es angekommen ist.")));
            return;
        }
        // The place is taken while the station looks at name and size.
        m_empfang = std::make_unique<Empfang>();
        m_empfang->ws = ws;
        m_empfang->befehl = *r.befehl;
        m_ziel.ausfuehren(*r.befehl, [this, ws](const Bescheid &b) {
            Empfang *e = m_empfang.get();
            if (!e || e->ws != ws || e->bereit)
                return;
            if (!b.fehler.isEmpty() || !ws) {
                m_empfang.reset();
                beantworten(ws, b);
                return;
            }
            e->datei = std::make_unique<Stueckweise>(m_ziel.empfangsordner());
            if (!e->datei->fehler().isEmpty()) {
                const QString warum = ablageFehler(e->datei->fehler());
                m_empfang.reset();
                beantworten(ws, Bescheid(warum));
                return;
            }
            e->bereit = true;
            e->seitMs = e->zuletztMs = m_uhr.elapsed();
            for (auto &noch : m_kunden)
                if (noch->ws.get() == ws) {
                    // Its bytes come on top of the rate, a frame's header
                    // for every piece included.
                    noch->sitzung->erlauben(e->befehl.bytes + e->befehl.bytes / 1024 + 1024);
                    senden(*noch, QByteArrayLiteral("{\"typ\":\"bereit\"}"));
                }
        });
        return;
    }
    m_ziel.ausfuehren(*r.befehl, [this, ws](const Bescheid &b) { beantworten(ws, b); });
}

void Fernserverdienst::beantworten(const QPointer<QWebSocket> &ws, const Bescheid &b)
{
    QJsonObject o = b.mehr;
    o.insert(QStringLiteral("typ"), b.fehler.isEmpty() ? QStringLiteral("ok") : QStringLiteral("fehler"));
    if (!b.fehler.isEmpty())
        o.insert(QStringLiteral("text"), b.fehler);
    const QByteArray nachricht = QJsonDocument(o).toJson(QJsonDocument::Compact);
    for (auto &noch : m_kunden)
        if (ws && noch->ws.get() == ws)
            senden(*noch, nachricht);
    zustandSenden();
}

void Fernserverdienst::stueck(Kunde &k, const QByteArray &daten)
{
    Empfang *e = m_empfang.get();
    if (!e || e->ws != k.ws.get() || !e->bereit || e->angekommen) {
        eingang(k, QByteArray()); // refused as any message that is no command
        return;
    }
    if (e->gekommen + daten.size() > e->befehl.bytes) {
        empfangAbbrechen(QStringLiteral("Es kamen mehr Bytes als angekündigt; das Bild ist verworfen."));
        return;
    }
    // To disk as it comes: nothing of the picture gathers here.
    if (!e->datei->anhaengen(daten)) {
        empfangAbbrechen(ablageFehler(e->datei->fehler()));
        return;
    }
    e->gekommen += daten.size();
    e->zuletztMs = m_uhr.elapsed();
    if (e->gekommen < e->befehl.bytes)
        return;
    if (!e->datei->abschliessen()) {
        empfangAbbrechen(ablageFehler(e->datei->fehler()));
        return;
    }
    e->angekommen = true;
    k.sitzung->erlaubnisEnde();
    protokoll::Befehl b = e->befehl;
    // The file stays until the station has answered (it takes it away).
    b.datei = e->datei->pfad();
    const QPointer<QWebSocket> ws = e->ws;
    m_ziel.ausfuehren(b, [this, ws](const Bescheid &bescheid) {
        if (m_empfang && m_empfang->ws == ws && m_empfang->angekommen)
            m_empfang.reset();
        beantworten(ws, bescheid);
    });
}

void Fernserverdienst::empfangAbbrechen(const QString &grund)
{
    const std::unique_ptr<Empfang> e = std::move(m_empfang);
    for (auto &k : m_kunden)
        if (e && k->ws.get() == e->ws) {
            k->sitzung->erlaubnisEnde();
            senden(*k, protokoll::fehlerAntwort(grund));
        }
}

void Fernserverdienst::melden(const QString &text)
{
    const QByteArray m = protokoll::textNachricht(QStringLiteral("meldung"), text);
    for (auto &k : m_kunden)
        if (k->sitzung->angemeldet())
            senden(*k, m);
}

void Fernserverdienst::zustandSenden()
{
    if (!angemeldete())
        return;
    const QByteArray z = m_ziel.zustand();
    for (auto &k : m_kunden)
        if (k->sitzung->angemeldet() && k->gesendeterZustand != z)
            zustandAn(*k, z);
}

void Fernserverdienst::takt()
{
    const qint64 jetzt = m_uhr.elapsed();
    if (m_empfang && m_empfang->bereit && !m_empfang->angekommen) {
        if (jetzt - m_empfang->seitMs > uebertragungMs)
            empfangAbbrechen(QStringLiteral("Das Bild kam nicht in %1 s ganz an; es ist verworfen.").arg(uebertragungMs / 1000));
        else if (jetzt - m_empfang->zuletztMs > stilleMs)
            empfangAbbrechen(QStringLiteral("Vom Bild kam %1 s lang nichts mehr; es ist verworfen.").arg(stilleMs / 1000));
    }
    // A client that stays past the bound is closed; one that caught up gets
    // the state that waited for it.
    for (auto &k : m_kunden) {
        if (!zuViel(*k)) {
            k->zuVielSeitMs = -1;
            if (!k->wartenderZustand.isEmpty())
                zustandAn(*k, k->wartenderZustand);
        } else if (k->zuVielSeitMs < 0) {
            k->zuVielSeitMs = jetzt;
        } else if (jetzt - k->zuVielSeitMs > zuVielFristMs) {
            k->ws->abort();
        }
    }
    if (!angemeldete())
        return;
    zustandSenden();
    const QByteArray bild = m_ziel.vorschau();
    if (bild.isEmpty())
        return;
    for (auto &k : m_kunden)
        if (k->sitzung->angemeldet() && !zuViel(*k))
            k->ws->sendBinaryMessage(bild);
}

// The module's one entry (fernservertafel.h).
extern "C" Q_DECL_EXPORT const modul::Kopf *flimmrix_fernservertafel()
{
    static const Fernservertafel tafel{
        {FLIMMRIX_VERSION, sizeof(Fernserver::Ziel)},
        [](Fernserver::Ziel ziel) -> Fernserver * { return new Fernserverdienst(std::move(ziel)); },
    };
    return &tafel.kopf;
}
