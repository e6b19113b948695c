/*
 * Shows one entry from a given character on and reports each change to listeners and to assistive
 * technology. zeige hands entry, offset and font to m_maler, and text and paintEvent draw on what
 * it holds. Zugang, created through the factory that the constructor installs, answers screen
 * readers from the same text.
 */
#include "tickerzeile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

#include <utility>

namespace {

// A read-only text box to assistive technology.
class Zugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit Zugang(TickerZeile *zeile) : QAccessibleWidget(zeile, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: with two base classes the text interface lies at another address than
        // the start of the object, and a void pointer cannot be adjusted later.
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
        // A negative or too large end means the end of the text; for "Hallo", 2 and -1 give "llo".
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
    // Any other class gets nullptr, which lets Qt go on to its other factories.
    if (klasse == QLatin1String("TickerZeile") && objekt && objekt->isWidgetType())
        return new Zugang(static_cast<TickerZeile *>(objekt));
    return nullptr;
}

} // namespace

TickerZeile::TickerZeile(QWidget *eltern) : QWidget(eltern)
{
    // A static local is initialised once, so only the first ticker line installs the factory.
    static const bool eingerichtet = (QAccessible::installFactory(zugangFuer), true);
    Q_UNUSED(eingerichtet);
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Laufschrift"));
    zeige(QStringLiteral(" "), 0);
}

QString TickerZeile::text() const
{
    return m_maler.text();
}

void TickerZeile::zeige(const QString &eintrag, int ab)
{
    // Taken before setze replaces it, because the update event below carries both old and new
    // text.
    const QString vorher = QAccessible::isActive() ? text() : QString();
    m_maler.setze(eintrag, ab, font());
    if (!m_verdeckt)
        update();
    emit geaendert();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent ereignis(this, 0, vorher, text());
        QAccessible::updateAccessibility(&ereignis);
    }
}

void TickerZeile::setVerdeckt(bool verdeckt)
{
    // Only the change from covered to uncovered repaints, to catch up on the steps not painted
    // meanwhile.
    if (std::exchange(m_verdeckt, verdeckt) && !verdeckt)
        update();
}

Zeilenfarben TickerZeile::farben() const
{
    return {palette().color(QPalette::Base), palette().color(QPalette::Text), palette().color(QPalette::Dark),
            palette().color(QPalette::Light)};
}

void TickerZeile::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange) {
        // Entry and offset stay the same; they are set again because the layout depends on the
        // font.
        m_maler.setze(m_maler.eintrag(), m_maler.ab(), font());
        update();
    }
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
        emit geaendert();
    QWidget::changeEvent(e);
}

void TickerZeile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_maler.malen(p, rect(), farben());
}
