/*
 * Draws a small colour-bar screen at a given edge length and gathers the window sizes into a
 * QIcon, painting each size afresh instead of scaling one.
 */
#include "programmsymbol.h"

#include <QPainter>
#include <QPainterPath>

QImage programmsymbolBild(int kante)
{
    QImage bild(kante, kante, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal rand = kante / 16.0;
    // At kante 64, rand is 4 and the screen measures 56 by 48 at (4, 8), each bar 7 wide.
    const QRectF schirm(rand, rand * 2, kante - 2 * rand, kante - 4 * rand);
    QPainterPath form;
    form.addRoundedRect(schirm, rand * 1.5, rand * 1.5);
    p.setClipPath(form);
    const QColor balken[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    const qreal breite = schirm.width() / 8;
    for (int i = 0; i < 8; ++i)
        p.fillRect(QRectF(schirm.left() + i * breite, schirm.top(), breite + 0.5, schirm.height() * 0.72), balken[i]);
    // As tall as the whole screen, so it runs past the bottom; the clip path cuts it there.
    p.fillRect(QRectF(schirm.left(), schirm.top() + schirm.height() * 0.72, schirm.width(), schirm.height()),
               QColor(0x20, 0x20, 0x20));
    // Under the clip the outline would lose its outer half.
    p.setClipping(false);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), qMax(1.0, kante / 32.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(form);
    return bild;
}

QIcon programmsymbol()
{
    constexpr int groessteFensterkante = 64;
    QIcon symbol;
    for (int kante : symbolKanten)
        if (kante <= groessteFensterkante)
            symbol.addPixmap(QPixmap::fromImage(programmsymbolBild(kante)));
    return symbol;
}
