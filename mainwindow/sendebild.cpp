/*
 * Draws the air picture from the live controls into a painter at any output size, and reports when
 * a redraw is due. The picture and the ticker line report through their own signals; the client
 * area and the widgets on top are watched by an event filter. Drawing and size queries share one
 * mapping from client-area coordinates to the output, so they agree on where things lie.
 */
#include "sendebild.h"

#include "oberflaeche/bildbox.h"
#include "ticker/tickerzeile.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Sendebild::Sendebild(const Quellen &quellen, QObject *eltern) : QObject(eltern), m_quellen(quellen)
{
    connect(quellen.bild, &BildBox::geaendert, this, &Sendebild::allesGeaendert);
    connect(quellen.zeile, &TickerZeile::geaendert, this, &Sendebild::zeileGeaendert);
    quellen.flaeche->installEventFilter(this);
    for (QWidget *w : quellen.darueber)
        w->installEventFilter(this);
}

bool Sendebild::eventFilter(QObject *objekt, QEvent *e)
{
    // Painting the call sign into an output is not news.
    if (m_malt)
        return QObject::eventFilter(objekt, e);
    const bool flaeche = objekt == m_quellen.flaeche;
    switch (e->type()) {
    case QEvent::Paint:
        if (flaeche)
            emit flaecheGemalt();
        else
            emit allesGeaendert();
        break;
    // Unlike a move, a resize counts for the client area too, because it can change the
    // proportions of the air picture.
    case QEvent::Resize:
        emit allesGeaendert();
        break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        if (!flaeche)
            emit allesGeaendert();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, e);
}

QRect Sendebild::sendeflaeche() const
{
    return m_quellen.bild->geometry().united(m_quellen.zeile->geometry());
}

// Edges are rounded, not widths, so neighbours meet without gap or overlap. With a source 800 wide
// starting at 0 and an output 400 wide, a box from 101 to 150 maps to 51 to 75, and its neighbour
// starting at 151 begins at 76. The +1 and -1 are needed because QRect::right() is the last pixel
// inside.
QRect Sendebild::skaliert(const QRect &r, const QSize &ziel) const
{
    const QRect q = sendeflaeche();
    const double sx = double(ziel.width()) / std::max(1, q.width());
    const double sy = double(ziel.height()) / std::max(1, q.height());
    const auto x = [&](int v) { return int(std::lround((v - q.left()) * sx)); };
    const auto y = [&](int v) { return int(std::lround((v - q.top()) * sy)); };
    return QRect(QPoint(x(r.left()), y(r.top())), QPoint(x(r.right() + 1) - 1, y(r.bottom() + 1) - 1));
}

double Sendebild::verhaeltnis() const
{
    const QRect q = sendeflaeche();
    return double(q.width()) / std::max(1, q.height());
}

QSize Sendebild::bildgroesse(const QSize &ziel) const
{
    return m_quellen.bild->innenIn(skaliert(m_quellen.bild->geometry(), ziel)).size();
}

QRect Sendebild::zeile(const QSize &ziel) const
{
    return skaliert(m_quellen.zeile->geometry(), ziel);
}

// Without alles the output must still hold the earlier drawing, since only the ticker line and the
// widgets overlapping it are painted over it.
QRect Sendebild::malen(QPainter &p, const QSize &ziel, bool alles)
{
    // Rendering a widget sends it paint events, which the filter would report as changes and so
    // ask for the next redraw. An early return before the flag is cleared would leave the filter
    // mute.
    m_malt = true;
    const QRect q = sendeflaeche();
    const double sx = double(ziel.width()) / std::max(1, q.width());
    const double sy = double(ziel.height()) / std::max(1, q.height());
    const QRect ganz(QPoint(0, 0), ziel);
    // A control drawn by its own code, at its place, in the output's scale.
    const auto widgetMalen = [&](QWidget *w, auto &&malen) {
        p.save();
        // Moved before scaling, so the offset is in output pixels: a control 540 below the top
        // lands at 270 when sy is 0.5.
        p.translate((w->x() - q.left()) * sx, (w->y() - q.top()) * sy);
        p.scale(sx, sy);
        malen();
        p.restore();
    };
    QRect neu = zeile(ziel);
    if (alles) {
        p.fillRect(ganz, m_quellen.flaeche->palette().window());
        m_quellen.bild->malen(p, skaliert(m_quellen.bild->geometry(), ziel));
        neu = ganz;
    }
    if (m_quellen.zeile->isVisibleTo(m_quellen.flaeche))
        widgetMalen(m_quellen.zeile, [&] { m_quellen.zeile->malen(p, m_quellen.zeile->rect()); });
    // The call sign over both, also where it covers the ticker line.
    for (QWidget *w : m_quellen.darueber) {
        if (!w->isVisibleTo(m_quellen.flaeche) || !(alles || skaliert(w->geometry(), ziel).intersects(neu)))
            continue;
        widgetMalen(w, [&] { w->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren); });
        // The next widget is tested against the grown area, so one lying over a widget just
        // repainted is repainted too.
        neu = neu.united(skaliert(w->geometry(), ziel).intersected(ganz));
    }
    m_malt = false;
    return neu;
}
