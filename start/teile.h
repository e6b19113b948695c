#pragma once
// What the start's steps share; station.cpp puts them together.

#include <QString>

#include <optional>

class Form1;
class Ordnersperre;
class QApplication;
class QByteArray;
class QCoreApplication;
struct Aufruf;
namespace seitendatei {
struct Daten;
}

namespace station {

// One line for the operator on stderr; abbruch() also gives the exit
// status of a start that is refused.
void notiz(const QString &text);
int abbruch(const QString &text);

// SIGTERM, SIGINT and SIGHUP end the program in order once the event loop
// runs, at once before (signale.cpp).
void beendenBeiSignal(QCoreApplication &app);
int hauptschleife(QApplication &app);

// The station folder the command line and the system give, and its lock:
// one program per folder (ordner.cpp).
QString stationsordnerFuer(const Aufruf &aufruf, QString *fehler);
extern const QString sperrname;
// false, said, when another program holds the lock or it cannot be taken;
// sonst says what the operator may do instead.
bool sperren(Ordnersperre &sperre, const QString &ordner, const QString &sonst);

// The application's name, icon, fonts and German dialogs; true when there
// is no screen (anwendung.cpp).
bool anwendungEinrichten(QApplication &app);

// The usage or the version, as the command line asks (ohne_fenster.cpp).
QByteArray antwort(const Aufruf &aufruf);

// Back on air as it was: the ticker's speed, the picture change, the air
// screen, the stream and the remote control the side file remembers, unless
// the command line says else for this run, which the side file never hears
// of (wiederherstellen.cpp).
struct Wiederhergestellt
{
    // A stream runs, or a remote control that can start one: without a
    // screen the program is only worth running while it sends.
    bool sendet = false;
    // The start is refused with this exit status (a remote control the
    // command line asked for cannot start).
    std::optional<int> abbruch;
};
Wiederhergestellt wiederherstellen(QApplication &app, Form1 &form, const Aufruf &aufruf, const seitendatei::Daten &seite,
                                   bool kopflos, bool mitSendeschirm, bool mitFernsteuerung);

} // namespace station
