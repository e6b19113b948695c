#include "nur_ok_dialog.h"

#include "oberflaeche/steuerelemente.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QWindow>

NurOkDialog::NurOkDialog(QWidget *eltern) : QDialog(eltern)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Minimising a dialog takes its main window, the air picture, with it,
    // and window managers offer it whatever the flags say (openbox ignores
    // the Motif hints for it). Marked as a tool bar besides a dialog, the
    // window keeps its title bar and border and loses minimise and maximise.
    // The mark only counts on X11; elsewhere it is ignored.
    winId();
    if (QWindow *w = windowHandle()) {
        constexpr int werkzeugleiste = 0x000008; // the X11 window type "toolbar"
        w->setProperty("_q_xcb_wm_window_type", werkzeugleiste);
        // The mark is read when the flags change: changed there and back.
        const Qt::WindowFlags flags = w->flags();
        w->setFlags(flags | Qt::BypassGraphicsProxyWidget);
        w->setFlags(flags);
    }
}

void NurOkDialog::setzeKnopf(QPushButton *knopf)
{
    m_knopf = knopf;
    knopf->setDefault(true);
}

void NurOkDialog::reject()
{
}

void NurOkDialog::closeEvent(QCloseEvent *e)
{
    if (result() != QDialog::Accepted)
        e->ignore();
}

void NurOkDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    steuerelemente::dialogPlatzieren(this);
    if (m_knopf)
        m_knopf->setFocus();
}
