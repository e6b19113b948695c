/*
 * Gives the identification in picture and sound whenever the Zeitgeber says it is due. A
 * single-shot timer, set anew at each tick, asks about once a second; a second timer hides the
 * picture again.
 */
#include "kennungsteuerung.h"

#include "einblendung/kennung_overlay.h"
#include "kennung/kennung.h"

#include <QTimer>

#include <utility>

Kennungsteuerung::Kennungsteuerung(Teile teile, QObject *eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_takt(new QTimer(this)), m_ende(new QTimer(this))
{
    m_takt->setSingleShot(true);
    m_takt->setTimerType(Qt::PreciseTimer);
    connect(m_takt, &QTimer::timeout, this, &Kennungsteuerung::ticken);
    m_lauf.start();
    // Needed before the first tick, which calls monoton without asking whether it is set.
    if (!m_teile.monoton)
        m_teile.monoton = [this] { return m_lauf.elapsed(); };
    m_ende->setSingleShot(true);
    connect(m_ende, &QTimer::timeout, m_teile.bild, &KennungOverlay::verbergen);
}

void Kennungsteuerung::setzen(const seitendatei::Daten::Kennung &e)
{
    m_e = e;
    // A change of the interval identifies at its next turn.
    m_zeitgeber.setzen(m_e.minuten, m_teile.uhr());
    m_takt->stop();
    if (m_e.minuten > 0)
        ticken();
}

// The wait is worked out afresh from the clock, so delays do not add up: at .250 of a second it is
// 755 ms, which lands at .005 of the next.
void Kennungsteuerung::ticken()
{
    const QDateTime jetzt = m_teile.uhr();
    if (m_zeitgeber.faellig(jetzt, m_teile.monoton()))
        kennen();
    // Just after the next full second: a turn begins on the minute.
    m_takt->start(1000 - jetzt.time().msec() + 5);
}

void Kennungsteuerung::kennen()
{
    const QString call = m_teile.rufzeichen().trimmed();
    // Without a call sign nothing is shown, sounded or counted.
    if (call.isEmpty())
        return;
    ++m_anzahl;
    m_teile.bild->zeigen(call, kennung::unterzeile(m_teile.qth(), m_e.locator));
    m_ende->start(m_e.sekunden * 1000);
    m_teile.ton(call, m_teile.qth());
}
