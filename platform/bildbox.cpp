/*
 * Paints a picture stretched over the inside of a frame and reports mouse positions relative to
 * that inside. setzeBild takes over a ready-drawn image when its size fits; otherwise paintEvent
 * draws one and keeps it until the target size changes.
 */
#include "bildbox.h"

#include <QMouseEvent>
#include <QPainter>

BildBox::BildBox(QWidget *eltern) : QFrame(eltern)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The box paints every pixel of itself (frame, picture or its empty
    // inside), so nothing beneath it is painted first: a new picture costs
    // one pass over the screen, not two.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Bild"));
}

void BildBox::setzeBild(const Bild &bild, const QImage &gezeichnet)
{
    m_bild = bild;
    const bool passt = !gezeichnet.isNull() && gezeichnet.size() == zielgroesse();
    // An image drawn for another size, say before a resize, is dropped; the invalid QSize in
    // m_gezeichnetFuer then makes paintEvent draw anew.
    m_zwischenbild = passt ? gezeichnet : QImage();
    m_zwischenbild.setDevicePixelRatio(devicePixelRatioF());
    m_gezeichnetFuer = passt ? gezeichnet.size() : QSize();
    update();
}

QSize BildBox::zielgroesse() const
{
    // Device pixels: an inside of 200 x 100 at ratio 1.5 gives 300 x 150.
    return (QSizeF(contentsRect().size()) * devicePixelRatioF()).toSize();
}

void BildBox::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    const QRect innen = contentsRect();
    const QSize ziel = zielgroesse();
    if (!m_bild.leer() && m_gezeichnetFuer != ziel) {
        // Noted even if zeichnen gives a null image, so such a picture is not drawn again on every
        // repaint.
        m_gezeichnetFuer = ziel;
        m_zwischenbild = m_bild.zeichnen(ziel);
        m_zwischenbild.setDevicePixelRatio(devicePixelRatioF());
        ++m_skalierungen;
    }
    QPainter maler(this);
    if (m_bild.leer() || m_zwischenbild.isNull())
        maler.fillRect(innen, palette().window());
    else
        maler.drawImage(innen.topLeft(), m_zwischenbild);
}

void BildBox::mousePressEvent(QMouseEvent *e)
{
    emit gedrueckt(e->button(), e->position() - QPointF(contentsRect().topLeft()));
    QFrame::mousePressEvent(e);
}

void BildBox::mouseMoveEvent(QMouseEvent *e)
{
    emit gezogen(e->buttons(), e->position() - QPointF(contentsRect().topLeft()));
    QFrame::mouseMoveEvent(e);
}
