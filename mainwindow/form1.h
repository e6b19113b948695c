#pragma once
// The main window: picture over nearly the whole client area, ticker line
// along the bottom, call sign over the picture, chooser panels on demand.
//
// Map of the design:
//   Zustand            shared runtime state (mainwindow/zustand.h)
//   Menue              menu bar and its entries (mainwindow/menue.*)
//   CallOverlay        call-sign label, placing, on/off, colour (mainwindow/call_overlay.*)
//   TickerBefehle      ticker stepping and its menu commands (ticker/ticker_befehle.*)
//   TextAuswahl        the text file chooser panel Frame2 (ticker/text_auswahl.*)
//   config_laden/_schreiben, start sequence, layout, end: here.

#include "mainwindow/menue.h"
#include "mainwindow/zustand.h"
#include "platform/common_dialog.h"

#include <QMainWindow>

class BildBox;
class CallOverlay;
class Meldungen;
class QLabel;
class QPushButton;
class QTimer;
class TickerBefehle;
class TextAuswahl;
class TickerZeile;

struct Umgebung
{
    QString arbeits_ordner;
    QString programm_ordner;
    Dialoganzeige *dialoge = nullptr;
    Meldungen *meldungen = nullptr;
};

class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(const Umgebung &umgebung, QWidget *eltern = nullptr);
    ~Form1() override;

    // Runs once before the window is first shown.
    void start();

    void config_laden();
    void bild_zeigen(const QString &pfad);
    void text_laden();
    void call_zeigen();

    // "Einstellungen speichern"; false with a German reason when the write failed.
    bool config_schreiben(QString *fehler = nullptr);
    void programm_beenden();

    Meldungen &meldungen() { return *m_umgebung.meldungen; }
    Dialoganzeige &dialoge() { return *m_umgebung.dialoge; }

    // The ticker line and the call sign take the chooser's current font.
    void schriftAnwenden();

    Zustand z;
    ::CommonDialog CommonDialog1;
    Menue menue;

    QWidget *client;
    BildBox *Open;
    TickerZeile *Text1;
    QLabel *Label1;
    QPushButton *Command1;
    QTimer *Timer1;
    QTimer *Timer2;

    // The picture and text chooser panels; the layout keeps them near the
    // top-left corner.
    QList<QWidget *> auswahlPanels;

    TextAuswahl *Frame2;

    CallOverlay *callOverlay;
    TickerBefehle *tickerBefehle;

    // The face the window itself is drawn in; the first start gives it to the
    // ticker and the call sign.
    static inline const QString fensterSchrift = QStringLiteral("Courier New");

signals:
    // "Programm beenden" has written the settings; the program ends.
    void beendet();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void baueFenster();
    void verbindeMenue();
    void layout();
    void warneVorAbgeschnittenenNamen();

    Umgebung m_umgebung;
    bool m_namenGewarnt = false;
};
