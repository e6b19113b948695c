#include "tickerzeile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int schritt = 1024;
constexpr int fenster = TickerZeile::sichtbarMax + schritt;
constexpr int innenRand = 2;

// A read-only text box to assistive technology.
class Zugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit Zugang(TickerZeile *zeile) : QAccessibleWidget(zeile, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? zeile()->text() : QAccessibleWidget::text(t);
    }

    QString text(int anfang, int ende) const override
    {
        const QString t = zeile()->text();
        if (ende < 0 || ende > t.size())
            ende = t.size();
        return anfang < 0 || anfang >= ende ? QString() : t.mid(anfang, ende - anfang);
    }
    int characterCount() const override { return zeile()->text().size(); }
    void selection(int, int *anfang, int *ende) const override { *anfang = *ende = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *anfang, int *ende) const override
    {
        *anfang = *ende = offset;
        return {};
    }

private:
    TickerZeile *zeile() const { return static_cast<TickerZeile *>(object()); }
};

QAccessibleInterface *zugangFuer(const QString &klasse, QObject *objekt)
{
    if (klasse == QLatin1String("TickerZeile") && objekt && objekt->isWidgetType())
        return new Zugang(static_cast<TickerZeile *>(objekt));
    return nullptr;
}

} // namespace

TickerZeile::TickerZeile(QWidget *eltern) : QWidget(eltern)
{
    static const bool eingerichtet = (QAccessible::installFactory(zugangFuer), true);
    Q_UNUSED(eingerichtet);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Laufschrift"));
    m_layout.setCacheEnabled(true);
    zeige(QStringLiteral(" "), 0);
}

QString TickerZeile::text() const
{
    return m_eintrag.mid(m_ab, sichtbarMax);
}

void TickerZeile::zeige(const QString &eintrag, int ab)
{
    const QString vorher = QAccessible::isActive() ? text() : QString();
    // Entries stay the same strings while their line runs: comparing where
    // the characters live is enough to know the layout still fits.
    if (eintrag.constData() != m_eintrag.constData() || eintrag.size() != m_eintrag.size()) {
        m_eintrag = eintrag;
        m_fensterAnfang = -1;
    }
    m_ab = qBound(0, ab, int(m_eintrag.size()));
    if (m_ab / schritt * schritt != m_fensterAnfang)
        auslegen();
    update();
    emit geaendert();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent ereignis(this, 0, vorher, text());
        QAccessible::updateAccessibility(&ereignis);
    }
}

void TickerZeile::auslegen()
{
    m_fensterAnfang = m_ab / schritt * schritt;
    m_layout.setText(m_eintrag.mid(m_fensterAnfang, fenster));
    m_layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    QTextLine zeile = m_layout.createLine();
    if (zeile.isValid())
        zeile.setLineWidth(1e9);
    m_layout.endLayout();
}

void TickerZeile::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange) {
        auslegen();
        update();
    }
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
        emit geaendert();
    QWidget::changeEvent(e);
}

void TickerZeile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    malen(p, rect());
}

void TickerZeile::malen(QPainter &p, const QRect &r) const
{
    p.save();
    p.fillRect(r, palette().color(QPalette::Base));

    const QTextLine zeile = m_layout.lineCount() > 0 ? m_layout.lineAt(0) : QTextLine();
    if (zeile.isValid()) {
        p.save();
        p.setClipRect(r.adjusted(innenRand, 1, -innenRand, -1));
        p.setPen(palette().color(QPalette::Text));
        const qreal x = r.left() + innenRand - zeile.cursorToX(m_ab - m_fensterAnfang);
        const qreal y = r.top() + (r.height() - zeile.height()) / 2;
        m_layout.draw(&p, QPointF(x, y));
        p.restore();
    }

    // A plain sunken edge.
    const QRect k = r; // bottom() and right() are the last row and column
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(k.topLeft(), k.topRight());
    p.drawLine(k.topLeft(), k.bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(k.bottomLeft(), k.bottomRight());
    p.drawLine(k.topRight(), k.bottomRight());
    p.restore();
}
