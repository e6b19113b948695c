/*
 * Rotates the station folder's pictures on one timer. Once starten() has set it going, no method
 * here stops it: a tick shows a picture only while wechsel_aktiv is set, so starting and stopping
 * mean setting flags in the shared Zustand and changing the interval. The interval panel, built on
 * first use, and automatisch() both end in auto_start_klick(), which reads the interval from the
 * option buttons. The position is bild_nr, also in Zustand; opening the panel and stop_automat()
 * put it back to 0.
 */
#include "bild_wechsel.h"

#include "bildio/bild.h"
#include "gemeinsam/hauptfenster.h"
#include "oberflaeche/steuerelemente.h"
#include "bildwahl/bild_auswahl.h"
#include "bildwahl/bild_regeln.h"
#include "text/twips.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using steuerelemente::platziere;
using steuerelemente::schrift;

BildWechsel::BildWechsel(Hauptfenster &fenster, const Aktionen &aktionen, BildAuswahl &auswahl, QObject *eltern)
    : QObject(eltern), m_fenster(fenster), m_aktionen(aktionen), m_auswahl(auswahl)
{
    setObjectName(QStringLiteral("bildWechsel"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // A coarse timer, Qt's default, may be off by 5 percent, which is 3 seconds at 60.
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer2, &QTimer::timeout, this, &BildWechsel::tick);
    connect(aktionen.auto_go, &QAction::triggered, this, &BildWechsel::automatischer_bildwechsel);
    connect(aktionen.auto_stop, &QAction::triggered, this, &BildWechsel::stop_automat);
}

void BildWechsel::bauen()
{
    Frame3 = steuerelemente::panel("Frame3", QStringLiteral("Zeiteinstellung für Bildwechsel "), 0x0080C0FF, 3012, 2772);
    steuerelemente::verschiebe(Frame3, 840, 720);

    auto *Label5 = new QLabel(QStringLiteral("default 1 sek für Test"), Frame3);
    Label5->setObjectName(QStringLiteral("Label5"));
    platziere(Label5, 120, 240, 2772, 252);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(schrift(QStringLiteral("Courier New"), 9, true, false, true));

    // The option buttons carry no text of their own; the label beside each
    // names it, for the eye and for screen readers alike.
    const auto option = [this](const char *name, double top, const QString &text) {
        auto *knopf = new QRadioButton(Frame3);
        knopf->setObjectName(QLatin1String(name));
        knopf->setAccessibleName(text);
        // Exclusive by hand: "Abbrechen" and "Stop Automat" clear all three.
        knopf->setAutoExclusive(false);
        platziere(knopf, 240, top, 300, 300);
        auto *beschriftung = new QLabel(text, Frame3);
        beschriftung->setBuddy(knopf);
        beschriftung->adjustSize();
        // adjustSize measured the text in pixels, while platziere takes twips.
        platziere(beschriftung, 600, top, twips::ausPixel(beschriftung->width()), 300);
        beschriftung->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(knopf, &QRadioButton::clicked, this, [this, knopf] { optionGeklickt(knopf); });
        return knopf;
    };
    sek30 = option("sek30", 600, QStringLiteral("10 Sekunden"));
    sek60 = option("sek60", 1080, QStringLiteral("30 Sekunden"));
    sek120 = option("sek120", 1560, QStringLiteral("60 Sekunden"));

    Command2 = steuerelemente::knopf(Frame3, "Command2", QStringLiteral("Abbrechen"), 240, 2280, 1212, 372);
    auto_start = steuerelemente::knopf(Frame3, "auto_start", QStringLiteral("Starten"), 1560, 2280, 1212, 372);
    for (QPushButton *k : {Command2, auto_start})
        k->setFont(schrift(QStringLiteral("Courier New"), 9, true));

    m_fenster.einsetzen(Frame3, Hauptfenster::Platz::Fest);
    connect(Command2, &QPushButton::clicked, this, &BildWechsel::abbrechen);
    connect(auto_start, &QPushButton::clicked, this, &BildWechsel::auto_start_klick);
}

void BildWechsel::starten()
{
    Timer2->setInterval(bildwechsel::startIntervall);
    Timer2->start();
}

void BildWechsel::optionGeklickt(QRadioButton *option)
{
    // With auto-exclusion off, a click on the chosen button has just switched it off; setting all
    // three switches it on again, so a click never leaves none chosen. setChecked emits no
    // clicked, so this does not call itself.
    for (QRadioButton *k : {sek30, sek60, sek120})
        k->setChecked(k == option);
}

void BildWechsel::optionenLoeschen()
{
    // "Stop Automat" can come before the panel was ever built, when there are no buttons yet.
    if (!Frame3)
        return;
    for (QRadioButton *k : {sek30, sek60, sek120})
        k->setChecked(false);
}

void BildWechsel::automatischer_bildwechsel()
{
    if (!Frame3)
        bauen();
    m_fenster.zustand().bild_nr = 0;
    m_planMuster.clear();
    Frame3->show();
    Frame3->raise();
    // setChecked emits toggled but not triggered, so marking the entries here runs neither
    // stop_automat nor this method again.
    m_aktionen.auto_stop->setChecked(false);
    m_aktionen.auto_go->setChecked(true);
    Timer2->setInterval(bildwechsel::testIntervall);
    m_auswahl.speichernSperren();
}

void BildWechsel::auto_start_klick()
{
    Zustand &z = m_fenster.zustand();
    // Setting the interval of a running timer starts it anew, so the first picture comes a full
    // interval after this: 10 seconds with sek30.
    Timer2->setInterval(bildwechsel::intervall(sek30->isChecked(), sek60->isChecked(), sek120->isChecked()));
    z.wechsel_aktiv = true;
    z.wechsel_gestoppt = false;
    Frame3->hide();
    m_aktionen.auto_go->setEnabled(false);
    m_auswahl.setzeLadbar(false);
    emit laeuft(Timer2->interval() / 1000);
}

void BildWechsel::stoppen()
{
    Zustand &z = m_fenster.zustand();
    z.wechsel_aktiv = false;
    z.wechsel_gestoppt = true;
    m_aktionen.auto_stop->setChecked(true);
    m_aktionen.auto_go->setChecked(false);
    Timer2->setInterval(bildwechsel::testIntervall);
    optionenLoeschen();
    m_aktionen.auto_go->setEnabled(true);
    emit laeuft(0);
}

void BildWechsel::abbrechen()
{
    stoppen();
    Frame3->hide();
}

void BildWechsel::stop_automat()
{
    // An open interval panel stays open.
    stoppen();
    m_planMuster.clear();
    m_auswahl.setzeLadbar(true);
    Zustand &z = m_fenster.zustand();
    z.bild_nr = 0;
    // Puts the picture noted in bild_pfad in place of the one the rotation showed last.
    m_fenster.bild_zeigen(z.bild_pfad);
}

void BildWechsel::automatisch(int sekunden, const QString &muster)
{
    // This call builds the panel if needed and clears m_planMuster, so muster can only be stored
    // after it; auto_start_klick then reads the buttons. 30 clicks sek60; 45 fits none, and the
    // test interval applies.
    automatischer_bildwechsel();
    m_planMuster = muster;
    optionenLoeschen();
    if (QRadioButton *option = sekunden == 10 ? sek30 : sekunden == 30 ? sek60 : sekunden == 60 ? sek120 : nullptr)
        option->click();
    auto_start_klick();
}

int BildWechsel::sekunden() const
{
    // Whole seconds: the 500 ms set by starten() give 0.
    return Timer2->interval() / 1000;
}

void BildWechsel::tick()
{
    Zustand &z = m_fenster.zustand();
    if (!z.wechsel_aktiv)
        return;
    m_auswahl.aufStationsordner();
    m_bilder.setzeMuster(m_planMuster.isEmpty() ? bildMuster(bildwechsel::muster, z.weitereBildformate) : m_planMuster);
    // bild_nr is only an index into the list asked for on this tick, so files added or removed in
    // between can shift which picture comes next.
    const auto schritt = bildwechsel::schritt(m_bilder.dateien(z.stations_ordner), z.bild_nr);
    // By its full path, whatever folder is current.
    if (!schritt.name.isEmpty())
        m_fenster.bild_wechseln(QDir(z.stations_ordner).filePath(schritt.name));
    z.bild_nr = schritt.naechste;
}
