/*
 * Builds the main window, creates the parts that run the transmission and connects them with each
 * other. The constructor only sets things up; starten() then resets the state in z, loads the
 * record and the side file, and sets picture and ticker going. A picture is requested from m_weg
 * under an Anlass, and the outcome comes back to bildErledigt(), which treats a failure according
 * to that Anlass. The parts share z and m_seite, and the destructor takes them down in a fixed
 * order, because they hold references to one another.
 */
#include "form1.h"

#include "bildio/bild.h"
#include "bildio/bildweg.h"
#include "bildwahl/bild_auswahl.h"
#include "bildwahl/bild_wechsel.h"
#include "einblendung/call_overlay.h"
#include "einblendung/uhr_overlay.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/config_werte.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/startform.h"
#include "einstellungen/stationsdaten.h"
#include "fenster/layout.h"
#include "fernbedienung/fernbedienung.h"
#include "gemeinsam/programm.h"
#include "info/info_fenster.h"
#include "oberflaeche/bildbox.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/fremdprogramm.h"
#include "oberflaeche/meldungen.h"
#include "oberflaeche/rufzeichenschild.h"
#include "oberflaeche/steuerelemente.h"
#include "sendebild/sendemaler.h"
#include "sendung/sendebild.h"
#include "sendung/sendeschirm.h"
#include "sendung/kennungsteuerung.h"
#include "sendung/sendeplansteuerung.h"
#include "sendung/sendeschirmlage.h"
#include "sendung/videosteuerung.h"
#include "sendung/zuspielsteuerung.h"
#include "text/twips.h"
#include "text/zeichensatz.h"
#include "ticker/laufschrift.h"
#include "ticker/text_auswahl.h"
#include "ticker/tickerzeile.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>

