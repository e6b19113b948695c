#pragma once
// The door of the remote control's server. Qt's HTTP server keeps a whole
// request in memory, however long, and waits for it however slowly it
// comes. So a connection gets at most so much and so long before it has
// become a WebSocket (the page and the handshake are a few hundred bytes),
// and only so many are open at once: a few per address, and all together
// so many that a full set gives way to a newcomer, oldest first, so that
// slow headers cannot keep a login out. What a connection sends is read
// only as fast as it is dealt with. Beyond the rate of new connections
// (Andrang) one is closed as it comes, before anything is made for it.

#include "fernsteuerung/andrang.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <vector>

class Anmeldesperre;
class QElapsedTimer;
class QTcpSocket;

class Torwache : public QTcpServer
{
public:
    // sperre and uhr: the server's, whose clock the failed logins are kept by.
    Torwache(const Anmeldesperre &sperre, const QElapsedTimer &uhr, QObject *eltern);

protected:
    void incomingConnection(qintptr deskriptor) override;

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
