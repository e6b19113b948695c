#pragma once
// The main window's menu bar: four menus whose captions are padded with spaces
// so that they spread across the bar, and "Sendung" after them for what goes
// beyond them, every entry with its shortcut and its
// initial check and enabled state. Entry names are the ones handlers use.
// The entries a part serves are kept together as that part's own list.

#include "info/info_fenster.h"
#include "einblendung/call_overlay.h"
#include "bildwahl/bild_auswahl.h"
#include "bildwahl/bild_wechsel.h"
#include "ticker/laufschrift.h"
#include "zuspielung/zuspielangaben.h"

#include <iterator>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QObject;

struct Menue
{
    QMenu *Datei;
    BildAuswahl::Aktionen bild;    // new picture, copy into the station folder
    BildWechsel::Aktionen wechsel; // automatic picture change on and off
    QAction *waehleText;
    QAction *configspeichern;
    QAction *Ende;

    QMenu *bearbeit;
    QAction *ruf_Notepad;

    QMenu *option;
    Laufschrift::Aktionen laufschrift; // speeds, stop and go, font, colour, lead-in, caret
    CallOverlay::Aktionen call;        // call sign on and off, its colour

    QMenu *Info;
    InfoFenster::Aktionen info; // the key sheet (in "Bearbeiten"), program and user info

    QMenu *Sendung;
    QAction *sendeschirm; // the air picture alone, full screen
    QAction *sendeweg;    // where the video stream goes: raw, to a modulator, to a server
    QAction *videoNeu;    // a video stream that ended, started again
    QAction *stationsdaten; // call sign, first name, QTH: written and on air at once
    QAction *zuspielung;    // the live input and its switch's times
    // Which picture is on air (a submenu "Vorrang"), as vorrangWahl orders them.
    QAction *vorrang[std::size(vorrangWahl)];
    QActionGroup *vorrangGruppe;
    QAction *sendeplan;   // the schedule's rules, checked before they are saved
    QAction *kennung;     // the identification in picture and sound
    QAction *autostart;   // start the station at login
    QAction *fernsteuerung; // the remote control's server on and off
    QAction *fernPasswort;  // its password
    QAction *fernPasswortWeg; // the password removed
    QAction *weitereFormate;    // PNG, JPEG … as pictures
    QAction *seitenverhaeltnis; // pictures keep their proportions
    QAction *randfarbe;         // the colour beside such a picture
    // The clock (a submenu "Uhr"): on, with the date, in UTC, its colours, its font.
    QAction *uhr, *uhrDatum, *uhrUtc, *uhrFarbe, *uhrGrund, *uhrSchrift;

    QActionGroup *geschwindigkeit;
    QActionGroup *laufen;
};

Menue baueMenue(QMenuBar *leiste, QObject *eltern);
