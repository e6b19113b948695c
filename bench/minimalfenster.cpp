// The yardstick for start-up time and memory: a Qt Widgets program that shows
// a maximised window with a menu bar of four menus and nothing else, so that
// it loads fonts as the program does.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Minimal"));
    for (const char *titel : {"&Datei", "&Bearbeiten", "&Optionen", "&Info"})
        fenster.menuBar()->addMenu(QString::fromLatin1(titel))->addAction(QStringLiteral("Eintrag"));
    fenster.showMaximized();
    return app.exec();
}
