#include "torwache.h"

#include "dateien/leitung.h"
#include "fernsteuerung/sitzung.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace {

// What a connection may send, and how long it may take, before it is a
// WebSocket; how many may be open at once, all together and from one address.
constexpr qint64 hoechstensHttpBytes = 64 * 1024;
constexpr int httpFristMs = 10000;
constexpr int hoechstensHttp = 16;
constexpr int hoechstensHttpJeAdresse = 4;
constexpr qint64 lesepuffer = 64 * 1024;

} // namespace

Torwache::Torwache(const Anmeldesperre &sperre, const QElapsedTimer &uhr, QObject *eltern)
    : QTcpServer(eltern), m_sperre(sperre), m_uhr(uhr)
{
}

void Torwache::incomingConnection(qintptr deskriptor)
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