// The order of creation matters: the parts take menu actions and find m_client and Open in place,
// so baueFenster() and baueMenue() run first, and a part that is handed another one comes after
// it.
Form1::Form1(const Umgebung &umgebung, QWidget *eltern)
    : QMainWindow(eltern), m_umgebung(umgebung), m_chooser(*umgebung.dialoge, this)
{
    z.stations_ordner = umgebung.stations_ordner;
    m_weg = new Bildweg(this);
    // The limit is in device pixels: a screen of 1920 x 1080 at a ratio of 2 gives 3840 x 2160.
    // Without a primary screen no limit is set here.
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        m_weg->setzeHoechstens((QSizeF(schirm->size()) * schirm->devicePixelRatio()).toSize());
    // Reading the record now sends off the request for the start's picture before the window is
    // built. config_laden() later uses what was read instead of reading again.
    if (umgebung.satzVorab)
        satzLesen();
    baueFenster();
    m_menue = baueMenue(menuBar(), this);
    const Menue &m = m_menue;
    // The air screen is made by this function when m_lage calls it, so it gets the shortcuts as
    // they are at that moment. Its window does not contain the menu bar, hence the actions with a
    // shortcut are handed over.
    m_lage = new Sendeschirmlage(
        *this,
        [this] {
            QList<QAction *> befehle;
            for (QAction *a : findChildren<QAction *>())
                if (!a->shortcut().isEmpty())
                    befehle << a;
            return new Sendeschirm(sendebild(), befehle);
        },
        this);
    connect(m_lage, &Sendeschirmlage::gezeigt, this, [this](int, QScreen *schirm) {
        m_menue.sendeschirm->setChecked(true);
        // The picture at the air screen's size, drawn on the pipeline's
        // thread before the screen would stretch another size for long.
        m_weg->nachzeichnen(Sendemaler::bildgroesse(sendebild().stand(), schirm->geometry().size()));
    });
    connect(m_lage, &Sendeschirmlage::wartet, this, [this](int nummer) {
        notiz(QStringLiteral("Bildschirm %1 ist nicht da; das Sendebild bleibt im Fenster, bis er kommt.").arg(nummer));
    });
    // Covered by the air screen, the window's ticker line need not paint its
    // steps: nobody sees them there.
    connect(m_lage, &Sendeschirmlage::deckt, this, [this](bool ganz) {
        if (auto *zeile = qobject_cast<TickerZeile *>(m_laufschriftZeile))
            zeile->setVerdeckt(ganz);
    });
    connect(m_lage, &Sendeschirmlage::geschlossen, this, [this] {
        m_menue.sendeschirm->setChecked(false);
        seiteAendern([](seitendatei::Daten &d) { d.sendeschirm = 0; });
    });
    m_laufschrift = new Laufschrift(*this, m.laufschrift, this);
    m_callOverlay = new CallOverlay(*this, m.call, this);
    m_uhr = new UhrOverlay(*this, this);
    connect(m_uhr, &UhrOverlay::verschoben, this, [this](int links, int oben) {
        seiteAendern([links, oben](seitendatei::Daten &d) {
            d.uhr.links = links;
            d.uhr.oben = oben;
        });
    });
    m_textAuswahl = new TextAuswahl(*this, m.waehleText, this);
    m_bildAuswahl = new BildAuswahl(*this, m.bild, this);
    m_bildWechsel = new BildWechsel(*this, m.wechsel, *m_bildAuswahl, this);
    m_infoFenster = new InfoFenster(*this, m.info, this);
    // This local function hides the member of the same name, which is why the lambdas here and
    // further down write this->seiteAendern to reach the member.
    const auto seiteAendern = [this](const std::function<void(seitendatei::Daten &)> &aenderung) {
        this->seiteAendern(aenderung);
    };
    // Sendebild is passed as a function and not as a reference, because sendebild() builds it only
    // at the first call.
    m_video = new Videosteuerung({*this, m.sendeweg, m.videoNeu, [this]() -> Sendebild & { return sendebild(); },
                                  [this](const QString &text) { notiz(text); }, m_seite, seiteAendern},
                                 this);
    // Takes m_uhr and the ticker line as arguments, so the clock has to be created before this.
    m_zuspiel = new Zuspielsteuerung({Open, m_laufschriftZeile, m_uhr, [this] { return groessen(); },
                                      [this] { randAnwenden(); },
                                      [this](const QString &text) { notiz(text); }, m.zuspielung, m.vorrang, m_seite,
                                      seiteAendern},
                                     this);
    connect(m_zuspiel, &Zuspielsteuerung::ton, m_video, &Videosteuerung::tonSchreiben);
    baueSendeplan();
    baueKennung();
    // Made after the parts it refers to, and deleted before them in the destructor. What it needs
    // of the window itself it gets as functions, so it calls back into config_schreiben(),
    // stationsdatenAendern() and the others.
    m_fern = new Fernbedienung({*this, m_menue, *m_bildAuswahl, *m_textAuswahl, *m_bildWechsel, *m_weg,
                                [this]() -> Sendebild & { return sendebild(); },
                                [this] { return bildwechselSekunden(); }, [this] { return m_video->zustand(); },
                                [this] { return m_video->neuStarten(); },
                                [this](const QStringList &argumente, std::function<void(const QString &)> fertig) {
                                    m_video->uebernehmen(argumente, std::move(fertig));
                                },
                                [this](const stationsdaten::Angaben &a) { return stationsdatenAendern(a); },
                                [this] {
                                    QString fehler;
                                    config_schreiben(&fehler);
                                    return fehler;
                                },
                                [this] {
                                    // Compares with the bytes last read from or written to disk,
                                    // and does so inside alsBetreiber(), so that a picture or text
                                    // switched in by the schedule is not what gets compared.
                                    QStringList offen;
                                    alsBetreiber([&] { offen = config_werte::ungespeichert(m_satzAufPlatte, z); });
                                    return offen;
                                },
                                *m_umgebung.dialoge, m_seite, seiteAendern, *m_zuspiel, *m_plan},
                               this);
    connect(m_weg, &Bildweg::erledigt, this, [this](const QString &pfad, const QString &fehler, Bildweg::Anlass anlass) {
        bildErledigt(pfad, fehler, int(anlass));
    });
    connect(m_laufschrift, &Laufschrift::tempoGeaendert, this,
            [this](int ms) { this->seiteAendern([ms](seitendatei::Daten &d) { d.laufschrift = ms; }); });
    connect(m_bildWechsel, &BildWechsel::laeuft, this,
            [this](int sekunden) { this->seiteAendern([sekunden](seitendatei::Daten &d) { d.bildwechsel = sekunden; }); });
    // Ctrl and the right button place the clock while it is shown; the
    // right button alone the call sign, as always.
    connect(Open, &BildBox::gedrueckt, this, [this](Qt::MouseButton knopf, const QPointF &innen) {
        // The clock is asked first; only a press it does not take goes on to the call sign. The
        // drag below follows the same order, so both halves of a movement reach the same part.
        if (!m_uhr->mausDruck(knopf, innen))
            m_callOverlay->mausDruck(knopf, innen);
    });
    connect(Open, &BildBox::gezogen, this, [this](Qt::MouseButtons knoepfe, const QPointF &innen) {
        if (!m_uhr->mausZug(knoepfe, innen))
            m_callOverlay->mausZug(knoepfe, innen);
    });
    verbindeMenue();
}

