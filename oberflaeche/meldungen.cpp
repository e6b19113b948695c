#include "meldungen.h"

#include <QMessageBox>
#include <QMetaObject>

namespace {
const QString titel = QStringLiteral("ATV-Flimmrix");
}

void Meldungsfenster::hinweis(QWidget *eltern, const QString &text)
{
    if (m_offen && m_offen->parentWidget() == eltern) {
        m_offen->setText(m_offen->text() + QStringLiteral("\n\n") + text);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, titel, text, QMessageBox::Ok, eltern);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_offen = box;
    // Shown once the event loop runs: a note raised while the window is still
    // being built appears over it, not before it.
    QMetaObject::invokeMethod(box, [box] { box->open(); }, Qt::QueuedConnection);
}

bool Meldungsfenster::frage(QWidget *eltern, const QString &text)
{
    return QMessageBox::question(eltern, titel, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
