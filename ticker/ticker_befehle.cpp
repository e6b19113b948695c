/*
 * Connects the timer and the menu actions to the ticker state, the ticker line and the settings
 * record held by the form. Each timeout advances the ticker one step and passes the result to the
 * line. The speed, stop, go and lead-in commands change what later ticks work with. Font, colour
 * and lead-in choices also go into config_satz.
 */
#include "ticker_befehle.h"

#include "mainwindow/form1.h"
#include "platform/steuerelemente.h"
#include "settings/config_werte.h"
#include "ticker/tickerzeile.h"
#include "ticker/vorlauf.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TickerBefehle::TickerBefehle(Form1 &form) : QObject(&form), m_form(form)
{
    const Menue &m = m_form.menue;
    connect(m_form.Timer1, &QTimer::timeout, this, &TickerBefehle::tick);
    connect(m.s_langsam, &QAction::triggered, this, [this] { geschwindigkeit(langsam); });
    connect(m.s_mittel, &QAction::triggered, this, [this] { geschwindigkeit(mittel); });
    connect(m.s_schnell, &QAction::triggered, this, [this] { geschwindigkeit(schnell); });
    connect(m.Text_stop, &QAction::triggered, this, &TickerBefehle::text_stop);
    connect(m.Text_go, &QAction::triggered, this, &TickerBefehle::text_go);
    connect(m.schrift, &QAction::triggered, this, &TickerBefehle::schriftart_waehlen);
    connect(m.farbe_Text, &QAction::triggered, this, &TickerBefehle::text_farbe_aendern);
    connect(m.curser_aus, &QAction::triggered, this, &TickerBefehle::text_cursor_ausschalten);
    connect(m.vorlaufneu, &QAction::triggered, this, &TickerBefehle::vorlauf_eingabe);
}

void TickerBefehle::tick()
{
    // An empty result means stopped, not loaded or without lines; the line then keeps what it
    // shows.
    if (const auto anzeige = m_form.z.ticker.text_schritt())
        m_form.Text1->zeige(*anzeige->eintrag, anzeige->ab());
}

void TickerBefehle::geschwindigkeit(int intervallMs)
{
    m_form.Timer1->setInterval(intervallMs);
    const Menue &m = m_form.menue;
    // setChecked emits toggled but not triggered, so setting the marks does not call this method
    // again.
    m.s_langsam->setChecked(intervallMs == langsam);
    m.s_mittel->setChecked(intervallMs == mittel);
    m.s_schnell->setChecked(intervallMs == schnell);
}

void TickerBefehle::text_stop()
{
    m_form.z.ticker.text_laeuft = false;
    m_form.menue.Text_stop->setChecked(true);
    m_form.menue.Text_go->setChecked(false);
}

void TickerBefehle::text_go()
{
    m_form.z.ticker.text_laeuft = true;
    m_form.menue.Text_go->setChecked(true);
    m_form.menue.Text_stop->setChecked(false);
}

void TickerBefehle::schriftart_waehlen()
{
    CommonDialog &chooser = m_form.CommonDialog1;
    chooser.Flags = 2;
    chooser.ShowFont();
    // Capped before the font is applied and stored; a chosen 48 becomes 36.
    if (chooser.FontSize > groessteSchrift)
        chooser.FontSize = groessteSchrift;
    m_form.schriftAnwenden();
    config_werte::schrift_in_satz(m_form.z.config_satz, chooser.schrift());
}

void TickerBefehle::text_farbe_aendern()
{
    CommonDialog &chooser = m_form.CommonDialog1;
    chooser.Flags = 2;
    chooser.ShowColor();
    steuerelemente::hintergrund(m_form.Text1, chooser.Color);
    m_form.z.config_satz.farbe_text = chooser.Color;
}

void TickerBefehle::text_cursor_ausschalten()
{
    // The hidden button takes the focus and is hidden again, so the ticker
    // line is left without it; being no tab stop, it does not get it back.
    m_form.Command1->show();
    m_form.Command1->setFocus();
    m_form.Command1->hide();
}

void TickerBefehle::vorlauf_eingabe()
{
    Zustand &z = m_form.z;
    // Resets the ticker before the input box opens, so a timeout that arrives meanwhile changes
    // nothing.
    z.ticker.vor_dem_laden();
    z.ticker.text_laeuft = false;

    const std::optional<QString> antwort =
        m_form.dialoge().eingabe(&m_form, vorlauf::titel(), vorlauf::frage(z.ticker.vorlauf_laenge));
    // No answer becomes an empty string, which neuer_wert takes as the current value.
    z.ticker.setze_vorlauf(vorlauf::neuer_wert(antwort.value_or(QString()), z.ticker.vorlauf_laenge));
    z.config_satz.vorlauf = z.ticker.vorlauf_laenge;

    // uebernehmen builds the lead-in into each stored line, so a new one shows only after the text
    // is loaded again.
    m_form.text_laden();
    z.ticker.text_laeuft = true;
}
