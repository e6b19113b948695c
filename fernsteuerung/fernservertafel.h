#pragma once
// What the server's module (fernserver.h) hands the program through its one
// entry, flimmrix_fernservertafel(): its Kopf is checked against the
// program's own build (the size is sizeof(Fernserver::Ziel)) before use.

#include "dateien/modulkopf.h"
#include "fernsteuerung/fernserver.h"

struct Fernservertafel
{
    // Raised whenever an entry below changes.
    static constexpr unsigned schnittstelle = 1;
    modul::Kopf kopf;
    Fernserver *(*neu)(Fernserver::Ziel ziel);
};
