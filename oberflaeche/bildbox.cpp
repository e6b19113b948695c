#include "bildbox.h"

#include "sendebild/sendemaler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

BildBox::BildBox(QWidget *eltern) : QFrame(eltern)
{
    // The frame is drawn with the picture; lineWidth keeps contentsRect in step.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The box paints every pixel of itself (frame, picture or its empty
    // inside), so nothing beneath it is painted first: a new picture costs
    // one pass over the screen, not two.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Bild"));
}

void BildBox::setzeBild(const Bild &bild)
{
    m_bild = bild;
    update();
    emit geaendert();
}

void BildBox::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    emit geaendert();
}

QSize BildBox::zielgroesse() const
{
    return (QSizeF(sendemaler::innen(rect()).size()) * devicePixelRatioF()).toSize();
}

Rahmenfarben BildBox::farben() const
{
    return {palette().color(QPalette::Dark), palette().color(QPalette::Light), palette().color(QPalette::Window), m_rand};
}

void BildBox::setzeRand(const QColor &rand)
{
    if (rand == m_rand)
        return;
    m_rand = rand;
    update();
    emit geaendert();
}

void BildBox::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    m_skalierungen += sendemaler::bildMalen(maler, rect(), m_bild, farben(), [this](const QSize &s) { emit fehlt(s); });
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
