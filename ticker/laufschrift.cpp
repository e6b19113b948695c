/*
 * Steps the ticker line by a timer, carries out its menu commands and brings ticker texts from
 * disk into it. The running state lies in the window's Zustand, not here: laden and dateiNachsehen
 * put lines into its ticker, text_stop and text_go flip its running flag, and tick advances it and
 * shows the result in Text1. laden also sets m_wache on the file it read, and tick asks for a look
 * at that file only at the end of a line or pass. The timer stands still until starten is called.
 */
#include "laufschrift.h"

#include "gemeinsam/hauptfenster.h"
#include "gemeinsam/takte.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_werte.h"
#include "ticker/textdatei.h"
#include "ticker/ticker_schritt.h"
#include "ticker/tickerzeile.h"
#include "ticker/vorlauf.h"

#include <QAction>
#include <QDateTime>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

// Text1 and Command1 are made without a parent and handed to the window by einsetzen, while Timer1
// is a child of this object. The action pointers are copied into m_aktionen and used by later
// commands, so the actions must live as long as the ticker.
Laufschrift::Laufschrift(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern)
    : QObject(eltern), m_fenster(fenster), m_aktionen(aktionen)
{
    setObjectName(QStringLiteral("laufschrift"));
    Text1 = new TickerZeile;
    Text1->setObjectName(QStringLiteral("Text1"));
    steuerelemente::hintergrund(Text1, design_farben::tickerHintergrund);
    QPalette p = Text1->palette();
    p.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(p);
    Text1->setFont(steuerelemente::schrift(QStringLiteral("Courier New"), 12, true, true));
    m_fenster.einsetzen(Text1, Hauptfenster::Platz::Laufschrift);

    // Only there to take the keyboard focus away from the ticker line.
    Command1 = new QPushButton(QStringLiteral("Trick 17"));
    Command1->setObjectName(QStringLiteral("Command1"));
    // An explicit hide keeps Qt from showing the button along with its parent.
    Command1->hide();
    m_fenster.einsetzen(Command1, Hauptfenster::Platz::Fest);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);

    const Aktionen &m = aktionen;
    connect(Timer1, &QTimer::timeout, this, &Laufschrift::tick);
    connect(m.s_langsam, &QAction::triggered, this, [this] { geschwindigkeit(takte::langsam); });
    connect(m.s_mittel, &QAction::triggered, this, [this] { geschwindigkeit(takte::mittel); });
    connect(m.s_schnell, &QAction::triggered, this, [this] { geschwindigkeit(takte::schnell); });
    connect(m.Text_stop, &QAction::triggered, this, &Laufschrift::text_stop);
    connect(m.Text_go, &QAction::triggered, this, &Laufschrift::text_go);
    connect(m.schrift, &QAction::triggered, this, &Laufschrift::schriftart_waehlen);
    connect(m.farbe_Text, &QAction::triggered, this, &Laufschrift::text_farbe_aendern);
    connect(m.curser_aus, &QAction::triggered, this, &Laufschrift::text_cursor_ausschalten);
    connect(m.vorlaufneu, &QAction::triggered, this, &Laufschrift::vorlauf_eingabe);
}

// Sets the interval directly instead of through geschwindigkeit, so no tempoGeaendert is emitted
// and no menu tick changes.
void Laufschrift::starten()
{
    Timer1->setInterval(takte::mittel);
    Timer1->start();
}

// With no name or an unreadable file it returns before anything is replaced: the old lines, the
// watched file and the window title stay. A text cut off or with shortened lines only brings a
// hint and is still taken.
void Laufschrift::laden()
{
    Zustand &z = m_fenster.zustand();
    if (z.text_name.isEmpty()) {
        m_fenster.hinweis(QStringLiteral("Es ist keine Textdatei für die Laufschrift gewählt."));
        return;
    }
    const textdatei::Ergebnis e = textdatei::lesen(z.imStationsordner(z.text_name));
    if (!e.ok) {
        m_fenster.hinweis(e.fehler);
        return;
    }
    if (e.abgeschnitten)
        m_fenster.hinweis(QStringLiteral("Die Textdatei „%1“ ist zu groß; nur ihr Anfang wird gelesen.")
                              .arg(z.text_name));
    if (e.gekuerzt)
        m_fenster.hinweis(gekuerztHinweis(z.text_name));
    ticker::uebernehmen(z.ticker, e.zeilen);
    m_wache.beobachten(z.imStationsordner(z.text_name));
    m_fenster.titel(z.titel_text + QStringLiteral(" -  [") + z.text_name + u']');
    if (z.ticker.zeilen_anzahl == 0)
        Text1->zeige(QString(), 0);
}

void Laufschrift::tick()
{
    TickerZustand &t = m_fenster.zustand().ticker;
    if (const auto anzeige = ticker::text_schritt(t))
        Text1->zeige(*anzeige->eintrag, anzeige->ab());
    // A changed file takes over at the end of the pass, or at the end of a
    // line when the rest of the pass would keep it waiting more than a
    // minute (long lines, a long lead-in, the slow speed).
    const bool durchlauf = std::exchange(t.durchlauf_zu_ende, false);
    // Both flags are fetched and cleared before the test, so a line end that falls together with a
    // pass end is not left over for the next tick. At an interval of 100 ms, for example, 601
    // remaining steps make 60100 ms and the file is looked at now; 600 make exactly 60000 and it
    // waits.
    const bool zeile = std::exchange(t.zeile_zu_ende, false);
    if (durchlauf || (zeile && ticker::restDesDurchlaufs(t) * Timer1->interval() > hoechstensWartenMs))
        dateiNachsehen();
}