Form1::~Form1()
{
    // The parts go first, while the window is still whole: nothing the
    // controls report while they are torn down can reach a part or this
    // window any more.
    m_client->removeEventFilter(this);
    // m_fern refers to nearly all the others and therefore goes first. The pointer is cleared
    // because meldungen(), notiz() and bild_zeigen() test it and may still be called while the
    // rest is taken down.
    delete m_fern;
    m_fern = nullptr;
    delete m_plan;
    m_plan = nullptr;
    delete m_kennung;
    m_kennung = nullptr;
    // Cleared for the same reason: fehlt(), gezeigtes_bild() and the handler for a new picture
    // fall back to Open or m_weg once it is null.
    delete m_zuspiel;
    m_zuspiel = nullptr;
    delete m_lage;
    delete m_video;
    delete m_infoFenster;
    delete m_bildWechsel;
    delete m_bildAuswahl;
    delete m_textAuswahl;
    delete m_callOverlay;
    delete m_laufschrift;
}

void Form1::baueFenster()
{
    setObjectName(QStringLiteral("Form1"));
    // The program's icon comes from the application, for this window and
    // every dialog alike.
    titel(programmTitel);

    m_client = new QWidget(this);
    // eventFilter() sees the client area's resize events this way and calls layout(); without the
    // filter the controls would keep their old places.
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    Open = new BildBox(m_client);
    Open->setObjectName(QStringLiteral("Open"));
    // A picture chosen is the test card: on air at once unless the live
    // input is.
    connect(m_weg, &Bildweg::gewechselt, this, [this](const Bild &bild) {
        // m_zuspiel does not exist yet while the constructor is still at work, and no longer does
        // once the destructor has deleted it; the picture then goes straight to the box.
        if (m_zuspiel)
            m_zuspiel->testbildSetzen(bild);
        else
            Open->setzeBild(bild);
    });
    connect(Open, &BildBox::fehlt, this, &Form1::fehlt);
    // QWidget::update has several overloads; qOverload<>() picks the one without arguments, which
    // repaints the whole box.
    connect(m_weg, &Bildweg::nachgezeichnet, Open, qOverload<>(&QWidget::update));
}

void Form1::verbindeMenue()
{
    verbindeSendung();
    connect(m_menue.configspeichern, &QAction::triggered, this, [this] {
        QString fehler;
        if (!config_schreiben(&fehler))
            hinweis(fehler);
    });
    connect(m_menue.Ende, &QAction::triggered, this, &Form1::programm_beenden);
    connect(m_menue.ruf_Notepad, &QAction::triggered, this, [this] {
        const auto e = fremdprogramm::starten(QStringLiteral("Notepad.EXE melde.txt"), z.stations_ordner);
        if (!e.ok)
            hinweis(e.fehler);
    });
}

void Form1::einsetzen(QWidget *steuerelement, Platz platz)
{
    // A control its part hid on purpose stays hidden; the rest show with the window.
    const bool versteckt = steuerelement->isHidden() && steuerelement->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // setParent() hides a widget, so the hidden state has to be read before it and visibility set
    // again after it.
    steuerelement->setParent(m_client);
    steuerelement->setVisible(!versteckt);
    // A control placed as Fest enters none of these lists, so layout() leaves its position alone.
    // The order in m_darueber counts: sendebild() takes the first entry as the call sign plate.
    if (platz == Platz::Laufschrift)
        m_laufschriftZeile = steuerelement;
    else if (platz == Platz::Auswahl)
        m_auswahlPanels << steuerelement;
    else if (platz == Platz::Darueber)
        m_darueber << steuerelement;
    // A chooser panel opening or closing: the air screen gives way to it.
    if (platz == Platz::Auswahl || platz == Platz::Fest)
        steuerelement->installEventFilter(this);
    layout();
}

