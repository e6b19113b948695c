#include "mainwindow/form1.h"
#include "platform/common_dialog.h"
#include "platform/meldungen.h"
#include "platform/programmsymbol.h"
#include "platform/steuerelemente.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("flimmrix"));
    app.setDesktopFileName(QStringLiteral("flimmrix"));
    app.setWindowIcon(programmsymbol());
    steuerelemente::schriftersatzEinrichten();

    QtDialoganzeige dialoge;
    Meldungsfenster meldungen;
    Form1 form({QDir::currentPath(), QCoreApplication::applicationDirPath(), &dialoge, &meldungen});
    QObject::connect(&form, &Form1::beendet, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.start();
    form.showMaximized();
    return app.exec();
}
