/*
 * Lays the identification over the picture box as a sibling widget, so the box's geometry can be
 * taken over unchanged. m_stand is both what paintEvent draws and what stand() hands out;
 * geaendert follows real changes only.
 */
#include "kennung_overlay.h"

#include "sendebild/sendemaler.h"

#include <QEvent>
#include <QPainter>

KennungOverlay::KennungOverlay(QWidget *box) : QWidget(box->parentWidget()), m_box(box)
{
    setObjectName(QStringLiteral("kennung"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    box->installEventFilter(this);
    hide();
}

void KennungOverlay::zeigen(const QString &rufzeichen, const QString &unterzeile)
{
    // The comparison includes visibility: after verbergen, which keeps the texts, the same texts
    // count as new and show again.
    const Sendestand::Kennung neu{true, rufzeichen, unterzeile};
    if (neu == m_stand)
        return;
    m_stand = neu;
    setGeometry(m_box->geometry());
    show();
    raise();
    update();
    emit geaendert();
}

void KennungOverlay::verbergen()
{
    if (!m_stand.sichtbar)
        return;
    m_stand.sichtbar = false;
    hide();
    emit geaendert();
}

void KennungOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    sendemaler::kennungMalen(p, sendemaler::innen(rect()), m_stand);
}

bool KennungOverlay::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == m_box && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        setGeometry(m_box->geometry());
    // The event is only watched; the box still gets its move or resize.
    return QWidget::eventFilter(objekt, e);
}
