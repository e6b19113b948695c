/*
 * Lets the operator edit the schedule's text, checks it at every change, and writes it to the file
 * on saving. Saving is possible only while all lines hold, and the dialog is accepted only after
 * the file was written. The label below the text carries both the verdict of the check and the
 * reason of a failed write.
 */
#include "sendeplandialog.h"

#include "sendeplan/plandatei.h"

#include "oberflaeche/steuerelemente.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SendeplanDialog::SendeplanDialog(const QString &pfad, const QString &text, QWidget *eltern)
    : QDialog(eltern), m_pfad(pfad), m_text(new QPlainTextEdit(text, this)), m_urteil(new QLabel(this)),
      m_knoepfe(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("sendeplanDialog"));
    steuerelemente::schlichterDialog(this);
    setWindowTitle(QStringLiteral("Sendeplan"));
    auto *hilfe = new QLabel(QStringLiteral("Eine Regel je Zeile: Tage, Zeitspanne, was gilt. Zum Beispiel\n"
                                            "Mo-Fr 19:30-22:00 name=\"Abendrunde\" bild=runde.bmp text=runde.txt\n"
                                            "Sa,So 10:00-18:00 bilder=bake*.bmp wechsel=30\n"
                                            "täglich 22:00-06:00 bilder=nacht*.bmp wechsel=60 video=aus"),
                             this);
    // Lets the operator copy the example rules into the text.
    hilfe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setObjectName(QStringLiteral("planText"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A long rule stays one line on the screen, so the line number in a reason can be counted off.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_urteil->setObjectName(QStringLiteral("planUrteil"));
    m_urteil->setWordWrap(true);
    m_knoepfe->button(QDialogButtonBox::Save)->setText(QStringLiteral("Speichern"));
    m_knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(hilfe);
    spalte->addWidget(m_text, 1);
    spalte->addWidget(m_urteil);
    spalte->addWidget(m_knoepfe);
    resize(640, 420);
    connect(m_text, &QPlainTextEdit::textChanged, this, &SendeplanDialog::pruefen);
    // Goes to speichern and not straight to accept, because a failed write must leave the dialog
    // open with the text in it.
    connect(m_knoepfe, &QDialogButtonBox::accepted, this, &SendeplanDialog::speichern);
    connect(m_knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first text was set before the connection, so it needs this call to get its verdict and
    // the state of the save button.
    pruefen();
}

QString SendeplanDialog::text() const
{
    return m_text->toPlainText();
}

// Runs over the whole text each time, so the label lists the reasons of all broken lines and not
// just of the one being edited.
void SendeplanDialog::pruefen()
{
    const QString warum = sendeplan::pruefen(text());
    m_urteil->setText(warum.isEmpty() ? QStringLiteral("Alle Zeilen gelten.") : warum);
    m_knoepfe->button(QDialogButtonBox::Save)->setEnabled(warum.isEmpty());
}

void SendeplanDialog::speichern()
{
    // The write can fail though the lines hold. Its reason then stays in the label until the next
    // edit, when pruefen replaces it; saving can be tried again at once, since the button stays
    // enabled.
    if (const QString warum = sendeplan::dateiSchreiben(m_pfad, text()); !warum.isEmpty()) {
        m_urteil->setText(warum);
        return;
    }
    accept();
}