void Form1::starten()
{
    // Needs the finished constructor, since it uses the parts without testing them. The resets of
    // z stand before config_laden(), which fills z from the record, so that they cannot wipe out
    // loaded values.
    m_bildAuswahl->aufStationsordner();
    m_bildWechsel->starten();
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
    // Replaces m_seite as a whole, so what depends on it (picture display, clock, identification,
    // remote) is set only after this line.
    m_seite = seitendatei::lesen(z.stations_ordner);
    bilddarstellungAnwenden();
    uhrAendern([](seitendatei::Daten::Uhr &) {});
    m_kennung->setzen(m_seite.kennung);
    m_fern->seiteGelesen();

    z.ticker.text_laeuft = true;
    m_callOverlay->nach_dem_start();
    // The picture is there before the window first shows, and its note
    // comes before the text's.
    m_weg->starten();
    if (!z.text_name.isEmpty())
        text_laden();
    m_laufschrift->starten();
    // What the start's caller still sets up (air screen, stream, remote)
    // belongs to the start too; the event loop's first turn ends it.
    QTimer::singleShot(0, this, [this] { m_imStart = false; });
}

void Form1::titel(const QString &text)
{
    m_titel = text;
    QString zeile = m_titel;
    // Empty parts are left out along with their dash: title A, no schedule title and note C give
    // "A   –   C". Calling titel(m_titel) therefore refreshes the line after one of the parts has
    // changed.
    for (const QString *teil : {&m_planTitel, &m_notiz})
        if (!teil->isEmpty())
            zeile += QStringLiteral("   –   ") + *teil;
    setWindowTitle(zeile);
}

void Form1::notiz(const QString &text, bool zurSeite)
{
    const QString zeile = QString(text).replace(u'\n', u' ');
    std::fprintf(stderr, "flimmrix: %s\n", qPrintable(zeile));
    // Only the window title is held to 160 characters; stderr gets the whole line, and the remote
    // the text with its line breaks. m_letzteNotiz keeps the note even after bildErledigt() has
    // cleared m_notiz.
    m_notiz = zeile.left(160);
    m_letzteNotiz = m_notiz;
    titel(m_titel);
    if (zurSeite && m_fern)
        m_fern->server().melden(text);
}

void Form1::bildErledigt(const QString &pfad, const QString &fehler, int anlass)
{
    const auto a = Bildweg::Anlass(anlass);
    // An empty fehler means the picture loaded. A picture from the automatic change only clears
    // its own entry in m_wechselNotizen; it touches neither the note in the title nor
    // m_bildPfadAufSendung.
    if (fehler.isEmpty()) {
        if (a == Bildweg::Anlass::Gewechselt) {
            m_wechselNotizen.remove(pfad);
            return;
        }
        // Another picture is on air: the note about one before is over.
        m_bildPfadAufSendung = z.bild_pfad;
        if (!m_notiz.isEmpty()) {
            m_notiz.clear();
            titel(m_titel);
        }
        return;
    }
    switch (a) {
    case Bildweg::Anlass::Gewechselt:
        // The change goes on; one line names the file, once, until what
        // is wrong with it changes or it loads again.
        if (m_wechselNotizen.value(pfad) != fehler) {
            m_wechselNotizen.insert(pfad, fehler);
            std::fprintf(stderr, "flimmrix: %s\n", qPrintable(QString(fehler).replace(u'\n', u' ')));
        }
        return;
    case Bildweg::Anlass::Start:
        // The stored choice stays: the file may come back by the next start.
        m_bildPfadAufSendung = z.bild_pfad;
        // An empty path together with a picture that is not empty means m_weg shows its test card
        // instead of a file; only then does the note say so.
        notiz(m_weg->pfad().isEmpty() && !m_weg->bild().leer()
                  ? fehler + QStringLiteral(" Statt dessen läuft das Testbild.")
                  : fehler);
        return;
    case Bildweg::Anlass::Gewaehlt:
    case Bildweg::Anlass::Fern:
        // The picture on air stays, and so does the choice it came from;
        // the remote hears of it in the answer to its command.
        z.bild_pfad = m_bildPfadAufSendung;
        notiz(fehler, a != Bildweg::Anlass::Fern);
        return;
    }
}

int Form1::bildwechselSekunden() const
{
    return z.wechsel_gestoppt ? 0 : m_bildWechsel->sekunden();
}

