/*
 * Refuses each way of closing the dialog except accepting it, and places and focuses it on every
 * show.
 */
#include "nur_ok_dialog.h"

#include "oberflaeche/steuerelemente.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QWindow>

NurOkDialog::NurOkDialog(QWidget *eltern) : QDialog(eltern)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    steuerelemente::ohneMinimieren(this);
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
    // accept() sets the result before the window closes, so that close passes.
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
