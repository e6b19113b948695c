#include "mainwindow/station.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return station::ausfuehren(app, app.arguments().mid(1));
}
