#pragma once
// What the input module (zuspielmodul.h) hands the program through its one
// entry, flimmrix_zuspieltafel(): its Kopf is checked against the program's
// own build (the size is sizeof(Zuspielangaben)) before use.

#include "dateien/modulkopf.h"
#include "zuspielung/zuspielangaben.h"
#include "zuspielung/zuspieler.h"

#include <functional>

struct Zuspieltafel
{
    // Raised whenever an entry below changes.
    static constexpr unsigned schnittstelle = 1;
    modul::Kopf kopf;
    // The input for angaben, running at once; neu is called on the input's
    // thread when a picture or a failure is there to be fetched.
    Zuspieler *(*neu)(const Zuspielangaben &angaben, const QList<QSize> &groessen, std::function<void()> neu);
};
