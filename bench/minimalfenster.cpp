// The yardstick for start-up time and memory: a Qt Widgets program that shows
// an empty maximised window and nothing else.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Minimal"));
    fenster.showMaximized();
    return app.exec();
}
