#pragma once
// The panel for choosing another ticker text file from the working folder.
// While it is open a running automatic picture change pauses; every way out
// lets it go on.

#include <QGroupBox>

class Form1;
class QListWidget;
class QPushButton;

class TextAuswahl : public QGroupBox
{
    Q_OBJECT
public:
    explicit TextAuswahl(Form1 &form);

    QListWidget *File2;
    QPushButton *abbruch_Textdatei;
    QPushButton *ok_textdatei;

    // "Textdatei laden": the list is read again and the panel opens.
    void textdatei_laden();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // Takes the file named by the list's selection.
    void neuer_text(const QString &name);
    // neuer_text, then the panel closes.
    void nehmen(const QString &name);
    QString gewaehlterName() const;
    void schliessen();

    Form1 &m_form;
};
