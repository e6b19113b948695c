#include "bildbox.h"

#include <QMouseEvent>
#include <QResizeEvent>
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
    m_bild.merken(gezeichnet);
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
    return (QSizeF(contentsRect().size()) * devicePixelRatioF()).toSize();
}

void BildBox::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QImage bild;
    if (!m_bild.leer()) {
        bool neu = false;
        bild = m_bild.gezeichnet(zielgroesse(), &neu);
        m_skalierungen += neu;
        bild.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter maler(this);
    innenMalen(maler, contentsRect(), bild);
}

void BildBox::malen(QPainter &maler, const QRect &rahmen)
{
    // A thin sunken frame around the picture, as the box itself has.
    const QRect innen = innenIn(rahmen);
    maler.fillRect(rahmen, palette().color(QPalette::Dark));
    maler.fillRect(QRect(rahmen.left() + 1, rahmen.bottom(), rahmen.width() - 1, 1), palette().color(QPalette::Light));
    maler.fillRect(QRect(rahmen.right(), rahmen.top() + 1, 1, rahmen.height() - 1), palette().color(QPalette::Light));
    innenMalen(maler, innen, m_bild.leer() ? QImage() : m_bild.gezeichnet(innen.size()));
}

QRect BildBox::innenIn(const QRect &rahmen) const
{
    return rahmen.adjusted(lineWidth(), lineWidth(), -lineWidth(), -lineWidth());
}

void BildBox::innenMalen(QPainter &maler, const QRect &innen, const QImage &bild) const
{
    if (bild.isNull())
        maler.fillRect(innen, palette().window());
    else
        maler.drawImage(innen.topLeft(), bild);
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
