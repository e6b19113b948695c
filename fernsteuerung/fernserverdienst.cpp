#include "fernserverdienst.h"

#include "fernsteuerung/torwache.h"
#include "fernsteuerung/fernservertafel.h"
#include "dateien/leitung.h"


#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>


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

namespace {

// What a client has not read yet is bounded: past hoechstensUnterwegs it
// gets no more pictures or states (the newest state waits for it), and one
// that stays past it for zuVielFristMs is closed.
constexpr qint64 hoechstensUnterwegs = 512 * 1024;
constexpr qint64 zuVielFristMs = 10000;
// A client that has not logged in by then is closed, so that idle ones
// cannot hold the places.
constexpr int anmeldeFristMs = 10000;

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
    m_empfang.ende();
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
        m_kunden.push_back(std::move(k));
        // Every handler looks its client up: the client is gone from the
        // list before its connection is (which Qt deletes later), and a
        // signal or timer of that connection must not find it in freed memory.
        connect(roh, &QWebSocket::textMessageReceived, this, [this, roh](const QString &text) {
            if (Kunde *k = kundeVon(roh))
                eingang(*k, text.toUtf8());
        });
        connect(roh, &QWebSocket::binaryMessageReceived, this, [this, roh](const QByteArray &daten) {
            if (Kunde *k = kundeVon(roh))
                stueck(*k, daten);
        });
        // Qt reads and answers control frames (pings) itself, unseen: what
        // a client sends is counted in bytes on its connection instead, and
        // one that sends more than the messages' rate allows is closed, as is
        // one that leaves twice the bound unread.
        if (QTcpSocket *leitung = leitungVon(*roh)) {
            // A WebSocket frame is taken once it is whole in the buffer.
            leitung->setReadBufferSize(groessteNachricht + 64);
            connect(leitung, &QTcpSocket::readyRead, roh, [this, roh, leitung] {
                Kunde *k = kundeVon(roh);
                if (!k)
                    return;
                const qint64 empfangen = leitung::empfangeneBytes(leitung->socketDescriptor());
                if ((empfangen >= 0 && !k->sitzung->empfangen(empfangen, m_uhr.elapsed()))
                    || roh->bytesToWrite() > 2 * hoechstensUnterwegs)
                    roh->abort();
            });
        }
        // Later, never while a loop over the clients runs: a send to a
        // broken connection can report it at once.
        connect(roh, &QWebSocket::disconnected, this, [this, roh] {
            // A transfer it had not finished ends with it.
            if (m_empfang.von(roh) && !m_empfang.angekommen())
                m_empfang.ende();
            for (auto it = m_kunden.begin(); it != m_kunden.end(); ++it)
                if ((*it)->ws.get() == roh) {
                    (*it)->ws.release()->deleteLater();
                    m_kunden.erase(it);
                    break;
                }
        }, Qt::QueuedConnection);
        QTimer::singleShot(anmeldeFristMs, roh, [this, roh] {
            const Kunde *k = kundeVon(roh);
            if (k && !k->sitzung->angemeldet())
                roh->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Keine Anmeldung."));
        });
        Kunde &kunde = *m_kunden.back();
        senden(kunde, kunde.sitzung->begruessung(m_ziel.werte ? m_ziel.werte() : QJsonObject()));
        if (kunde.sitzung->angemeldet())
            zustandSenden();
    }
}

Fernserverdienst::Kunde *Fernserverdienst::kundeVon(const QWebSocket *ws) const
{
    for (const auto &k : m_kunden)
        if (k->ws.get() == ws)
            return k.get();
    return nullptr;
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
        if (m_empfang.belegt()) {
            senden(k, protokoll::fehlerAntwort(QStringLiteral("Es wird schon ein Bild übertragen; bitte warten, bis es angekommen ist.")));
            return;
        }
        // The place is taken while the station looks at name and size.
        m_empfang.ankuendigen(ws, *r.befehl);
        m_ziel.ausfuehren(*r.befehl, [this, ws](const Bescheid &b) {
            if (!m_empfang.von(ws) || m_empfang.bereit())
                return;
            if (!b.fehler.isEmpty() || !ws) {
                m_empfang.ende();
                beantworten(ws, b);
                return;
            }
            if (const QString warum = m_empfang.oeffnen(m_ziel.empfangsordner(), m_uhr.elapsed()); !warum.isEmpty()) {
                beantworten(ws, Bescheid(warum));
                return;
            }
            if (Kunde *noch = kundeVon(ws)) {
                // Its bytes come on top of the rate, a frame's header for
                // every piece included.
                const qint64 bytes = m_empfang.befehl().bytes;
                noch->sitzung->erlauben(bytes + bytes / 1024 + 1024);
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
    if (Kunde *k = ws ? kundeVon(ws) : nullptr)
        senden(*k, nachricht);
    zustandSenden();
}

void Fernserverdienst::stueck(Kunde &k, const QByteArray &daten)
{
    if (!m_empfang.von(k.ws.get()) || !m_empfang.bereit() || m_empfang.angekommen()) {
        eingang(k, QByteArray()); // refused as any message that is no command
        return;
    }
    const Bildempfang::Stueck st = m_empfang.anhaengen(daten, m_uhr.elapsed());
    if (!st.fehler.isEmpty()) {
        k.sitzung->erlaubnisEnde();
        senden(k, protokoll::fehlerAntwort(st.fehler));
        return;
    }
    if (!st.ganz)
        return;
    k.sitzung->erlaubnisEnde();
    protokoll::Befehl b = m_empfang.befehl();
    // The file stays until the station has answered (it takes it away).
    b.datei = m_empfang.pfad();
    const QPointer<QWebSocket> ws = m_empfang.ws();
    m_ziel.ausfuehren(b, [this, ws](const Bescheid &bescheid) {
        if (m_empfang.von(ws) && m_empfang.angekommen())
            m_empfang.ende();
        beantworten(ws, bescheid);
    });
}

void Fernserverdienst::empfangAbbrechen(const QString &grund)
{
    const QPointer<QWebSocket> ws = m_empfang.ws();
    m_empfang.ende();
    if (Kunde *k = kundeVon(ws)) {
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
    if (const QString warum = m_empfang.versaeumt(jetzt); !warum.isEmpty())
        empfangAbbrechen(warum);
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
        modul::kopf<Fernservertafel>(sizeof(Fernserver::Ziel)),
        [](Fernserver::Ziel ziel) -> Fernserver * { return new Fernserverdienst(std::move(ziel)); },
    };
    return &tafel.kopf;
}
