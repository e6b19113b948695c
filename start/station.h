#pragma once
// The program as it runs on a station, put together once: the application's
// name and icon, the end on SIGTERM, SIGINT and SIGHUP, the stored picture decoded
// while the window is built, the headless check, the main window started and
// maximised, and the command line's video stream and picture change.
// main() runs it; the benchmarks and the soak run the same assembly and
// watch it from outside.

#include <QString>
#include <QStringList>

#include <QByteArray>

#include <cstdio>
#include <functional>
#include <optional>

class Form1;
class Meldungen;
class QApplication;

namespace station {

struct Einbau
{
    // The folder the station works in; empty: the current folder, with the
    // program's own folder for the pictures, as on any station.
    QString ordner;
    // Where notes go; nothing: message boxes.
    Meldungen *meldungen = nullptr;
    // Called once the main window is started and shown. Whoever sets it
    // watches or works the station from inside (a test, a benchmark), so a
    // start without a screen runs on though it sends nothing.
    std::function<void(Form1 &)> gestartet;
};

// The answer to --help or --version (the usage, the version), read from the
// raw command line before any window system is asked for; nothing for any
// other command line.
std::optional<QByteArray> ohneFenster(int argc, char *argv[]);

// --fernsteuerung-passwort: reads the password from standard input (typed
// twice, unseen, at a terminal), keeps its salted key in the station's side
// file and returns the exit status, all without a window system; nothing for
// any other command line.
std::optional<int> passwortSetzen(int argc, char *argv[]);

// --rufzeichen, --vorname, --qth: writes them into the station's record
// (the first start's record where there is none) and returns the exit
// status, without a window system; nothing for any other command line.
std::optional<int> stationsdatenSetzen(int argc, char *argv[]);

// argumente without the program's own name. Returns the exit status.
int ausfuehren(QApplication &app, const QStringList &argumente, const Einbau &einbau = {});

} // namespace station
