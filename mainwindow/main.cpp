#include "mainwindow/station.h"

#include "bildio/bildweg.h"

#include <QApplication>
#include <QPointer>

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
    // The stored picture is read while the application connects to the
    // screen. The window takes the pipeline over; one the start never came
    // to goes before the application does.
    const QPointer<Bildweg> startbild = station::startbildVorab(argc, argv);
    QApplication app(argc, argv);
    station::Einbau einbau;
    einbau.weg = startbild;
    const int status = station::ausfuehren(app, app.arguments().mid(1), einbau);
    delete startbild.data();
    return status;
}