void Form1::mitFlaecheZeigen(const QSize &flaeche)
{
    // The menu bar takes its height from the window, so it is added: an area of 640 x 480 under a
    // bar 22 high needs a window of 640 x 502. The size hint is used because the bar may not be
    // laid out before the window shows.
    resize(flaeche.width(), flaeche.height() + menuBar()->sizeHint().height());
    show();
}

Sendebild &Form1::sendebild()
{
    // Built once, from the ticker line and the first control in m_darueber as they are at the
    // first call. Both must have gone through einsetzen() by then: one still missing is passed as
    // null, and later calls here do not make up for it.
    if (!m_sendebild) {
        m_sendebild = new Sendebild({m_client, Open, qobject_cast<TickerZeile *>(m_laufschriftZeile),
                                     qobject_cast<Rufzeichenschild *>(m_darueber.value(0)), m_uhr, m_kennbild},
                                    this);
        connect(m_sendebild, &Sendebild::fehlt, this, &Form1::fehlt);
        connect(m_weg, &Bildweg::nachgezeichnet, m_sendebild, &Sendebild::allesGeaendert);
    }
    return *m_sendebild;
}

void Form1::bildwechselStarten(int sekunden)
{
    m_bildWechsel->automatisch(sekunden);
}

void Form1::satzLesen()
{
    const QString pfad = z.imStationsordner(config_datei::name);
    config_datei::reste_entfernen(pfad);
    // Nothing is reported from here, because this can run in the constructor before there is a
    // window. The hints wait in m_gelesen until config_laden() shows them.
    Gelesen g;
    // A missing file and one that yields no bytes both end as nullopt; config_laden() then takes
    // the way of a first start.
    const std::optional<QByteArray> bytes =
        config_datei::datei_vorhanden(pfad) ? config_datei::lesen(pfad) : std::nullopt;
    // The start's picture is read as the side file says.
    m_seite = seitendatei::lesen(z.stations_ordner);
    m_weg->setzeLadeart(m_seite.weitereBildformate, m_seite.seitenverhaeltnis);
    g.vorhanden = bytes.has_value();
    m_satzAufPlatte = bytes;
    if (bytes) {
        g.bytes = bytes->size();
        g.satz = config_codec::dekodieren(*bytes, &g.hinweise);
        const QString bild = ConfigSatz::gelesen(g.satz.bild_datei);
        if (!bild.isEmpty())
            m_weg->anfordern(z.imStationsordner(bild), Bildweg::Anlass::Start);
    }
    m_gelesen = std::move(g);
}

void Form1::laufschriftTempo(int intervallMs)
{
    m_laufschrift->geschwindigkeit(intervallMs);
}

void Form1::config_laden()
{
    if (!m_gelesen)
        satzLesen();
    // What was read is used up here: after the reset, another call reads the file afresh instead
    // of working with old data.
    const Gelesen g = std::move(*m_gelesen);
    m_gelesen.reset();

    Schrift chooser;
    if (g.vorhanden) {
        z.config_satz = g.satz;
        if (!g.hinweise.isEmpty())
            hinweis(QStringLiteral("Die Einstellungsdatei „%1“ ist unvollständig (%2 von %3 Bytes) "
                                   "oder enthält unbrauchbare Werte. Es gelten die Voreinstellungen für:\n%4")
                        .arg(config_datei::name)
                        .arg(g.bytes)
                        .arg(ConfigSatz::laenge)
                        .arg(g.hinweise.join(u'\n')));
        config_werte::aus_satz(z, chooser);
        // m_chooser has to have the font before schrift_anwenden(), which takes it from there and
        // not from the local variable.
        m_chooser.setzeSchrift(chooser);
        m_laufschrift->setzeFarbe(z.config_satz.farbe_text);
        m_callOverlay->setzeFarbe(z.config_satz.farbe_call);
        schrift_anwenden();
    } else {
        // Blocks until the station window is closed. The record then has the call sign, from which
        // call_text is made in the next step.
        stationsdaten_abfragen(z.config_satz, meldungen(), this);
        z.call_text = config_werte::call_text_aus(z.config_satz);
        config_werte::erster_start(z, chooser, config_werte::fensterSchrift);
        // satzLesen() requests a picture only when there is a record, so a first start has to do
        // it here, once erster_start() has filled in the state.
        m_weg->anfordern(z.imStationsordner(z.bild_pfad), Bildweg::Anlass::Start);
        m_chooser.setzeSchrift(chooser);
        schrift_anwenden();
        call_zeigen();
    }
}

