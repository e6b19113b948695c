/*
 * A frameless full-screen window without a cursor that repaints from the shared Sendebild whenever
 * that reports a change.
 */
#include "sendeschirm.h"

#include "mainwindow/sendebild.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

Sendeschirm::Sendeschirm(Sendebild &quelle, const QList<QAction *> &befehle)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_quelle(quelle)
{
    setObjectName(QStringLiteral("Sendeschirm"));
    setWindowTitle(QStringLiteral("ATV-Flimmrix Sendeschirm"));
    setCursor(Qt::BlankCursor);
    // Qt no longer clears the background, so paintEvent has to cover every pixel, which drawing
    // with alles set does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    addActions(befehle);
    connect(&quelle, &Sendebild::allesGeaendert, this, qOverload<>(&QWidget::update));
    connect(&quelle, &Sendebild::zeileGeaendert, this, [this] { update(m_quelle.zeile(size())); });
}

void Sendeschirm::zeigenAuf(QScreen *schirm)
{
    hide();
    setGeometry(schirm->geometry());
    // Before the first show there is no native window yet, and windowHandle() would be null in the
    // setScreen call.
    if (!windowHandle())
        create();
    windowHandle()->setScreen(schirm);
    showFullScreen();
}

void Sendeschirm::paintEvent(QPaintEvent *)
{
    // Clipped to what changed: a ticker step redraws the ticker's rows only.
    QPainter p(this);
    m_quelle.malen(p, size(), true);
}
