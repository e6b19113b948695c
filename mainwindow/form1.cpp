/*
 * Builds the main window, loads and saves its settings, and puts picture, call sign and ticker
 * text on the screen. The state z sits in the middle: config_laden fills it from the settings file
 * or from questions on a first start, the display methods read it, and config_schreiben writes its
 * record back. The constructor only builds and connects; start must follow, as it sets the
 * defaults, loads the settings over them and starts Timer1. Positions are worked out in twips from
 * the size of the client area.
 */
#include "form1.h"

#include "mainwindow/call_overlay.h"
#include "mainwindow/layout.h"
#include "platform/befehlszeile.h"
#include "platform/bild.h"
#include "platform/bildbox.h"
#include "platform/farbe.h"
#include "platform/meldungen.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "platform/zeichensatz.h"
#include "settings/config_datei.h"
#include "settings/config_werte.h"
#include "settings/startform.h"
#include "ticker/text_auswahl.h"
#include "ticker/textdatei.h"
#include "ticker/ticker_befehle.h"
#include "ticker/tickerzeile.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using steuerelemente::hintergrund;

Form1::Form1(const Umgebung &umgebung, QWidget *eltern)
    : QMainWindow(eltern), CommonDialog1(*umgebung.dialoge, this), m_umgebung(umgebung)
{
    z.arbeits_ordner = umgebung.arbeits_ordner;
    z.programm_ordner = umgebung.programm_ordner;
    baueFenster();
    menue = baueMenue(menuBar(), this);
    // These helpers reach into the form while they are constructed: CallOverlay uses the picture
    // box and the menu entries at once, so both have to exist.
    callOverlay = new CallOverlay(*this);
    tickerBefehle = new TickerBefehle(*this);
    Frame2 = new TextAuswahl(*this);
    auswahlPanels << Frame2;
    verbindeMenue();
}

Form1::~Form1() = default;

