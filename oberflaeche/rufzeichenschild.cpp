/*
 * Gathers the label's current look into one record and paints the label from it.
 */
#include "rufzeichenschild.h"

#include "sendebild/sendemaler.h"

#include <QPainter>

Sendestand::Rufzeichen Rufzeichenschild::stand() const
{
    // isHidden() ignores a parent not yet shown.
    return {!isHidden(), text(), font(), palette().color(QPalette::Window), palette().color(QPalette::WindowText),
            geometry()};
}

void Rufzeichenschild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    sendemaler::callMalen(p, rect(), stand());
}
