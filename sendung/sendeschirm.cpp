/*
 * Turns change signals of the Sendebild into repaints of the area they touch and fits the window
 * to a given screen. Nothing of the picture is kept here: each paint asks m_quelle.stand() anew,
 * then copies a matching stream picture or lets m_maler draw. Closing is reported by a signal, and
 * the owner decides what follows.
 */
#include "sendeschirm.h"

#include "sendung/sendebild.h"
#include "sendebild/leinwand.h"
#include "sendebild/sendemaler.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QPainter>
#include <QScreen>
#include <QWindow>

Sendeschirm::Sendeschirm(Sendebild &quelle, const QList<QAction *> &befehle)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_quelle(quelle), m_maler(quelle.maler())
{
    setObjectName(QStringLiteral("Sendeschirm"));
    setWindowTitle(QStringLiteral("ATV-Flimmrix Sendeschirm"));
    setCursor(Qt::BlankCursor);
    // Qt then clears no background before a paint, so paintEvent has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    addActions(befehle);
    connect(&quelle, &Sendebild::allesGeaendert, this, qOverload<>(&QWidget::update));
    connect(&quelle, &Sendebild::zeileGeaendert, this, [this] {
        const Sendestand s = m_quelle.stand();
        update(Sendemaler::abgebildet(s, s.zeile, size()));
    });
    connect(&quelle, &Sendebild::uhrGeaendert, this, [this] {
        const Sendestand s = m_quelle.stand();
        update(Sendemaler::abgebildet(s, Sendemaler::uhrOrt(s), size()));
    });
}

// Defined here, where Sendemaler is complete, as the unique_ptr needs for its delete.
Sendeschirm::~Sendeschirm() = default;

void Sendeschirm::zeigenAuf(QScreen *schirm)
{
    hide();
    setGeometry(schirm->geometry());
    // windowHandle() is null until the native window exists, and setScreen needs it.
    if (!windowHandle())
        create();
    windowHandle()->setScreen(schirm);
    showFullScreen();
}

void Sendeschirm::paintEvent(QPaintEvent *e)
{
    const Sendestand s = m_quelle.stand();
    // A stream of this size draws the same picture: brought up to date (if
    // the stream's last frame has not done so) and copied, not drawn again.
    if (const auto leinwand = m_quelle.leinwandVon(size())) {
        leinwand->auffrischen(s);
        QPainter p(this);
        p.drawImage(e->rect(), leinwand->bild(), e->rect());
        return;
    }
    // A ticker step repaints the ticker's rows only, a second the clock's box.
    const bool nurZeile = Sendemaler::abgebildet(s, s.zeile, size()).contains(e->rect());
    const bool nurUhr = !nurZeile && s.uhr.schild.sichtbar
                        && Sendemaler::abgebildet(s, Sendemaler::uhrOrt(s), size()).contains(e->rect());
    QPainter p(this);
    m_maler->malen(p, s, size(),
                   nurZeile ? Sendemaler::Teil::Zeile : nurUhr ? Sendemaler::Teil::Uhr : Sendemaler::Teil::Alles);
}

void Sendeschirm::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit geschlossen();
}

void Sendeschirm::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] {
            // Runs after the state change is dealt with; by then the window may have been hidden
            // on purpose, and it must stay so.
            if (isVisible()) {
                showFullScreen();
                raise();
            }
        });
}
