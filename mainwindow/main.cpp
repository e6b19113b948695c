#include "mainwindow/form1.h"
#include "platform/bild_vorab.h"
#include "platform/common_dialog.h"
#include "platform/meldungen.h"
#include "platform/programmsymbol.h"
#include "platform/steuerelemente.h"
#include "settings/config_codec.h"
#include "settings/config_datei.h"

#include <QApplication>
#include <QDir>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Decoding a large picture takes about as long as building the window:
    // both at once.
    const QString arbeitsOrdner = QDir::currentPath();
    BildVorab vorab([arbeitsOrdner] { return gespeichertesBild(arbeitsOrdner); });
    app.setApplicationName(QStringLiteral("flimmrix"));
    app.setDesktopFileName(QStringLiteral("flimmrix"));
    app.setWindowIcon(programmsymbol());
    steuerelemente::schriftersatzEinrichten();

    QtDialoganzeige dialoge;
    Meldungsfenster meldungen;
    Form1 form({arbeitsOrdner, QCoreApplication::applicationDirPath(), &dialoge, &meldungen, &vorab});
    QObject::connect(&form, &Form1::beendet, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.starten();
    form.showMaximized();
    return app.exec();
}