QString Laufschrift::gekuerztHinweis(const QString &name)
{
    return QStringLiteral("In der Textdatei „%1“ sind Zeilen länger als %2 Zeichen; sie laufen gekürzt.")
        .arg(name)
        .arg(textdatei::maxZeichen);
}

void Laufschrift::dateiNachsehen()
{
    if (!m_wache.geaendert())
        return;
    Zustand &z = m_fenster.zustand();
    const QString pfad = z.imStationsordner(z.text_name);
    // A file still being written (its state moves while it is read, or it
    // changed this very second), empty, missing for a moment or unreadable
    // is tried again at the end of the next pass.
    const Textwache::Stand vorher = Textwache::standVon(pfad);
    // Whole seconds are compared: a file stamped 100 is left alone while the clock reads 100 and
    // read from 101 on. A stamp in the future waits until the clock has passed it.
    if (vorher.sekunden < 0 || QDateTime::currentSecsSinceEpoch() - vorher.sekunden < 1)
        return;
    const textdatei::Ergebnis e = textdatei::lesen(pfad);
    if (!e.ok || e.zeilen.isEmpty() || Textwache::standVon(pfad) != vorher)
        return;
    ticker::uebernehmen(z.ticker, e.zeilen);
    // The watch gets the state taken before reading, the one that belongs to these lines; a fresh
    // look here could already show a later write.
    m_wache.uebernommen(vorher);
    // Nothing over the air picture for a file another program wrote.
    if (e.gekuerzt)
        std::fprintf(stderr, "flimmrix: %s\n", qPrintable(gekuerztHinweis(z.text_name)));
}

void Laufschrift::geschwindigkeit(int intervallMs)
{
    Timer1->setInterval(intervallMs);
    m_aktionen.s_langsam->setChecked(intervallMs == takte::langsam);
    m_aktionen.s_mittel->setChecked(intervallMs == takte::mittel);
    m_aktionen.s_schnell->setChecked(intervallMs == takte::schnell);
    emit tempoGeaendert(intervallMs);
}

// Only the flag changes; Timer1 keeps firing and tick goes on calling text_schritt.
void Laufschrift::text_stop()
{
    m_fenster.zustand().ticker.text_laeuft = false;
    m_aktionen.Text_stop->setChecked(true);
    m_aktionen.Text_go->setChecked(false);
}

void Laufschrift::text_go()
{
    m_fenster.zustand().ticker.text_laeuft = true;
    m_aktionen.Text_go->setChecked(true);
    m_aktionen.Text_stop->setChecked(false);
}

void Laufschrift::schriftart_waehlen()
{
    CommonDialog &chooser = m_fenster.CommonDialog1();
    chooser.Flags = QtDialoganzeige::druckerschriften;
    // The size is capped before the window and the record take the font, so a choice of 48 points
    // reaches both as 36.
    chooser.ShowFont();
    if (chooser.FontSize > groessteSchrift)
        chooser.FontSize = groessteSchrift;
    m_fenster.schrift_anwenden();
    config_werte::schrift_in_satz(m_fenster.zustand().config_satz, chooser.schrift());
}

void Laufschrift::text_farbe_aendern()
{
    hintergrundWaehlen(m_fenster.CommonDialog1(), Text1, m_fenster.zustand().config_satz.farbe_text);
}

void Laufschrift::text_cursor_ausschalten()
{
    // The hidden button takes the focus and is hidden again, so the ticker
    // line is left without it; being no tab stop, it does not get it back.
    Command1->show();
    // Qt gives focus to a widget that is not visible only once it is shown, so show() has to come
    // first.
    Command1->setFocus();
    Command1->hide();
}

// The ticker is halted while the question is open and runs again at the end, even when laden
// returns early. A missing answer is passed to neuer_wert as an empty string together with the
// present length. The record takes the length from the ticker after setze_vorlauf, not the answer
// itself.
void Laufschrift::vorlauf_eingabe()
{
    Zustand &z = m_fenster.zustand();
    ticker::vor_dem_laden(z.ticker);
    z.ticker.text_laeuft = false;

    const std::optional<QString> antwort = m_fenster.eingabe(vorlauf::titel(), vorlauf::frage(z.ticker.vorlauf_laenge));
    z.ticker.setze_vorlauf(vorlauf::neuer_wert(antwort.value_or(QString()), z.ticker.vorlauf_laenge));
    z.config_satz.vorlauf = z.ticker.vorlauf_laenge;

    laden();
    z.ticker.text_laeuft = true;
}

void Laufschrift::setzeSchrift(const QFont &schrift)
{
    Text1->setFont(schrift);
}

// The value colours the background of the line; its text keeps the black set in the constructor.
void Laufschrift::setzeFarbe(qint32 farbwert)
{
    steuerelemente::hintergrund(Text1, farbwert);
}
