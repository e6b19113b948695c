#pragma once
// The panel Frame2 for choosing another ticker text file from the working
// folder, opened by "Textdatei laden". While it is open a running automatic
// picture change pauses; every way out lets it go on. The panel is built the
// first time it is opened.

#include <QObject>

class Hauptfenster;
class QAction;
class QGroupBox;
class QListWidget;
class QPushButton;

class TextAuswahl : public QObject
{
    Q_OBJECT
public:
    TextAuswahl(Hauptfenster &fenster, QAction *waehleText, QObject *eltern);

    // "Textdatei laden": the list is read again and the panel opens.
    void textdatei_laden();
    // The text file name of the station folder taken as if chosen in the
    // panel: an open panel closes.
    void nehmen(const QString &name);

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void bauen();
    // Takes the file named by the list's selection.
    void neuer_text(const QString &name);
    QString gewaehlterName() const;
    void schliessen();

    Hauptfenster &m_fenster;
    QGroupBox *Frame2 = nullptr;
    QListWidget *File2 = nullptr;
    QPushButton *abbruch_Textdatei = nullptr;
    QPushButton *ok_textdatei = nullptr;
};