void Form1::schrift_anwenden()
{
    const QFont schrift = steuerelemente::alsQFont(m_chooser.schrift());
    m_laufschrift->setzeSchrift(schrift);
    m_callOverlay->setzeSchrift(schrift);
}

void Form1::call_zeigen()
{
    m_callOverlay->zeigen();
}

void Form1::text_laden()
{
    m_laufschrift->laden();
}

Meldungen &Form1::meldungen()
{
    // The target depends on the moment, so the reference should be fetched anew for each message.
    // A redirection by the remote comes first, then the notes for an unattended start or a switch
    // by the schedule, where nobody would answer a dialog; otherwise the environment's own
    // messages are used.
    if (Meldungen *seite = m_fern ? m_fern->umleitung() : nullptr)
        return *seite;
    if ((m_imStart && m_umgebung.unbeaufsichtigt) || m_planSchaltet)
        return m_notizen;
    return *m_umgebung.meldungen;
}

std::optional<QString> Form1::eingabe(const QString &titel, const QString &frage)
{
    return m_umgebung.dialoge->eingabe(this, titel, frage);
}

std::optional<QString> Form1::speicherort(const QString &titel, const QString &vorschlag)
{
    return m_umgebung.dialoge->speicherort(this, titel, vorschlag);
}

void Form1::bild_zeigen(const QString &pfad)
{
    // Whatever is still on its way, from the change or an earlier choice, is not shown now.
    m_weg->setzeGroessen(groessen());
    // The Anlass settles how a failure is told: with Fern, bildErledigt() keeps the note from the
    // remote's page, since the command's answer already carries it.
    const bool vonFern = m_fern && m_fern->umleitung();
    m_weg->anfordern(z.imStationsordner(pfad), vonFern ? Bildweg::Anlass::Fern : Bildweg::Anlass::Gewaehlt);
}

void Form1::bild_wechseln(const QString &pfad)
{
    m_weg->setzeGroessen(groessen());
    // Requested as Gewechselt, so a file that fails costs one line on stderr and leaves
    // z.bild_pfad and the title as they are.
    m_weg->anfordern(z.imStationsordner(pfad), Bildweg::Anlass::Gewechselt);
}

void Form1::fehlt(const QSize &groesse)
{
    // The live input's next picture comes at the outputs' sizes; the
    // pipeline draws only the chosen picture.
    if (!m_zuspiel || !m_zuspiel->live())
        m_weg->nachzeichnen(groesse);
}

QList<QSize> Form1::groessen() const
{
    // On air every output's picture is drawn where the window's is: never on
    // this thread, which steps the ticker.
    QList<QSize> groessen{Open->zielgroesse()};
    // Tests the pointer instead of calling sendebild(), which would build the object: as long as
    // nothing has asked for it, the window's box is the only output. With a stream and the air
    // screen both running, the list has three sizes.
    if (m_sendebild) {
        const Sendestand s = m_sendebild->stand();
        if (const auto strom = m_video->groesse())
            groessen << Sendemaler::bildgroesse(s, *strom);
        if (m_lage->sichtbar())
            groessen << Sendemaler::bildgroesse(s, m_lage->groesse());
    }
    return groessen;
}

Bild Form1::gezeigtes_bild() const
{
    // The chosen picture, also while the live input covers it.
    return m_zuspiel ? m_zuspiel->testbild() : Open->gezeigt();
}

void Form1::warneVorAbgeschnittenenNamen()
{
    // The flag is set only when there was something to report, so names that fit leave the check
    // active, while after one warning further saves in this run stay quiet.
    if (m_namenGewarnt)
        return;
    QStringList probleme;
    const struct { QString wert; ConfigSatz::Textfeld feld; const char *was; } namen[] = {
        {z.bild_pfad_gespeichert(), &ConfigSatz::bild_datei, "Der Bildpfad"},
        {z.text_name, &ConfigSatz::text_datei, "Der Name der Textdatei"}};
    for (const auto &n : namen) {
        const int breite = config_layout::breite(n.feld);
        // The width counts bytes in code page 1252, where a character takes one byte: for a field
        // of 50, a name of 50 still fits and one of 51 is reported. A name that is too long is not
        // checked for foreign characters as well, so each name gives at most one line.
        if (zeichensatz::nach1252(n.wert).size() > breite)
            probleme << QStringLiteral("%1 „%2“ ist länger als %3 Zeichen und wird gekürzt gespeichert.")
                            .arg(QLatin1String(n.was), n.wert)
                            .arg(breite);
        else if (!zeichensatz::passtIn1252(n.wert))
            probleme << QStringLiteral("%1 „%2“ enthält Zeichen, die nicht gespeichert werden können (%3).")
                            .arg(QLatin1String(n.was), n.wert, zeichensatz::nichtIn1252(n.wert));
    }
    if (probleme.isEmpty())
        return;
    m_namenGewarnt = true;
    hinweis(probleme.join(u'\n') + QStringLiteral("\nBeim nächsten Start wird die Datei daher nicht gefunden."));
}

