#pragma once
// The runtime state every part of the main window shares. It lives as long as
// the window; handlers of the menus, controls and timers work on it.

#include "settings/config_satz.h"
#include "ticker/ticker.h"

#include <QDir>
#include <QString>

struct Zustand
{
    // Names without a folder refer to the working folder, the folder that was
    // current at start; the program folder holds the executable.
    QString arbeits_ordner;
    QString programm_ordner;

    ConfigSatz config_satz;

    QString bild_pfad;
    QString text_name;
    Ticker ticker;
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

    QString imArbeitsordner(const QString &name) const
    {
        return name.isEmpty() ? QString() : QDir(arbeits_ordner).absoluteFilePath(name);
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

inline const QString programmTitel = QStringLiteral("ATV-Flimmrix  v1.05");
