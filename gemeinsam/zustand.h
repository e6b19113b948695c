#pragma once
// The runtime state every part of the main window shares. The main window
// owns it for the whole run; handlers of the menus, controls and timers work
// on it. Plain data: the parts' logic that works on it lives with the parts.

#include "gemeinsam/config_satz.h"

#include <QDir>
#include <QString>
#include <QStringList>

// The ticker's lines and where the run stands (stepped by ticker/ticker_schritt.h).
struct TickerZustand
{
    QStringList text_zeilen;     // lead-in + ticker line, at most 25
    qint16 zeilen_anzahl = 0;
    int zeile_nr = 0;
    int rest_laenge = 0;
    bool text_geladen = false;
    bool text_laeuft = true;
    qint16 vorlauf_laenge = 0;
    QString vorlauf_text;
    // The last line has just run out and the first follows: the moment a
    // changed ticker file may take over.
    bool durchlauf_zu_ende = false;
    // A line has just run out: where a changed file takes over when the
    // rest of the pass would keep it waiting too long.
    bool zeile_zu_ende = false;

    // The lead-in's length and its spaces always go together.
    void setze_vorlauf(qint16 laenge)
    {
        vorlauf_laenge = laenge;
        vorlauf_text = QString(qMax<int>(laenge, 0), u' ');
    }
};

struct Zustand
{
    // The station folder: its settings, side file, pictures and ticker texts,
    // all in one place. Names without a folder refer to it, and the picture
    // change runs through its pictures.
    QString stations_ordner;

    ConfigSatz config_satz;

    QString bild_pfad;
    QString text_name;
    TickerZustand ticker;
    QString titel_text;
    QString call_text;
    qint16 call_an = 0;
    qint16 call_x = 0;
    float call_y = 0;
    qint16 bild_nr = 0;
    bool wechsel_aktiv = false;
    bool wechsel_gestoppt = true;
    QString vorname_anzeige;
    QString qth_anzeige;
    // PNG, JPEG and the like are pictures too ("Weitere Bildformate").
    bool weitereBildformate = false;

    QString imStationsordner(const QString &name) const
    {
        return name.isEmpty() ? QString() : QDir(stations_ordner).absoluteFilePath(name);
    }
    // bild_pfad as the record keeps it: inside the station folder by its
    // name (below it, relative to it), as the choosers give it, so that a
    // long folder path cannot cut it; elsewhere as it is.
    QString bild_pfad_gespeichert() const
    {
        if (bild_pfad.isEmpty() || QDir::isRelativePath(bild_pfad))
            return bild_pfad;
        const QString relativ = QDir(stations_ordner).relativeFilePath(bild_pfad);
        return relativ.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relativ) ? bild_pfad : relativ;
    }

    // A chooser panel opens or closes: a running picture change pauses and
    // goes on; one the operator stopped stays stopped.
    void wechsel_pause()
    {
        if (!wechsel_gestoppt)
            wechsel_aktiv = false;
    }
    void wechsel_weiter()
    {
        if (!wechsel_gestoppt)
            wechsel_aktiv = true;
    }
};
