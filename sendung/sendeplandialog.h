#pragma once
// "Sendeplan …": the schedule's lines edited as text, each checked while it
// is typed (the reasons of those that do not hold, by line number), and
// saved only when all hold; a save that fails says why and keeps the dialog.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

class SendeplanDialog : public QDialog
{
    Q_OBJECT
public:
    // The text of the file at pfad, written there on "Speichern".
    SendeplanDialog(const QString &pfad, const QString &text, QWidget *eltern);
    QString text() const;

private:
    void pruefen();
    void speichern();

    QString m_pfad;
    QPlainTextEdit *m_text;
    QLabel *m_urteil;
    QDialogButtonBox *m_knoepfe;
};
