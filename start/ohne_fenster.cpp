// What the command line asks for that needs no window system: the usage,
// the version, new station data, the remote control's password.

#include "start/station.h"
#include "start/teile.h"

#include "aufruf/aufruf.h"
#include "dateien/ordnersperre.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/stationsdaten.h"
#include "fernsteuerung/anmeldung.h"
#include "gemeinsam/programm.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace station {
namespace {

// A line of standard input, at most 1 KiB, without its line end; at a
// terminal the typing is not shown. Nothing at the end of the input.
std::optional<QString> zeileLesen(const char *frage)
{
    // Prompt and hidden typing apply only at a terminal; piped input is read silently. The prompt
    // goes to stderr, which keeps it out of redirected standard output.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios vorher{};
    if (terminal) {
        std::fputs(frage, stderr);
        ::tcgetattr(STDIN_FILENO, &vorher);
        termios still = vorher;
        // Only the echo is switched off. The terminal still collects whole lines, so backspace
        // works while typing.
        still.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &still);
    }
    QByteArray zeile;
    char c = 0;
    bool gelesen = false;
    // Reads single bytes past stdio's buffer, so nothing after the line end is consumed and a
    // second call finds the next line intact.
    while (::read(STDIN_FILENO, &c, 1) == 1) {
        gelesen = true;
        if (c == '\n')
            break;
        // Bytes beyond the limit are still read, just not kept; otherwise the rest of a long line
        // would answer the next question.
        if (zeile.size() < 1024)
            zeile += c;
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &vorher);
        // The operator's Enter was not echoed either, so the line break is supplied here.
        std::fputs("\n", stderr);
    }
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    // An empty line and the end of input differ: "\n" gives an empty string, no byte at all gives
    // nullopt, and "abc" without a line end still gives "abc".
    if (!gelesen)
        return std::nullopt;
    return QString::fromUtf8(zeile);
}

QStringList argumenteVon(int argc, char *argv[])
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    return argumente;
}

// A change to the station folder that needs no window system: when `gilt`
// says the command line asks for it, the folder is found and `tun` gives the
// exit status. nullopt when the command line asks for something else.
template <class Gilt, class Tun>
std::optional<int> ohneFensterAendern(int argc, char *argv[], Gilt gilt, Tun tun)
{
    // Parsed from argv because no application object exists yet. Every nullopt return comes before
    // one is created, which leaves main() free to make its QApplication.
    const Aufruf aufruf = aufrufLesen(argumenteVon(argc, argv));
    if (!aufruf.fehler.isEmpty() || aufruf.hilfe || aufruf.version || !gilt(aufruf))
        return std::nullopt;
    // stationsordnerFuer() asks for the program's directory, which needs an application object. It
    // lives until `tun` has returned.
    QCoreApplication app(argc, argv);
    QString fehler;
    const QString ordner = stationsordnerFuer(aufruf, &fehler);
    if (!fehler.isEmpty())
        return abbruch(fehler);
    return tun(aufruf, ordner);
}

} // namespace

QByteArray antwort(const Aufruf &aufruf)
{
    // The usage wins when both help and version are asked for.
    return (aufruf.hilfe ? aufrufHilfe() : QStringLiteral("flimmrix %1\n").arg(programmVersion)).toLocal8Bit();
}

std::optional<int> stationsdatenSetzen(int argc, char *argv[])
{
    return ohneFensterAendern(argc, argv, [](const Aufruf &a) { return !a.stationsdaten.leer(); },
                              [](const Aufruf &aufruf, const QString &ordner) {
        Ordnersperre sperre(QDir(ordner).filePath(sperrname));
        // sperren() has already told the operator why it failed, so only the status is left to
        // give: 4, apart from the 2 that abbruch() returns.
        if (!sperren(sperre, ordner, QStringLiteral("dort ändert „Sendung“ → „Stationsdaten …“ oder die Fernsteuerung sie.")))
            return 4;
        const auto e = stationsdaten::schreiben(QDir(ordner).filePath(config_datei::name), aufruf.stationsdaten);
        if (!e.ok)
            return abbruch(e.fehler);
        // A successful change can still carry a remark, which is shown without altering the exit
        // status.
        if (!e.hinweis.isEmpty())
            notiz(e.hinweis);
        notiz(QStringLiteral("Die Stationsdaten in %1 sind geändert.").arg(QDir::toNativeSeparators(ordner)));
        return 0;
    });
}

std::optional<int> passwortSetzen(int argc, char *argv[])
{
    return ohneFensterAendern(argc, argv, [](const Aufruf &a) { return a.fernPasswort; },
                              [](const Aufruf &, const QString &ordner) {
        const auto passwort = zeileLesen("Neues Passwort der Fernsteuerung (leer: keines): ");
        // Only the end of input stops here; an empty line goes on, as it asks for the password to
        // be removed.
        if (!passwort)
            return abbruch(QStringLiteral("Kein Passwort gelesen; nichts geändert."));
        // The repeat guards against typing errors nobody could see, so piped input is asked once.
        // If the input ends at the second question, nullopt differs from the first entry and
        // nothing is changed.
        if (::isatty(STDIN_FILENO) && zeileLesen("Noch einmal: ") != passwort)
            return abbruch(QStringLiteral("Die beiden Eingaben sind verschieden; nichts geändert."));
        if (const QString warum = anmeldung::passwortFehler(*passwort); !warum.isEmpty())
            return abbruch(warum);
        // The other settings are read first because writing replaces the whole file. The password
        // goes in as speicherform() gives it, or as an empty string to clear it.
        seitendatei::Daten d = seitendatei::lesen(ordner);
        d.passwortSetzen(passwort->isEmpty() ? QString() : anmeldung::speicherform(*passwort));
        if (const QString fehler = seitendatei::schreiben(ordner, d); !fehler.isEmpty())
            return abbruch(QStringLiteral("„%1“ in %2 lässt sich nicht schreiben; nichts geändert. %3")
                               .arg(seitendatei::name, QDir::toNativeSeparators(ordner), fehler));
        notiz(passwort->isEmpty() ? QStringLiteral("Die Fernsteuerung hat kein Passwort mehr (nur noch von diesem Rechner aus).")
                                  : QStringLiteral("Das Passwort der Fernsteuerung ist gesetzt."));
        return 0;
    });
}

std::optional<QByteArray> ohneFenster(int argc, char *argv[])
{
    const Aufruf aufruf = aufrufLesen(argumenteVon(argc, argv));
    // A faulty command line gets no answer here, even if it also asks for help or the version.
    if (!aufruf.fehler.isEmpty() || !(aufruf.hilfe || aufruf.version))
        return std::nullopt;
    return antwort(aufruf);
}

} // namespace station