void Form1::baueFenster()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(programmTitel);

    client = new QWidget(this);
    // Lets eventFilter see the client's resize, which is what calls layout.
    client->installEventFilter(this);
    setCentralWidget(client);

    Open = new BildBox(client);
    Open->setObjectName(QStringLiteral("Open"));

    Text1 = new TickerZeile(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    hintergrund(Text1, design_farben::tickerHintergrund);
    QPalette p = Text1->palette();
    p.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(p);
    Text1->setFont(steuerelemente::schrift(fensterSchrift, 12, true, true));

    Label1 = new QLabel(QStringLiteral(" Call "), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(steuerelemente::schrift(fensterSchrift, 24, true, true));
    hintergrund(Label1, design_farben::callHintergrund);
    // Presses over the label reach the picture below, so the label can be
    // picked up where it sits.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1->hide();

    // Only there to take the keyboard focus away from the ticker line.
    Command1 = new QPushButton(QStringLiteral("Trick 17"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(this);
    Timer2->setTimerType(Qt::PreciseTimer);
}

void Form1::verbindeMenue()
{
    connect(menue.configspeichern, &QAction::triggered, this, [this] {
        QString fehler;
        if (!config_schreiben(&fehler))
            meldungen().hinweis(this, fehler);
    });
    connect(menue.Ende, &QAction::triggered, this, &Form1::programm_beenden);
    connect(menue.ruf_Notepad, &QAction::triggered, this, [this] {
        const auto e = befehlszeile::starten(QStringLiteral("Notepad.EXE melde.txt"), z.arbeits_ordner);
        if (!e.ok)
            meldungen().hinweis(this, e.fehler);
    });
}

void Form1::start()
{
    Timer1->setInterval(300);
    Timer2->setInterval(500);
    // These defaults have to be set before config_laden, which may write stored or asked values
    // over them; set afterwards they would wipe those out.
    z.ticker.zeile_nr = 0;
    z.ticker.zeilen_anzahl = 0;
    z.ticker.setze_vorlauf(0);
    z.call_y = 0;
    z.call_x = 0;
    z.bild_nr = 0;
    z.wechsel_aktiv = false;
    z.wechsel_gestoppt = true;
    z.titel_text = QStringLiteral("   ") + programmTitel;
    z.ticker.text_geladen = false;

    config_laden();

    z.ticker.text_laeuft = true;
    call_zeigen();
    menue.call_ein->setChecked(true);
    menue.call_aus->setChecked(false);
    if (!z.bild_pfad.isEmpty())
        bild_zeigen(z.bild_pfad);
    // text_laden reports an empty name to the user, so a station without a text file skips it
    // here.
    if (!z.text_name.isEmpty())
        text_laden();
    Timer1->start();
}

void Form1::config_laden()
{
    const QString pfad = z.imArbeitsordner(config_datei::name);
    // Stays empty when there is no settings file, which leads to the first-start branch below.
    std::optional<QByteArray> bytes;
    if (config_datei::datei_vorhanden(pfad))
        bytes = config_datei::lesen(pfad);

    Schrift chooser;
    if (bytes) {
        QStringList hinweise;
        // A short or damaged file still gives a record to work with; hinweise names the fields
        // that fell back to their defaults.
        z.config_satz = config_codec::dekodieren(*bytes, &hinweise);
        if (!hinweise.isEmpty())
            meldungen().hinweis(this, QStringLiteral("Die Einstellungsdatei „%1“ ist unvollständig (%2 von %3 Bytes) "
                                                     "oder enthält unbrauchbare Werte. Es gelten die Voreinstellungen "
                                                     "für:\n%4")
                                          .arg(config_datei::name)
                                          .arg(bytes->size())
                                          .arg(ConfigSatz::laenge)
                                          .arg(hinweise.join(u'\n')));
        config_werte::aus_satz(z, chooser);
        // The chooser's font goes into CommonDialog1 first because schriftAnwenden takes it from
        // there.
        CommonDialog1.setzeSchrift(chooser);
        hintergrund(Text1, z.config_satz.farbe_text);
        hintergrund(Label1, z.config_satz.farbe_call);
        schriftAnwenden();
    } else {
        stationsdaten_abfragen(z.config_satz, meldungen(), this);
        z.call_text = config_werte::call_text_aus(z.config_satz);
        config_werte::erster_start(z, chooser, fensterSchrift);
        CommonDialog1.setzeSchrift(chooser);
        schriftAnwenden();
        call_zeigen();
    }
}

void Form1::schriftAnwenden()
{
    // Ticker and call sign share one font, and the label is resized because its box depends on it.
    Text1->setFont(steuerelemente::alsQFont(CommonDialog1.schrift()));
    Label1->setFont(Text1->font());
    Label1->adjustSize();
}

void Form1::call_zeigen()
{
    Label1->setText(z.call_text);
    Label1->adjustSize();
    steuerelemente::verschiebe(Label1, z.call_x, z.call_y);
    Label1->show();
    // The picture box is a sibling in the same client area and could otherwise cover the label.
    Label1->raise();
}

void Form1::bild_zeigen(const QString &pfad)
{
    if (pfad.isEmpty()) {
        Open->setzeBild(Bild());
        return;
    }
    const Ladeergebnis e = bild_laden(z.imArbeitsordner(pfad));
    // Set before the check, so the box takes the result's picture after a failed load too, and the
    // message comes up over it.
    Open->setzeBild(e.bild);
    if (!e.ok())
        meldungen().hinweis(this, e.fehler);
}

void Form1::text_laden()
{
    if (z.text_name.isEmpty()) {
        meldungen().hinweis(this, QStringLiteral("Es ist keine Textdatei für die Laufschrift gewählt."));
        return;
    }
    const textdatei::Ergebnis e = textdatei::lesen(z.imArbeitsordner(z.text_name));
    if (!e.ok) {
        meldungen().hinweis(this, e.fehler);
        // Returning here leaves the ticker's old lines and the window title as they were.
        return;
    }
    if (e.abgeschnitten)
        meldungen().hinweis(this, QStringLiteral("Die Textdatei „%1“ ist zu groß; nur ihr Anfang wird gelesen.")
                                      .arg(z.text_name));
    z.ticker.uebernehmen(e.zeilen);
    setWindowTitle(z.titel_text + QStringLiteral(" -  [") + z.text_name + u']');
    // An empty file leaves no line to display, so the old one is cleared from the ticker by hand.
    if (z.ticker.zeilen_anzahl == 0)
        Text1->zeige(QString(), 0);
}

void Form1::warneVorAbgeschnittenenNamen()
{
    // Set only once a problem has been reported, so the warning comes once per window, not at
    // every save.
    if (m_namenGewarnt)
        return;
    QStringList probleme;
    const struct { QString wert; const char *was; } namen[] = {
        {z.bild_pfad, "Der Bildpfad"}, {z.text_name, "Der Name der Textdatei"}};
    for (const auto &n : namen) {
        // Counted in bytes of code page 1252, one to a character, against the limit of 80. A name
        // of 81 characters gets the length message only, since the second test is an else.
        if (zeichensatz::nach1252(n.wert).size() > 80)
            probleme << QStringLiteral("%1 „%2“ ist länger als 80 Zeichen und wird gekürzt gespeichert.")
                            .arg(QLatin1String(n.was), n.wert);
        else if (!zeichensatz::passtIn1252(n.wert))
            probleme << QStringLiteral("%1 „%2“ enthält Zeichen, die nicht gespeichert werden können (%3).")
                            .arg(QLatin1String(n.was), n.wert, zeichensatz::nichtIn1252(n.wert));
    }
    if (probleme.isEmpty())
        return;
    m_namenGewarnt = true;
    meldungen().hinweis(this, probleme.join(u'\n')
                                  + QStringLiteral("\nBeim nächsten Start wird die Datei daher nicht gefunden."));
}

bool Form1::config_schreiben(QString *fehler)
{
    // Picture and text names live in z and have to be copied into the record before it is encoded.
    config_werte::dateien_in_satz(z);
    warneVorAbgeschnittenenNamen();
    const auto e = config_datei::schreiben(z.imArbeitsordner(config_datei::name),
                                           config_codec::kodieren(z.config_satz));
    if (!e.ok && fehler)
        *fehler = e.fehler;
    return e.ok;
}

void Form1::programm_beenden()
{
    QString fehler;
    // The question is asked only when saving failed; a no leaves the window open with everything
    // still in memory.
    if (!config_schreiben(&fehler)
        && !meldungen().frage(this, fehler + QStringLiteral("\n\nProgramm trotzdem beenden? "
                                                             "Die Änderungen gehen dann verloren.")))
        return;
    // beendet goes out before close, so its directly connected receivers run while the window is
    // still open.
    emit beendet();
    close();
}

bool Form1::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == client && e->type() == QEvent::Resize)
        layout();
    return QMainWindow::eventFilter(objekt, e);
}

void Form1::layout()
{
    const Layout l = berechne_layout(float(twips::ausPixel(client->height())),
                                     float(twips::ausPixel(client->width())));
    steuerelemente::platziere(Text1, l.text1.left, l.text1.top, l.text1.width, l.text1.height);
    steuerelemente::platziere(Open, l.open.left, l.open.top, l.open.width, l.open.height);
    // Panels are moved but keep their own size, unlike the ticker and the picture box, which get
    // both.
    for (QWidget *panel : auswahlPanels)
        steuerelemente::verschiebe(panel, l.auswahl.left, l.auswahl.top);
}
