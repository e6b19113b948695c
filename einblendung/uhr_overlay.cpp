#include "uhr_overlay.h"

#include "gemeinsam/hauptfenster.h"
#include "oberflaeche/rufzeichenschild.h"
#include "oberflaeche/steuerelemente.h"
#include "sendebild/sendemaler.h"
#include "sendebild/uhrzeit.h"
#include "text/runden.h"
#include "text/twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include <algorithm>

namespace {

QColor farbe(quint32 rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}

// The clock's box: it draws the moment it is repainted at, as the outputs
// draw theirs, without a label's text to lay out anew every second.
class Uhrschild : public Rufzeichenschild
{
public:
    const seitendatei::Daten::Uhr *uhr = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        sendemaler::uhrMalen(p, rect(), {stand(), uhr->datum, uhr->utc}, QDateTime::currentDateTime());
    }
};

} // namespace

UhrOverlay::UhrOverlay(Hauptfenster &fenster, QObject *eltern) : QObject(eltern)
{
    setObjectName(QStringLiteral("uhrOverlay"));
    auto *schild = new Uhrschild;
    schild->uhr = &m_uhr;
    m_schild = schild;
    m_schild->setObjectName(QStringLiteral("Uhr"));
    m_schild->setAlignment(Qt::AlignCenter);
    // Presses over it reach the picture below, so it can be picked up where it sits.
    m_schild->setAttribute(Qt::WA_TransparentForMouseEvents);
    // It paints every pixel of its box: a second costs its box alone, not
    // the picture beneath it too.
    m_schild->setAttribute(Qt::WA_OpaquePaintEvent);
    m_schild->hide();
    fenster.einsetzen(m_schild, Hauptfenster::Platz::Darueber);
    m_takt = new QTimer(this);
    m_takt->setSingleShot(true);
    m_takt->setTimerType(Qt::PreciseTimer);
    connect(m_takt, &QTimer::timeout, this, &UhrOverlay::ticken);
}

void UhrOverlay::setzen(const seitendatei::Daten::Uhr &uhr)
{
    m_uhr = uhr;
    // Off, the clock is laid out when it is switched on: its font, loaded
    // and measured, would cost every start without a clock a millisecond.
    if (uhr.an) {
        m_schild->setFont(steuerelemente::schrift(uhr.schrift, uhr.punkte, uhr.fett, uhr.kursiv));
        QPalette p = m_schild->palette();
        p.setColor(QPalette::Window, farbe(uhr.grund));
        p.setColor(QPalette::WindowText, farbe(uhr.farbe));
        m_schild->setPalette(p);
        // As wide as its widest text, with the call sign's margin of a space.
        const QFontMetrics masse(m_schild->font());
        m_schild->resize(masse.horizontalAdvance(QLatin1Char(' ') + uhrzeit::breitester(uhr.datum, uhr.utc) + QLatin1Char(' ')),
                         masse.height());
    }
    steuerelemente::verschiebe(m_schild, uhr.links, uhr.oben);
    const bool zeigen = uhr.an && !m_verborgen;
    m_schild->setVisible(zeigen);
    m_schild->update();
    if (zeigen) {
        m_schild->raise();
        m_takt->start(uhrzeit::bisZurNaechstenSekunde(QDateTime::currentDateTime()));
    } else {
        m_takt->stop();
    }
    emit geaendert();
}

void UhrOverlay::verbergen(bool ja)
{
    if (ja == m_verborgen)
        return;
    m_verborgen = ja;
    setzen(m_uhr);
}

void UhrOverlay::ticken()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    m_schild->update();
    // A timer may fire a moment early: the next one waits for the second after.
    m_takt->start(uhrzeit::bisZurNaechstenSekunde(jetzt));
    emit sekunde();
}

Sendestand::Uhr UhrOverlay::stand() const
{
    Sendestand::Uhr u;
    u.schild = m_schild->stand();
    u.datum = m_uhr.datum;
    u.utc = m_uhr.utc;
    return u;
}

bool UhrOverlay::platzieren(Qt::MouseButtons knoepfe, const QPointF &innen)
{
    if (!m_uhr.an || knoepfe != Qt::RightButton || !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
        return false;
    m_uhr.links = runden::auf16Bit(twips::ausPixel(innen.x()));
    m_uhr.oben = runden::auf16Bit(twips::ausPixel(innen.y()));
    steuerelemente::verschiebe(m_schild, m_uhr.links, m_uhr.oben);
    emit verschoben(m_uhr.links, m_uhr.oben);
    emit geaendert();
    return true;
}

bool UhrOverlay::mausDruck(Qt::MouseButton knopf, const QPointF &innen)
{
    return platzieren(knopf, innen);
}

bool UhrOverlay::mausZug(Qt::MouseButtons knoepfe, const QPointF &innen)
{
    return platzieren(knoepfe, innen);
}
