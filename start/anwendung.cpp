#include "start/teile.h"

#include "bildio/programmsymbol.h"
#include "oberflaeche/deutsch.h"
#include "oberflaeche/steuerelemente.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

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

} // namespace

bool anwendungEinrichten(QApplication &app)
{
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
    const bool kopflos = QGuiApplication::platformName() == QLatin1String("offscreen")
                         || QGuiApplication::platformName() == QLatin1String("minimal");
    if (kopflos)
        ohneGroessenhinweiseEinrichten();
    return kopflos;
}

} // namespace station
