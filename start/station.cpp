#include "station.h"

#include "bildio/programmsymbol.h"
#include "dateien/ordnersperre.h"
#include "fernsteuerung/anmeldung.h"
#include "aufruf/aufruf.h"
#include "fernbedienung/fernbedienung.h"
#include "fenster/form1.h"
#include "sendung/sendung.h"
#include "sendung/videosteuerung.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/deutsch.h"
#include "oberflaeche/meldungen.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/stationsdaten.h"
#include "einstellungen/stationsordner.h"
#include "gemeinsam/dienstaufsicht.h"
#include "gemeinsam/programm.h"
#include "video/videoausgang.h"
#include "wmf/metafile.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// SIGTERM, SIGINT and SIGHUP (a service being stopped, Ctrl+C in a
// terminal, the SSH session of a headless repeater closing) end the program
// as closing its window does: without writing the settings, but with
// everything shut down in order, the video stream's last frames and its
// figures included. Before the event loop runs (the start, which may still
// be waiting on a file) nobody would see the note, and nothing has been
// written that could be left half: the program ends at once. Should the
// orderly end itself hang, a second signal or an alarm after a few seconds
// ends it all the same.
int signalPaar[2] = {-1, -1};
volatile std::sig_atomic_t schleifeLaeuft = 0;
volatile std::sig_atomic_t signale = 0;
constexpr unsigned int endeSpaetestensS = 3;
// The exit status of a start without a screen that has nothing to send.
constexpr int nichtsZuSenden = 5;

void signalEmpfangen(int)
{
    if (!schleifeLaeuft || ++signale > 1)
        ::_exit(0);
    // A picture being drawn would hold up the end: it stops at once.
    Metafile::alleAnhalten();
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPaar[0], &b, 1);
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(endeSpaetestensS);
}

void beendenBeiSignal(QCoreApplication &app)
{
    struct sigaction aktion = {};
    aktion.sa_handler = signalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPaar) == 0) {
        auto *melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, &app);
        QObject::connect(melder, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &aktion, nullptr);
}

// From the main event loop's first turn on, a signal's note reaches it. (A
// dialog of the start has a loop of its own, whose end would swallow it.)
int hauptschleife(QApplication &app)
{
    QTimer::singleShot(0, &app, [] { schleifeLaeuft = signalPaar[0] >= 0; });
    return app.exec();
}

} // namespace

namespace station {
namespace {

// Qt's offscreen and minimal platforms say, in English and for every window
// shown, that they pass no size hints on. Without a screen there is nobody
// to pass them to; every other message of Qt still goes out.
QtMessageHandler qtsMeldungen = nullptr;
void ohneGroessenhinweise(QtMsgType art, const QMessageLogContext &ort, const QString &text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (qtsMeldungen)
        qtsMeldungen(art, ort, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(art, ort, text)));
}

// Once per process, however often a station starts in it (the tests).
void ohneGroessenhinweiseEinrichten()
{
    static const bool eingerichtet = [] {
        qtsMeldungen = qInstallMessageHandler(ohneGroessenhinweise);
        return true;
    }();
    (void)eingerichtet;
}

QByteArray antwort(const Aufruf &aufruf)
{
    return (aufruf.hilfe ? aufrufHilfe() : QStringLiteral("flimmrix %1\n").arg(programmVersion)).toLocal8Bit();
}

// One line for the operator on stderr.
void notiz(const QString &text)
{
    std::fprintf(stderr, "flimmrix: %s\n", qPrintable(text));
}

int abbruch(const QString &text)
{
    notiz(text);
    return 2;
}

// One folder for everything the station reads and writes.
QString stationsordnerFuer(const Aufruf &aufruf, QString *fehler)
{
    const QString programm = QCoreApplication::applicationDirPath();
    const auto wahl = stationsordner::waehlen(aufruf.station, programm,
                                              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                              stationsordner::vorgabenOrdner(programm));
    *fehler = wahl.fehler;
    return wahl.ordner;
}

// A line of standard input, at most 1 KiB, without its line end; at a
// terminal the typing is not shown. Nothing at the end of the input.
std::optional<QString> zeileLesen(const char *frage)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios vorher{};
    if (terminal) {
        std::fputs(frage, stderr);
        ::tcgetattr(STDIN_FILENO, &vorher);
        termios still = vorher;
        still.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &still);
    }
    QByteArray zeile;
    char c = 0;
    bool gelesen = false;
    while (::read(STDIN_FILENO, &c, 1) == 1) {
        gelesen = true;
        if (c == '\n')
            break;
        if (zeile.size() < 1024)
            zeile += c;
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &vorher);
        std::fputs("\n", stderr);
    }
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    if (!gelesen)
        return std::nullopt;
    return QString::fromUtf8(zeile);
}

const QString sperrname = QStringLiteral("flimmrix.lock");

