#pragma once
// The painter the player draws with. For a metafile with flood fills it also
// draws everything a second time, onto an exact copy of the picture without
// smoothed edges: there a border has the very colour the file gave it, as a
// flood fill needs to find it. Without flood fills there is no copy and each
// call goes to the one painter only.

#include <QPainter>

namespace wmf {

class Maler
{
public:
    // genau: the exact copy's painter, or none.
    Maler(QPainter &haupt, QPainter *genau) : m_haupt(haupt), m_genau(genau) {}

    QPainter &haupt() { return m_haupt; }
    QPainter *genau() { return m_genau; }

    QPaintDevice *device() const { return m_haupt.device(); }
    bool hasClipping() const { return m_haupt.hasClipping(); }
    // Both painters always carry the same transform.
    QTransform transform() const { return m_haupt.transform(); }

    template <typename... A>
    void fillPath(const A &...a) { beide([&](QPainter &p) { p.fillPath(a...); }); }
    template <typename... A>
    void fillRect(const A &...a) { beide([&](QPainter &p) { p.fillRect(a...); }); }
    template <typename... A>
    void strokePath(const A &...a) { beide([&](QPainter &p) { p.strokePath(a...); }); }
    template <typename... A>
    void drawImage(const A &...a) { beide([&](QPainter &p) { p.drawImage(a...); }); }
    template <typename... A>
    void drawText(const A &...a) { beide([&](QPainter &p) { p.drawText(a...); }); }
    template <typename... A>
    void setClipRect(const A &...a) { beide([&](QPainter &p) { p.setClipRect(a...); }); }
    template <typename... A>
    void setClipRegion(const A &...a) { beide([&](QPainter &p) { p.setClipRegion(a...); }); }
    template <typename... A>
    void setTransform(const A &...a) { beide([&](QPainter &p) { p.setTransform(a...); }); }

    void save() { beide([](QPainter &p) { p.save(); }); }
    void restore() { beide([](QPainter &p) { p.restore(); }); }
    void setPen(const QPen &pen) { beide([&](QPainter &p) { p.setPen(pen); }); }
    void setBackground(const QBrush &b) { beide([&](QPainter &p) { p.setBackground(b); }); }
    void setBackgroundMode(Qt::BGMode m) { beide([&](QPainter &p) { p.setBackgroundMode(m); }); }
    void setCompositionMode(QPainter::CompositionMode m) { beide([&](QPainter &p) { p.setCompositionMode(m); }); }

    // The exact copy never smooths: its edges keep the file's own colours.
    void setFont(QFont f)
    {
        m_haupt.setFont(f);
        if (m_genau) {
            f.setStyleStrategy(QFont::NoAntialias);
            m_genau->setFont(f);
        }
    }
    void setRenderHint(QPainter::RenderHint h, bool an = true)
    {
        m_haupt.setRenderHint(h, an);
        if (m_genau)
            m_genau->setRenderHint(h, false);
    }

private:
    template <typename F>
    void beide(F &&f)
    {
        f(m_haupt);
        if (m_genau)
            f(*m_genau);
    }

    QPainter &m_haupt;
    QPainter *m_genau;
};

} // namespace wmf
