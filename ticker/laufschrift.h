#pragma once
// The ticker on the main window: the ticker line Text1 along the bottom, the
// timer Timer1 that steps it, loading a ticker text, and the ticker's menu
// commands: speed, stop and go, font, colour, caret and lead-in. Owns Text1,
// Timer1 and the hidden button Command1 that takes the focus from the line.

#include "ticker/textwache.h"

#include <QObject>

class Hauptfenster;
class QAction;
class QFont;
class QPushButton;
class QTimer;
class TickerZeile;

class Laufschrift : public QObject
{
    Q_OBJECT
public:
    struct Aktionen
    {
        QAction *s_langsam;
        QAction *s_mittel;
        QAction *s_schnell;
        QAction *Text_stop;
        QAction *Text_go;
        QAction *farbe_Text;
        QAction *schrift;
        QAction *vorlaufneu;
        QAction *curser_aus;
    };

    Laufschrift(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern);

    // The start sequence is done: the ticker steps at the middle speed.
    void starten();

    // text_laden: the ticker text the state names into the ticker.
    void laden();
    void tick();
    void geschwindigkeit(int intervallMs);
    void text_stop();
    void text_go();
    void schriftart_waehlen();
    void text_farbe_aendern();
    void text_cursor_ausschalten();
    void vorlauf_eingabe();
    // At the end of a pass: a ticker file changed on disk takes over, when
    // it can be read whole and has lines; else the old lines run on.
    void dateiNachsehen();
    static QString gekuerztHinweis(const QString &name);

    void setzeSchrift(const QFont &schrift);
    void setzeFarbe(qint32 farbwert);

    // The font dialog offers any size; the ticker line takes at most this.
    static constexpr float groessteSchrift = 36;

    // A changed ticker file waits at most this long for its turn, or one line.
    static constexpr qint64 hoechstensWartenMs = 60000;

signals:
    // Another speed was chosen (the interval in ms).
    void tempoGeaendert(int intervallMs);

private:
    Hauptfenster &m_fenster;
    Aktionen m_aktionen;
    TickerZeile *Text1;
    QPushButton *Command1;
    QTimer *Timer1;
    Textwache m_wache;
};
