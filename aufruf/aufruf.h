#pragma once
// The program's command line, read from one table of its options (aufruf.cpp):
// the usage text and the manual page's list are made from the same table.
// Without options it is the program as on any station. What an option
// switches on or off holds for this run only: the side file keeps the
// operator's own choices, never an option's.

#include "fernsteuerung/zugang.h"
#include "einstellungen/stationsdaten.h"
#include "video/sendeweg.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Aufruf
{
    bool hilfe = false;
    bool version = false;
    std::optional<QString> station;
    // The video stream of this run (--y4m, --ts, --rtmp and what goes with
    // them); without one, the stream the side file keeps, if any.
    bool video = false;
    sendeweg::Weg weg;
    std::optional<int> bildwechsel; // 0: off for this run
    std::optional<int> sendeschirm; // counted from 1; 0: off for this run
    // The live input of this run; without one, the side file's, if any.
    std::optional<QString> zuspielung;
    QString zuspielDienst;
    std::optional<zugang::Ort> fernsteuerung;
    bool ohneFernsteuerung = false;  // "--fernsteuerung aus"
    bool fernPasswort = false;
    bool unbeaufsichtigt = false;
    stationsdaten::Angaben stationsdaten; // given: written, and the program ends
    QString fehler; // German; the program refuses to start when it is set
    // The first option given that is no video stream's (a stream chosen by
    // the options alone must have none).
    QString keinVideo;
};

// argumente without the program's own name.
Aufruf aufrufLesen(const QStringList &argumente);
// The German usage, every option.
QString aufrufHilfe();
// Every option's name ("--y4m", "-h", …), as the table has them.
QStringList aufrufAngaben();
