#pragma once
// The service manager's watch over a running station, in its own language
// (systemd's notify protocol, through libsystemd): ready once the station is
// on air, a one-line status of what is on air, and a watchdog ping from the
// event loop, so that a loop that stalls stops the pings and the manager
// restarts the program. Where no manager watches (no NOTIFY_SOCKET) it does
// nothing at all.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Dienstaufsicht : public QObject
{
public:
    // status: the line the manager shows (systemctl status), asked for at
    // every ping; sent when it changed.
    Dienstaufsicht(std::function<QString()> status, QObject *eltern);
    // "Stopping" for the manager, when the program ends in order.
    ~Dienstaufsicht() override;

    // The station is on air: the manager counts the start as done.
    void bereit();
    // Whether a manager watches.
    bool aktiv() const { return m_aktiv; }
    // The time between two pings; 0 without a watchdog.
    int pingMs() const { return m_wachhund.isActive() ? m_wachhund.interval() : 0; }

private:
    void melden(const QByteArray &zeilen);
    void ping();

    std::function<QString()> m_status;
    QString m_gemeldet;
    bool m_aktiv = false;
    bool m_mitWachhund = false;
    QTimer m_wachhund;
};
