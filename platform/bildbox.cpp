#include "bildbox.h"

#include <QMouseEvent>
#include <QPainter>

BildBox::BildBox(QWidget *eltern) : QFrame(eltern)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAccessibleName(QStringLiteral("Bild"));
}

void BildBox::setzeBild(const Bild &bild)
{
    m_bild = bild;
    m_zwischenbild = QImage();
    m_gezeichnetFuer = QSize();
    update();
}

void BildBox::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (m_bild.leer())
        return;
    const QRect innen = contentsRect();
    const qreal dpr = devicePixelRatioF();
    const QSize ziel = (QSizeF(innen.size()) * dpr).toSize();
    if (m_gezeichnetFuer != ziel) {
        m_gezeichnetFuer = ziel;
        m_zwischenbild = m_bild.zeichnen(ziel);
        m_zwischenbild.setDevicePixelRatio(dpr);
        ++m_skalierungen;
    }
    QPainter maler(this);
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
