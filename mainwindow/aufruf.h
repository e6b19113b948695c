#pragma once
// The program's command line. Without options it is the program as on any
// station:
//   --station ORDNER             the station folder (else the program's own
//                                folder when writable, else
//                                $XDG_DATA_HOME/flimmrix)
//   --help, --version            usage or version on stdout, and nothing else
// The other options make it a video source:
//   --y4m ZIEL                   the air picture as YUV4MPEG2 to a file, a
//                                named pipe, or "-" for standard output
//   --format BREITExHÖHE@BILDER  the stream's size and rate (720x576@25)
//   --seitenverhaeltnis 4:3|16:9 the shape a 720x576 or 720x480 stream is
//                                shown in (else the nearer to the window's)
//   --bildwechsel 1|10|30|60     the automatic picture change from the start
//   --sendeschirm N              the air picture alone, full screen on screen N
//                                (counted from 1), from the start
// And the remote control:
//   --fernsteuerung [ADRESSE:]PORT  its server, from the start
//   --fernsteuerung-passwort     sets its password (read from standard input)
//                                and ends

#include "fernsteuerung/zugang.h"
#include "video/y4m.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Aufruf
{
    bool hilfe = false;
    bool version = false;
    std::optional<QString> station;
    std::optional<QString> y4m;
    y4m::Format format;
    std::optional<int> bildwechsel;
    std::optional<int> sendeschirm; // counted from 1
    std::optional<zugang::Ort> fernsteuerung;
    bool fernPasswort = false;
    QString fehler; // German; the program refuses to start when it is set
};

// argumente without the program's own name.
Aufruf aufrufLesen(const QStringList &argumente);
// The German usage, every option.
QString aufrufHilfe();
