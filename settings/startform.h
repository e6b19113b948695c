#pragma once
// The station's data at the first start: call sign, first name and QTH. The
// window has no close box; its button is the only way out.

#include "oberflaeche/nur_ok_dialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Meldungen;
struct ConfigSatz;

class Startform : public NurOkDialog
{
    Q_OBJECT
public:
    Startform(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern = nullptr);

    QFrame *Frame1;
    QLabel *Label9;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QPushButton *Command1;

private:
    void eingabenOk();

    ConfigSatz &m_satz;
    Meldungen &m_meldungen;
};

// Shows the station window modally; returns with rufzeichen, vorname and qth
// in the record. The call sign as shown is then call_text_aus(satz).
void stationsdaten_abfragen(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern);
