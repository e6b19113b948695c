/*
 * Reports the process's state to systemd through sd_notify. The constructor only settles the
 * interval; bereit() sends the first status and starts the timer, whose ticks run ping().
 * m_gemeldet keeps the status last sent, so that ping() repeats it only after a change.
 */
#include "dienstaufsicht.h"

#include <systemd/sd-daemon.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Without a watchdog the status is still brought up to date this often.
constexpr int statusMs = 5000;

} // namespace

Dienstaufsicht::Dienstaufsicht(std::function<QString()> status, QObject *eltern)
    : QObject(eltern), m_status(std::move(status))
{
    m_aktiv = std::getenv("NOTIFY_SOCKET") != nullptr;
    if (!m_aktiv)
        return;
    uint64_t us = 0;
    // Dividing by 2000 halves the interval and turns microseconds into milliseconds: 4000000 give
    // 2000 ms, 30000000 give 15000, capped at 5000.
    m_mitWachhund = sd_watchdog_enabled(0, &us) > 0 && us > 0;
    // Twice per interval, as the manager's documentation asks: one late
    // ping is no restart.
    const int ms = m_mitWachhund ? int(std::clamp<uint64_t>(us / 2000, 1, statusMs)) : statusMs;
    m_wachhund.setTimerType(Qt::PreciseTimer);
    m_wachhund.setInterval(ms);
    connect(&m_wachhund, &QTimer::timeout, this, &Dienstaufsicht::ping);
}

Dienstaufsicht::~Dienstaufsicht()
{
    if (m_aktiv)
        melden("STOPPING=1");
}

void Dienstaufsicht::bereit()
{
    if (!m_aktiv)
        return;
    m_gemeldet = m_status();
    melden("READY=1\nSTATUS=" + m_gemeldet.toUtf8());
    m_wachhund.start();
    ping();
}

void Dienstaufsicht::ping()
{
    QByteArray zeilen = m_mitWachhund ? QByteArray("WATCHDOG=1") : QByteArray();
    const QString jetzt = m_status();
    if (jetzt != m_gemeldet) {
        m_gemeldet = jetzt;
        // The line break is needed only after WATCHDOG=1.
        zeilen += (zeilen.isEmpty() ? "" : "\n") + QByteArray("STATUS=") + jetzt.toUtf8();
    }
    if (!zeilen.isEmpty())
        melden(zeilen);
}

void Dienstaufsicht::melden(const QByteArray &zeilen)
{
    // The 0 keeps NOTIFY_SOCKET in the environment for the later calls.
    sd_notify(0, zeilen.constData());
}
