#pragma once
// A picture sent from afar, one at a time: announced with name and size,
// the place taken while the station looks at them, then its bytes written
// to disk as they come (nothing of it gathers in memory), never more than
// announced, and given up when it takes too long or stalls. It belongs to
// the connection it came from and ends with it.

#include "fernsteuerung/protokoll.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWebSocket;
class Stueckweise;

class Bildempfang
{
public:
    Bildempfang();
    ~Bildempfang();

    // A transfer holds the place (from its announcement until the station answered).
    bool belegt() const { return bool(m_e); }
    // It is ws's, and its bytes may come / all came.
    bool von(const QWebSocket *ws) const;
    bool bereit() const;
    bool angekommen() const;
    const protokoll::Befehl &befehl() const;
    const QPointer<QWebSocket> &ws() const;

    // The place taken for an announced picture.
    void ankuendigen(const QPointer<QWebSocket> &ws, const protokoll::Befehl &befehl);
    // The station took name and size: the bytes may come, into a file in
    // ordner; a German reason when it cannot be made (the place is free again).
    QString oeffnen(const QString &ordner, qint64 jetzt);
    // A piece of it: a German reason when it cannot be kept (the transfer
    // is over then); ganz once all came and the file is closed.
    struct Stueck
    {
        QString fehler;
        bool ganz = false;
    };
    Stueck anhaengen(const QByteArray &daten, qint64 jetzt);
    // The file that came, for the station to take away.
    QString pfad() const;
    // A German reason when it came too slowly: it is given up.
    QString versaeumt(qint64 jetzt) const;
    void ende();

private:
    struct Lauf;
    std::unique_ptr<Lauf> m_e;
};
