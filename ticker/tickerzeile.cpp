#include "tickerzeile.h"

#include <QEvent>

TickerZeile::TickerZeile(QWidget *eltern) : QLineEdit(eltern)
{
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    setMaxLength(sichtbarMax);
    setAccessibleName(QStringLiteral("Laufschrift"));
    setText(QStringLiteral(" "));
}

void TickerZeile::zeige(QStringView text)
{
    setText(text.left(sichtbarMax).toString());
    setCursorPosition(0);
}

bool TickerZeile::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride)
        return QWidget::event(e);
    return QLineEdit::event(e);
}
