#include "sendung.h"

#include "oberflaeche/bildbox.h"
#include "ticker/tickerzeile.h"
#include "video/videoausgang.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdio>

Sendung::Sendung(const Quellen &quellen, const y4m::Format &format, const QString &ziel, QObject *eltern)
    : QObject(eltern), m_quellen(quellen), m_format(format), m_ziel(ziel),
      m_bild(format.breite, format.hoehe, QImage::Format_ARGB32_Premultiplied), m_rahmen(format.bytes(), Qt::Uninitialized)
{
    setObjectName(QStringLiteral("sendung"));
    connect(quellen.bild, &BildBox::geaendert, this, [this] { m_allesNeu = true; });
    connect(quellen.zeile, &TickerZeile::geaendert, this, [this] { m_zeileNeu = true; });
    quellen.flaeche->installEventFilter(this);
    for (QWidget *w : quellen.darueber)
        w->installEventFilter(this);

    m_takt = new QTimer(this);
    m_takt->setSingleShot(true);
    m_takt->setTimerType(Qt::PreciseTimer);
    connect(m_takt, &QTimer::timeout, this, &Sendung::takt);
    // The first frame once the window has painted itself, so the frame has
    // the layout the operator sees; at the latest after a second (a window
    // that never paints, minimised from the start).
    QTimer::singleShot(1000, this, &Sendung::anfangen);
}

void Sendung::anfangen()
{
    if (m_uhr.isValid())
        return;
    // A broadcast SD frame takes the shape nearer to the air picture's, now
    // that the window has its size; the header says which.
    m_format = y4m::mitSeiten(m_format, double(m_quellen.flaeche->width()) / std::max(1, m_quellen.flaeche->height()));
    m_ausgang = std::make_unique<Videoausgang>(m_ziel, y4m::kopf(m_format));
    m_uhr.start();
    takt();
}

Sendung::~Sendung()
{
    for (QWidget *w : m_quellen.darueber)
        w->removeEventFilter(this);
    m_quellen.flaeche->removeEventFilter(this);
    if (m_uhr.isValid())
        std::fprintf(stderr, "Video: %lld Bilder in %.3f s, davon %lld wiederholt und %lld verworfen.\n",
                     static_cast<long long>(m_geschrieben), m_uhr.nsecsElapsed() / 1e9,
                     static_cast<long long>(m_wiederholt), static_cast<long long>(m_verworfen));
}

bool Sendung::eventFilter(QObject *objekt, QEvent *e)
{
    // The call sign moved, appeared, went, or changed its look; or the
    // window's proportions changed. (Its painting into the frame is not news.)
    if (m_malt)
        return QObject::eventFilter(objekt, e);
    if (!m_uhr.isValid() && objekt == m_quellen.flaeche && e->type() == QEvent::Paint)
        QTimer::singleShot(0, this, &Sendung::anfangen);
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::Paint:
        if (objekt != m_quellen.flaeche || e->type() == QEvent::Resize)
            m_allesNeu = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, e);
}

QPointF Sendung::massstab() const
{
    return {double(m_format.breite) / std::max(1, m_quellen.flaeche->width()),
            double(m_format.hoehe) / std::max(1, m_quellen.flaeche->height())};
}

QRect Sendung::skaliert(const QRect &r) const
{
    const QPointF s = massstab();
    return QRect(QPoint(int(std::lround(r.left() * s.x())), int(std::lround(r.top() * s.y()))),
                 QPoint(int(std::lround((r.right() + 1) * s.x())) - 1, int(std::lround((r.bottom() + 1) * s.y())) - 1));
}

QSize Sendung::bildgroesse() const
{
    return m_quellen.bild->innenIn(skaliert(m_quellen.bild->geometry())).size();
}

void Sendung::zeichnen()
{
    const bool alles = m_allesNeu;
    m_allesNeu = false;
    m_zeileNeu = false;
    m_malt = true;
    const QPointF s = massstab();
    QPainter p(&m_bild);
    // A widget drawn by its own code, at its place, in the frame's scale.
    const auto widgetMalen = [&](QWidget *w, auto &&malen) {
        p.save();
        p.translate(w->x() * s.x(), w->y() * s.y());
        p.scale(s.x(), s.y());
        malen();
        p.restore();
    };
    QRect neu = skaliert(m_quellen.zeile->geometry());
    if (alles) {
        p.fillRect(m_bild.rect(), m_quellen.flaeche->palette().window());
        m_quellen.bild->malen(p, skaliert(m_quellen.bild->geometry()));
        neu = m_bild.rect();
    }
    if (m_quellen.zeile->isVisibleTo(m_quellen.flaeche))
        widgetMalen(m_quellen.zeile, [&] { m_quellen.zeile->malen(p, m_quellen.zeile->rect()); });
    // The call sign over both, also where it covers the ticker line.
    for (QWidget *w : m_quellen.darueber) {
        if (!w->isVisibleTo(m_quellen.flaeche) || !(alles || skaliert(w->geometry()).intersects(neu)))
            continue;
        widgetMalen(w, [&] { w->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren); });
        neu = neu.united(skaliert(w->geometry()).intersected(m_bild.rect()));
    }
    p.end();
    m_malt = false;
    y4m::umwandeln(m_bild, m_format, m_rahmen, neu.top(), neu.bottom() + 1);
}

void Sendung::takt()
{
    if (!m_ausgang)
        return;
    const QString fehler = m_ausgang->fehler();
    if (!fehler.isEmpty()) {
        // Only the stream ends; whoever runs it decides about the program.
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        m_ausgang.reset();
        emit abgebrochen();
        return;
    }
    // All frames due by now: the first with what is on air now, any further
    // ones (this tick came late) the same again.
    const qint64 faellig = m_uhr.nsecsElapsed() * m_format.bilder / 1000000000 + 1;
    // The first frame finds everything new: it is drawn whole.
    if (m_geschrieben < faellig && (m_allesNeu || m_zeileNeu))
        zeichnen();
    for (bool erstes = true; m_geschrieben < faellig; erstes = false) {
        if (!m_ausgang->schreiben(m_rahmen))
            ++m_verworfen;
        else if (!erstes)
            ++m_wiederholt;
        ++m_geschrieben;
    }
    naechsterTakt();
}

void Sendung::naechsterTakt()
{
    const qint64 naechstesNs = m_geschrieben * 1000000000 / m_format.bilder;
    // Rounded up: a timer that fires before the frame is due only comes back.
    const qint64 wartenMs = std::max<qint64>(0, (naechstesNs - m_uhr.nsecsElapsed() + 999999) / 1000000);
    m_takt->start(int(wartenMs));
}