// One program per station folder (dateien/ordnersperre.h). false, said,
// when another holds it or it cannot be taken.
bool sperren(Ordnersperre &sperre, const QString &ordner, const QString &sonst)
{
    QString fehler;
    switch (sperre.nehmen(&fehler)) {
    case Ordnersperre::Ergebnis::Genommen:
        return true;
    case Ordnersperre::Ergebnis::Belegt:
        notiz(QStringLiteral("Auf dem Stationsordner %1 läuft schon ein ATV-Flimmrix; %2")
                  .arg(QDir::toNativeSeparators(ordner), sonst));
        return false;
    case Ordnersperre::Ergebnis::Fehler:
        break;
    }
    notiz(QStringLiteral("Auf dem Stationsordner %1 lässt sich „%2“ nicht anlegen (%3); ohne sie könnte ein zweites "
                         "ATV-Flimmrix die Einstellungen überschreiben, daher startet keines.")
              .arg(QDir::toNativeSeparators(ordner), sperrname, fehler));
    return false;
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
    const Aufruf aufruf = aufrufLesen(argumenteVon(argc, argv));
    if (!aufruf.fehler.isEmpty() || aufruf.hilfe || aufruf.version || !gilt(aufruf))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QString fehler;
    const QString ordner = stationsordnerFuer(aufruf, &fehler);
    if (!fehler.isEmpty())
        return abbruch(fehler);
    return tun(aufruf, ordner);
}

} // namespace

