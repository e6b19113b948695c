#pragma once
// "Programm-Info": what the program is for, and its name and version. Closed
// only by its "OK" button.

#include "oberflaeche/nur_ok_dialog.h"

class QFrame;
class QLabel;
class QPushButton;

class Meldeform : public NurOkDialog
{
    Q_OBJECT
public:
    explicit Meldeform(QWidget *eltern = nullptr);
};
