#pragma once
// "User-Info": the station as the program knows it, call sign, first name and
// QTH. Closed only by its "OK" button.

#include "oberflaeche/nur_ok_dialog.h"

class Infoform : public NurOkDialog
{
    Q_OBJECT
public:
    Infoform(const QString &call_text, const QString &vorname_anzeige, const QString &qth_anzeige,
             QWidget *eltern = nullptr);
};
