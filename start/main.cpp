/*
 * Lets requests that need no window end the process first; QApplication follows because it needs a
 * window platform and must not coexist with the helpers' own QCoreApplication.
 */
#include "start/station.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --help and --version answer without a screen.
    if (const auto antwort = station::ohneFenster(argc, argv)) {
        std::fputs(antwort->constData(), stdout);
        return 0;
    }
    if (const auto status = station::passwortSetzen(argc, argv))
        return *status;
    if (const auto status = station::stationsdatenSetzen(argc, argv))
        return *status;
    QApplication app(argc, argv);
    return station::ausfuehren(app, app.arguments().mid(1));
}
