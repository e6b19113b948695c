/*
 * Draws a long text from a given character on without a new layout at each step. setze stores
 * entry, start and font, and marks the layout stale with a window start of -1. malen calls
 * auslegen when the start has left the laid-out window, then shifts the layout so that character
 * m_ab sits at the inner left edge.
 */
#include "zeilenmaler.h"

#include <QPainter>

namespace {

constexpr int schritt = 1024;
// The window begins at most 1023 characters before m_ab, so its 5120 characters cover the 4096
// that may be visible, unless the entry ends sooner.
constexpr int fenster = Zeilenmaler::sichtbarMax + schritt;
constexpr int innenRand = 2;

} // namespace

Zeilenmaler::Zeilenmaler()
{
    m_layout.setCacheEnabled(true);
}

QString Zeilenmaler::text() const
{
    return m_eintrag.mid(m_ab, sichtbarMax);
}

void Zeilenmaler::setze(const QString &eintrag, int ab, const QFont &schrift)
{
    // Entries stay the same strings while their line runs: comparing where
    // the characters live is enough to know the layout still fits.
    if (eintrag.constData() != m_eintrag.constData() || eintrag.size() != m_eintrag.size()) {
        // This copy shares the characters and keeps them alive, so their address cannot pass to
        // another string and fool the comparison above.
        m_eintrag = eintrag;
        m_fensterAnfang = -1;
    }
    if (schrift != m_schrift) {
        m_schrift = schrift;
        m_fensterAnfang = -1;
    }
    m_ab = qBound(0, ab, int(m_eintrag.size()));
}

void Zeilenmaler::auslegen() const
{
    // Rounds down to a multiple of schritt: m_ab 2500 gives 2048, and that layout serves until
    // m_ab reaches 3072.
    m_fensterAnfang = m_ab / schritt * schritt;
    m_layout.setText(m_eintrag.mid(m_fensterAnfang, fenster));
    m_layout.setFont(m_schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    QTextLine zeile = m_layout.createLine();
    if (zeile.isValid())
        zeile.setLineWidth(1e9);
    m_layout.endLayout();
}

void Zeilenmaler::malen(QPainter &p, const QRect &r, const Zeilenfarben &farben) const
{
    if (m_ab / schritt * schritt != m_fensterAnfang)
        auslegen();
    p.save();
    p.fillRect(r, farben.grund);

    const QTextLine zeile = m_layout.lineCount() > 0 ? m_layout.lineAt(0) : QTextLine();
    if (zeile.isValid()) {
        p.save();
        p.setClipRect(r.adjusted(innenRand, 1, -innenRand, -1), Qt::IntersectClip);
        p.setPen(farben.text);
        const qreal x = r.left() + innenRand - zeile.cursorToX(m_ab - m_fensterAnfang);
        const qreal y = r.top() + (r.height() - zeile.height()) / 2;
        m_layout.draw(&p, QPointF(x, y));
        p.restore();
    }

    // A plain sunken edge.
    const QRect k = r; // bottom() and right() are the last row and column
    p.setPen(farben.dunkel);
    p.drawLine(k.topLeft(), k.topRight());
    p.drawLine(k.topLeft(), k.bottomLeft());
    p.setPen(farben.hell);
    p.drawLine(k.bottomLeft(), k.bottomRight());
    p.drawLine(k.topRight(), k.bottomRight());
    p.restore();
}