void Form1::alsBetreiber(const std::function<void()> &arbeit)
{
    // The record keeps the operator's picture and text, not the schedule's.
    const QScopedValueRollback<QString> bild(z.bild_pfad, m_plan->eigener(sendeplan::Was::Bild));
    const QScopedValueRollback<QString> text(z.text_name, m_plan->eigener(sendeplan::Was::Text));
    arbeit();
}

bool Form1::config_schreiben(QString *fehler)
{
    // The names go into the record first, since the encoding below works from z.config_satz alone.
    // The warning after it does not stop the save.
    alsBetreiber([this] { config_werte::dateien_in_satz(z); });
    warneVorAbgeschnittenenNamen();
    const QByteArray satz = config_codec::kodieren(z.config_satz);
    const auto e = config_datei::schreiben(z.imStationsordner(config_datei::name), satz);
    if (!e.ok && fehler)
        *fehler = e.fehler;
    // Taken over only after a successful write, so that after a failure the comparison for unsaved
    // changes still runs against what is really on disk.
    if (e.ok)
        m_satzAufPlatte = satz;
    if (!e.hinweis.isEmpty())
        hinweis(e.hinweis);
    // Beside the record: the client area the operator sees, for a start
    // without a screen. Not kept, it only means the screen's size then.
    if (e.ok && m_client->isVisible()) {
        const QSize flaeche = m_client->size();
        seiteAendern([flaeche](seitendatei::Daten &d) { d.flaeche = flaeche; });
    }
    return e.ok;
}

void Form1::programm_beenden()
{
    QString fehler;
    // The question is put only when saving failed; answering no keeps the program running, and yes
    // leaves without the changes. After a successful save the window closes without asking.
    if (!config_schreiben(&fehler)
        && !meldungen().frage(this, fehler + QStringLiteral("\n\nProgramm trotzdem beenden? "
                                                             "Die Änderungen gehen dann verloren.")))
        return;
    emit beendet();
    close();
}

bool Form1::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == m_client && e->type() == QEvent::Resize)
        layout();
    // Apart from m_client, einsetzen() installs this filter on chooser panels and fixed controls,
    // which are widgets, so the cast below holds.
    if (objekt != m_client && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
        auto *panel = static_cast<QWidget *>(objekt);
        // A set and not a flag, because several panels can be open: with two open, closing one
        // leaves the set filled, and the air screen is told there is no panel only after the
        // second closes. A panel shown while the window itself is not visible does not count as
        // open.
        if (e->type() == QEvent::Show && isVisible())
            m_offenePanels.insert(panel);
        else
            m_offenePanels.remove(panel);
        m_lage->panel(!m_offenePanels.isEmpty());
    }
    return QMainWindow::eventFilter(objekt, e);
}

void Form1::layout()
{
    // Calculated in twips from the client area, height before width. einsetzen() calls this after
    // each control it places, so it has to work while the ticker line is still missing.
    const Layout l = berechne_layout(float(twips::ausPixel(m_client->height())),
                                     float(twips::ausPixel(m_client->width())));
    if (m_laufschriftZeile)
        steuerelemente::platziere(m_laufschriftZeile, l.text1.left, l.text1.top, l.text1.width, l.text1.height);
    steuerelemente::platziere(Open, l.open.left, l.open.top, l.open.width, l.open.height);
    // Chooser panels are moved to one common place and keep their own size, unlike the ticker line
    // and the picture box.
    for (QWidget *panel : m_auswahlPanels)
        steuerelemente::verschiebe(panel, l.auswahl.left, l.auswahl.top);
}
