/*
 * Paints the test card back to front: the grid, then colour bars, grey steps and a black band
 * clipped to a circle, then outline, cross and lettering. Positions are multiples of zelle, a
 * twelfth of the height, so the parts keep their places at any size. Bildweg calls this on a pool
 * thread, which painting into a QImage allows.
 */
#include "testkarte.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

QImage testkarte(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(bild.rect(), QColor(0x40, 0x40, 0x40));

    // Grid of square cells, centred.
    const qreal zelle = hoehe / 12.0;
    p.setPen(QPen(Qt::white, qMax(1.0, hoehe / 540.0)));
    // Puts a grid line through the centre: at 1920 by 1080 zelle is 90, ten whole cells fit left
    // of 960, and x0 is 60.
    const qreal x0 = breite / 2.0 - std::floor(breite / 2.0 / zelle) * zelle;
    for (qreal x = x0; x <= breite; x += zelle)
        p.drawLine(QPointF(x, 0), QPointF(x, hoehe));
    for (qreal y = 0; y <= hoehe; y += zelle)
        p.drawLine(QPointF(0, y), QPointF(breite, y));

    const QRectF feld(breite / 2.0 - 4.5 * zelle, 2 * zelle, 9 * zelle, 8 * zelle);
    QPainterPath kreis;
    kreis.addEllipse(QPointF(breite / 2.0, hoehe / 2.0), 5.5 * zelle, 5.5 * zelle);
    p.save();
    p.setClipPath(kreis);
    // 75 % colour bars.
    const QColor balken[] = {QColor(191, 191, 191), QColor(191, 191, 0), QColor(0, 191, 191),
                             QColor(0, 191, 0),     QColor(191, 0, 191), QColor(191, 0, 0),
                             QColor(0, 0, 191)};
    const qreal links = breite / 2.0 - 5.5 * zelle;
    const qreal bb = 11 * zelle / 7;
    // One pixel of overlap hides seams, as bar edges fall between pixels (bb is about 141.4 at
    // height 1080).
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRectF(links + i * bb, feld.top(), bb + 1, 3.5 * zelle), balken[i]);
    // Eleven grey steps from black to white.
    const qreal sb = 11 * zelle / 11;
    for (int i = 0; i < 11; ++i) {
        // Integer division gives 0, 25, 51 and so on, ending exactly at 255.
        const int g = i * 255 / 10;
        p.fillRect(QRectF(links + i * sb, feld.top() + 3.5 * zelle, sb + 1, 1.5 * zelle), QColor(g, g, g));
    }
    p.fillRect(QRectF(links, feld.top() + 5 * zelle, 11 * zelle, 3 * zelle), Qt::black);
    // Lifts the clip, which would halve the circle's outline.
    p.restore();

    p.setPen(QPen(Qt::white, qMax(2.0, hoehe / 270.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kreis);
    p.drawLine(QPointF(breite / 2.0, feld.top() + 5.5 * zelle), QPointF(breite / 2.0, feld.top() + 7.5 * zelle));
    p.drawLine(QPointF(breite / 2.0 - zelle, feld.top() + 6.5 * zelle),
               QPointF(breite / 2.0 + zelle, feld.top() + 6.5 * zelle));

    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(int(zelle * 0.7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(links, feld.top() - zelle, 11 * zelle, zelle), Qt::AlignCenter, QStringLiteral("ATV"));
    return bild;
}
