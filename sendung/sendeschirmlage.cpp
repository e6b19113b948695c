#include "sendeschirmlage.h"

#include "sendung/sendeschirm.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

Sendeschirmlage::Sendeschirmlage(QWidget &fenster, std::function<Sendeschirm *()> bauen, QObject *eltern)
    : QObject(eltern), m_fenster(fenster), m_bauen(std::move(bauen))
{
    connect(qApp, &QGuiApplication::screenAdded, this, &Sendeschirmlage::aufstellen);
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen *weg) {
        // Its screen went: the air picture is in the window until it comes back.
        if (m_schirm && m_schirm->isVisible() && m_schirm->screen() == weg) {
            m_schirm->hide();
            m_gemeldet = false;
            QMetaObject::invokeMethod(this, &Sendeschirmlage::aufstellen, Qt::QueuedConnection);
        }
    });
    // Every window of the program that shows or hides: dialogs over the air screen.
    qApp->installEventFilter(this);
}

Sendeschirmlage::~Sendeschirmlage()
{
    qApp->removeEventFilter(this);
    delete m_schirm;
}

QScreen *Sendeschirmlage::ziel(int nummer) const
{
    const QList<QScreen *> schirme = QGuiApplication::screens();
    if (nummer > 0)
        return nummer <= schirme.size() ? schirme[nummer - 1] : nullptr;
    for (QScreen *s : schirme)
        if (s != m_fenster.screen())
            return s;
    return m_fenster.screen();
}

bool Sendeschirmlage::zeigen(int nummer)
{
    m_wunsch = std::max(0, nummer);
    m_gemeldet = false;
    aufstellen();
    return sichtbar();
}

void Sendeschirmlage::aus()
{
    m_wunsch = -1;
    if (m_schirm)
        m_schirm->hide();
}

bool Sendeschirmlage::sichtbar() const
{
    return m_schirm && m_schirm->isVisible();
}

QSize Sendeschirmlage::groesse() const
{
    return sichtbar() ? m_schirm->size() : QSize();
}

int Sendeschirmlage::nummer() const
{
    return sichtbar() ? int(QGuiApplication::screens().indexOf(m_schirm->screen())) + 1 : 0;
}

void Sendeschirmlage::aufstellen()
{
    if (!an() || sichtbar() || (m_panel && ueberDemFenster()))
        return;
    QScreen *schirm = ziel(m_wunsch);
    if (!schirm) {
        if (!std::exchange(m_gemeldet, true))
            emit wartet(m_wunsch);
        return;
    }
    if (!m_schirm) {
        m_schirm = m_bauen();
        connect(m_schirm, &Sendeschirm::geschlossen, this, [this] {
            // The program's end closes every window; that is no wish to be
            // off the air next time.
            if (m_endet)
                return;
            m_wunsch = -1;
            emit geschlossen();
        });
    }
    m_schirm->zeigenAuf(schirm);
    emit gezeigt(int(QGuiApplication::screens().indexOf(schirm)) + 1, schirm);
}

bool Sendeschirmlage::ueberDemFenster() const
{
    const QScreen *schirm = m_schirm && m_schirm->isVisible() ? m_schirm->screen() : ziel(m_wunsch);
    return schirm && schirm == m_fenster.screen();
}

void Sendeschirmlage::panel(bool offen)
{
    if (std::exchange(m_panel, offen) == offen || !an() || !ueberDemFenster())
        return;
    // A panel belongs to the window: on the one screen the window comes in
    // front while it is open, and the air screen comes back after it.
    if (m_panel && m_schirm) {
        m_schirm->hide();
        m_fenster.activateWindow();
    } else {
        aufstellen();
    }
}

void Sendeschirmlage::deckungPruefen()
{
    const bool jetzt = sichtbar() && ueberDemFenster();
    if (std::exchange(m_deckt, jetzt) != jetzt)
        emit deckt(jetzt);
}

bool Sendeschirmlage::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == qApp && e->type() == QEvent::Quit)
        m_endet = true;
    // The air screen shown or hidden, or either window on another screen.
    if ((objekt == m_schirm || objekt == &m_fenster)
        && (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::ScreenChangeInternal))
        QMetaObject::invokeMethod(this, &Sendeschirmlage::deckungPruefen, Qt::QueuedConnection);
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
        return false;
    auto *dialog = qobject_cast<QDialog *>(objekt);
    if (!dialog || !dialog->isWindow() || !sichtbar() || m_schirm->screen() != dialog->screen())
        return false;
    if (e->type() == QEvent::Show) {
        // Shown over the air screen, not behind it.
        if (QWindow *w = dialog->windowHandle())
            w->setTransientParent(m_schirm->windowHandle());
    } else {
        // The air goes back to the air screen, not to the window beneath.
        m_schirm->raise();
        m_schirm->activateWindow();
    }
    return false;
}
