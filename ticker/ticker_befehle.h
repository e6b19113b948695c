#pragma once
// The ticker's tick and its menu commands: speed, stop and go, font, colour,
// caret and lead-in.

#include <QObject>

class Form1;

class TickerBefehle : public QObject
{
    Q_OBJECT
public:
    explicit TickerBefehle(Form1 &form);

    void tick();
    void geschwindigkeit(int intervallMs);
    void text_stop();
    void text_go();
    void schriftart_waehlen();
    void text_farbe_aendern();
    void text_cursor_ausschalten();
    void vorlauf_eingabe();

    // The font dialog offers any size; the ticker line takes at most this.
    static constexpr float groessteSchrift = 36;

    static constexpr int langsam = 600;
    static constexpr int mittel = 300;
    static constexpr int schnell = 100;

private:
    Form1 &m_form;
};
