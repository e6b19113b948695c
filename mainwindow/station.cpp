#include "station.h"

#include "bildio/bild_vorab.h"
#include "bildio/programmsymbol.h"
#include "mainwindow/aufruf.h"
#include "mainwindow/form1.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/meldungen.h"
#include "oberflaeche/steuerelemente.h"
#include "settings/config_codec.h"
#include "settings/config_datei.h"
#include "video/videoausgang.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The picture the settings file names, as the start will show it; nothing
// without a settings file.
QString gespeichertesBild(const QString &arbeitsOrdner)
{
    const QDir ordner(arbeitsOrdner);
    const auto bytes = config_datei::lesen(ordner.absoluteFilePath(config_datei::name));
    if (!bytes)
        return {};
    const QString pfad = ConfigSatz::gelesen(config_codec::dekodieren(*bytes).bild_datei);
    return pfad.isEmpty() ? QString() : ordner.absoluteFilePath(pfad);
}

// SIGTERM and SIGINT (a service being stopped, Ctrl+C in a terminal) end the
// program as closing its window does: without writing the settings, but
// with everything shut down in order, the video stream's last frames and
// its figures included.
int signalPaar[2] = {-1, -1};

void signalEmpfangen(int)
{
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPaar[0], &b, 1);
}

void beendenBeiSignal(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPaar) != 0)
        return;
    auto *melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, &app);
    QObject::connect(melder, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction aktion = {};
    aktion.sa_handler = signalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &aktion, nullptr);
    ::sigaction(SIGINT, &aktion, nullptr);
}

} // namespace

namespace station {

int ausfuehren(QApplication &app, const QStringList &argumente, const Einbau &einbau)
{
    beendenBeiSignal(app);
    const Aufruf aufruf = aufrufLesen(argumente);
    const auto abbruch = [](const QString &text) {
        std::fprintf(stderr, "flimmrix: %s\n", qPrintable(text));
        return 2;
    };
    if (!aufruf.fehler.isEmpty())
        return abbruch(aufruf.fehler);
    if (aufruf.y4m)
        if (const auto warum = Videoausgang::pruefen(*aufruf.y4m))
            return abbruch(*warum);
    // Decoding a large picture takes about as long as building the window:
    // both at once.
    const QString arbeitsOrdner = einbau.ordner.isEmpty() ? QDir::currentPath() : einbau.ordner;
    const QString programmOrdner = einbau.ordner.isEmpty() ? QCoreApplication::applicationDirPath() : einbau.ordner;
    BildVorab vorab([arbeitsOrdner] { return gespeichertesBild(arbeitsOrdner); });
    app.setApplicationName(QStringLiteral("flimmrix"));
    app.setDesktopFileName(QStringLiteral("flimmrix"));
    app.setWindowIcon(programmsymbol());
    steuerelemente::schriftersatzEinrichten();

    // Without a screen nobody can answer the station window of a first start.
    const bool kopflos = QGuiApplication::platformName() == QLatin1String("offscreen")
                         || QGuiApplication::platformName() == QLatin1String("minimal");
    if (kopflos && !config_datei::datei_vorhanden(QDir(arbeitsOrdner).absoluteFilePath(config_datei::name))) {
        std::fprintf(stderr, "flimmrix: Ohne Bildschirm lassen sich Rufzeichen, Vorname und QTH nicht abfragen. "
                             "Bitte das Programm einmal mit Bildschirm starten, damit „%s“ in %s angelegt wird.\n",
                     qPrintable(config_datei::name), qPrintable(QDir::toNativeSeparators(arbeitsOrdner)));
        return 1;
    }

    QtDialoganzeige dialoge;
    Meldungsfenster meldungsfenster;
    Meldungen *meldungen = einbau.meldungen ? einbau.meldungen : &meldungsfenster;
    Form1 form({arbeitsOrdner, programmOrdner, &dialoge, meldungen, &vorab});
    QObject::connect(&form, &Form1::beendet, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.starten();
    form.showMaximized();
    if (aufruf.bildwechsel)
        form.bildwechselStarten(*aufruf.bildwechsel);
    if (aufruf.y4m)
        form.sendungStarten(aufruf.format, *aufruf.y4m);
    if (einbau.gestartet)
        einbau.gestartet(form);
    return app.exec();
}

} // namespace station