std::optional<int> stationsdatenSetzen(int argc, char *argv[])
{
    return ohneFensterAendern(argc, argv, [](const Aufruf &a) { return !a.stationsdaten.leer(); },
                              [](const Aufruf &aufruf, const QString &ordner) {
        Ordnersperre sperre(QDir(ordner).filePath(sperrname));
        if (!sperren(sperre, ordner, QStringLiteral("dort ändert „Sendung“ → „Stationsdaten …“ oder die Fernsteuerung sie.")))
            return 4;
        const auto e = stationsdaten::schreiben(QDir(ordner).filePath(config_datei::name), aufruf.stationsdaten);
        if (!e.ok)
            return abbruch(e.fehler);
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
        if (!passwort)
            return abbruch(QStringLiteral("Kein Passwort gelesen; nichts geändert."));
        if (::isatty(STDIN_FILENO) && zeileLesen("Noch einmal: ") != passwort)
            return abbruch(QStringLiteral("Die beiden Eingaben sind verschieden; nichts geändert."));
        if (const QString warum = anmeldung::passwortFehler(*passwort); !warum.isEmpty())
            return abbruch(warum);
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
    if (!aufruf.fehler.isEmpty() || !(aufruf.hilfe || aufruf.version))
        return std::nullopt;
    return antwort(aufruf);
}

int ausfuehren(QApplication &app, const QStringList &argumente, const Einbau &einbau)
{
    beendenBeiSignal(app);
    const Aufruf aufruf = aufrufLesen(argumente);
    if (!aufruf.fehler.isEmpty())
        return abbruch(aufruf.fehler);
    if (aufruf.hilfe || aufruf.version) {
        std::fputs(antwort(aufruf).constData(), stdout);
        return 0;
    }
    if (aufruf.video)
        if (const auto warum = Sendung::pruefen(aufruf.weg))
            return abbruch(*warum);
    QString stationsOrdner = einbau.ordner;
    if (stationsOrdner.isEmpty()) {
        QString fehler;
        stationsOrdner = stationsordnerFuer(aufruf, &fehler);
        if (!fehler.isEmpty())
            return abbruch(fehler);
    }
    app.setApplicationName(QStringLiteral("flimmrix"));
    app.setDesktopFileName(QStringLiteral("flimmrix"));
    // The icon follows the first window a moment later: drawn, and sent to the
    // X server in every size as the window is made, it held the start up a
    // millisecond. Qt hands it to every window once it is set.
    QTimer::singleShot(0, &app, [&app] { app.setWindowIcon(programmsymbol()); });
    steuerelemente::schriftersatzEinrichten();
    if (!deutsch::einrichten(app))
        std::fprintf(stderr, "flimmrix: Qts deutsche Übersetzungen fehlen (Paket qt6-translations-l10n); "
                             "die Dialoge von Qt sprechen Englisch.\n");

    // Without a screen nobody can answer the station window of a first start.
    const bool kopflos = QGuiApplication::platformName() == QLatin1String("offscreen")
                         || QGuiApplication::platformName() == QLatin1String("minimal");
    if (kopflos)
        ohneGroessenhinweiseEinrichten();
    if (kopflos && !config_datei::datei_vorhanden(QDir(stationsOrdner).absoluteFilePath(config_datei::name))) {
        std::fprintf(stderr, "flimmrix: Ohne Bildschirm lassen sich Rufzeichen, Vorname und QTH nicht abfragen. "
                             "Bitte das Programm einmal mit Bildschirm starten oder mit "
                             "„flimmrix --station %s --rufzeichen RUF --vorname NAME --qth ORT“ "
                             "„%s“ anlegen.\n",
                     qPrintable(QDir::toNativeSeparators(stationsOrdner)), qPrintable(config_datei::name));
        return 1;
    }

    Ordnersperre sperre(QDir(stationsOrdner).filePath(sperrname));
    if (!sperren(sperre, stationsOrdner, QStringLiteral("ein zweites startet nicht.")))
        return 4;

    // What the station will be running once started decides whether anybody
    // can be expected to answer a box at the start.
    const seitendatei::Daten gemerkt = seitendatei::lesen(stationsOrdner);
    const bool mitSendeschirm = aufruf.sendeschirm ? *aufruf.sendeschirm > 0 : gemerkt.sendeschirm > 0 && !kopflos;
    const bool mitFernsteuerung = !aufruf.ohneFernsteuerung && (aufruf.fernsteuerung || gemerkt.fernsteuerung);
    const bool unbeaufsichtigt = aufruf.unbeaufsichtigt || kopflos || aufruf.video || !gemerkt.sendeweg.isEmpty()
                                 || mitSendeschirm || mitFernsteuerung;

    QtDialoganzeige dialoge;
    Meldungsfenster meldungsfenster;
    Meldungen *meldungen = einbau.meldungen ? einbau.meldungen : &meldungsfenster;
    Form1 form({stationsOrdner, &dialoge, meldungen, true, unbeaufsichtigt});
    QObject::connect(&form, &Form1::beendet, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.starten();
    // Without a screen the window takes the client area the settings were
    // saved with, so that the air picture is laid out as the operator saw it:
    // the call sign at its place, the ticker's type the same share of its line.
    const seitendatei::Daten seite = form.seitendaten();
    const std::optional<QSize> flaeche = kopflos ? seite.flaeche : std::nullopt;
    if (flaeche)
        form.mitFlaecheZeigen(*flaeche);
    else
        form.showMaximized();
    // Back on air as it was: the ticker's speed, the picture change and the
    // air screen the side file remembers, unless the command line says else
    // for this run, which the side file never hears of.
    // Without a screen the program is only worth running while it sends:
    // a stream, or a remote control that can start one.
    bool sendet = false;
    {
        const auto nurDiesmal = form.nurFuerDiesenLauf();
        if (seite.laufschrift)
            form.laufschriftTempo(seite.laufschrift);
        if (const int sekunden = aufruf.bildwechsel.value_or(seite.bildwechsel))
            form.bildwechselStarten(sekunden);
        if (mitSendeschirm)
            form.sendeschirmZeigen(aufruf.sendeschirm.value_or(seite.sendeschirm));
        if (aufruf.video) {
            Sendung *sendung = form.video().starten(aufruf.weg);
            sendet = true;
            // Headless the stream is all there is: when it ends, so does the
            // program, with a status a supervisor sees and restarts on. With
            // a window it starts again by itself where its target allows; so
            // does a stream into the network, whose receiver may come back.
            if (kopflos && !sendung->imNetz())
                QObject::connect(sendung, &Sendung::abgebrochen, &app, [&app] {
                    notiz(QStringLiteral("Ohne Bildschirm endet das Programm mit dem Video."));
                    app.exit(3);
                });
            else
                sendung->setzeSelbstNeu(true);
        } else if (!seite.sendeweg.isEmpty()) {
            // The stream the operator chose last; it starts again by itself
            // whenever it ends, where its target allows.
            const Aufruf gemerkterWeg = aufrufLesen(seite.sendeweg);
            if (gemerkterWeg.fehler.isEmpty() && gemerkterWeg.video) {
                form.video().starten(gemerkterWeg.weg)->setzeSelbstNeu(true);
                sendet = true;
            } else
                notiz(QStringLiteral("Der gemerkte Sendeweg geht nicht (%1); diesmal ohne Video.")
                          .arg(gemerkterWeg.fehler.isEmpty() ? QStringLiteral("kein Video") : gemerkterWeg.fehler));
        }
        // The remote control, when the command line or the side file asks
        // for it. Asked for here, it must start; remembered from before, a
        // failure (the port taken at boot) leaves the station on air without it.
        if (mitFernsteuerung) {
            QString fehler;
            if (form.fernbedienung().starten(aufruf.fernsteuerung, &fehler)) {
                notiz(QStringLiteral("Fernsteuerung unter ") + form.fernbedienung().server().ort().url());
                sendet = true;
            } else if (aufruf.fernsteuerung)
                return abbruch(fehler);
            else
                notiz(fehler);
        }
    }
    if (kopflos && !sendet && !einbau.gestartet) {
        notiz(QStringLiteral("Ohne Bildschirm, ohne Video und ohne Fernsteuerung sendet das Programm nichts und endet "
                             "(Status %1). Ein Video geben --y4m, --ts oder --rtmp, die Fernsteuerung --fernsteuerung.")
                  .arg(nichtsZuSenden));
        return nichtsZuSenden;
    }
    if (einbau.gestartet)
        einbau.gestartet(form);
    // On air: a service manager that watches hears so, and from now on that
    // the event loop runs.
    Dienstaufsicht aufsicht([&form] { return form.dienstStatus(); }, nullptr);
    aufsicht.bereit();
    return hauptschleife(app);
}

} // namespace station
