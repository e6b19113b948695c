#pragma once
// The automatic picture change: the panel Frame3 sets the interval and starts
// it, "Stop Automat" ends it and brings back the chosen picture, and Timer2
// shows the station folder's pictures one after the other, looking at the
// folder on every tick and reading it again whenever it changed. Stopped, Running and Paused live in the shared
// state (wechsel_aktiv, wechsel_gestoppt). The panel is built the first time
// it is opened.

#include "dateien/ordnerblick.h"
#include "bildwahl/bild_regeln.h"

#include <QObject>

class BildAuswahl;
class Hauptfenster;
class QAction;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimer;

class BildWechsel : public QObject
{
    Q_OBJECT
public:
    struct Aktionen
    {
        QAction *auto_go;
        QAction *auto_stop;
    };

    BildWechsel(Hauptfenster &fenster, const Aktionen &aktionen, BildAuswahl &auswahl, QObject *eltern);

    // The start sequence: Timer2 ticks from now on, at its starting interval.
    void starten();

    // "Automatischer Bildwechsel".
    void automatischer_bildwechsel();
    // "Starten" on the panel.
    void auto_start_klick();
    // "Abbrechen" on the panel.
    void abbrechen();
    // "Stop Automat".
    void stop_automat();
    // One tick of Timer2.
    void tick();
    // "Automatischer Bildwechsel", the option for sekunden (10, 30, 60; any
    // other value: none, the 1 s test value), "Starten"; over the pictures
    // that match muster (the schedule's), else the usual ones.
    void automatisch(int sekunden, const QString &muster = {});
    // The schedule's pattern the change runs over; empty: the usual pictures.
    const QString &muster() const { return m_planMuster; }
    // Timer2's interval in seconds (what the change runs at when it runs).
    int sekunden() const;

signals:
    // The change was started (every sekunden) or stopped (0).
    void laeuft(int sekunden);

private:
    void bauen();
    // Stopped: the flags, the two marks, the test interval, no option chosen.
    void stoppen();
    void optionGeklickt(QRadioButton *option);
    void optionenLoeschen();

    Hauptfenster &m_fenster;
    Aktionen m_aktionen;
    BildAuswahl &m_auswahl;
    // The station folder's pictures, read again when the folder changed.
    Ordnerblick m_bilder{bildwechsel::muster};
    // Set by the schedule only; the operator's own start and stop clear it.
    QString m_planMuster;
    QTimer *Timer2;

    QGroupBox *Frame3 = nullptr;
    QRadioButton *sek30 = nullptr;
    QRadioButton *sek60 = nullptr;
    QRadioButton *sek120 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *auto_start = nullptr;
};
