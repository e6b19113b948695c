#pragma once
// The station's data at the first start: call sign, first name and QTH. The
// window has no close box; its button is the only way out. Opened to change
// them later ("Stationsdaten …"), it shows them and has a second button that
// leaves them as they are.

#include "oberflaeche/nur_ok_dialog.h"
#include "settings/stationsdaten.h"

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
    Startform(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern = nullptr, bool aendern = false);

    // What the three boxes hold.
    stationsdaten::Angaben angaben() const;

    QFrame *Frame1;
    QLabel *Label9;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QPushButton *Command1;
    QPushButton *Command2 = nullptr; // "Abbrechen", when changing

private:
    void eingabenOk();

    ConfigSatz &m_satz;
    Meldungen &m_meldungen;
    const bool m_aendern;
};

// Shows the station window modally; returns with rufzeichen, vorname and qth
// in the record. The call sign as shown is then call_text_aus(satz).
void stationsdaten_abfragen(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern);
