#pragma once
// The station's data at the first start: call sign, first name and QTH. The
// window has no close box; its button is the only way out. Opened to change
// them later ("Stationsdaten …"), it shows them and has a second button that
// leaves them as they are; a change keeps a call sign (the station's
// identification on air), where the first start takes empty boxes too.

#include "oberflaeche/nur_ok_dialog.h"
#include "einstellungen/stationsdaten.h"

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

protected:
    // Changing them: Escape cancels as "Abbrechen" does, and the call sign's
    // box has the focus with its text selected, so that typing replaces it
    // and Return applies. The first start keeps its button's focus and has
    // no way out but it.
    void reject() override;
    void showEvent(QShowEvent *e) override;

private:
    void eingabenOk();

    ConfigSatz &m_satz;
    Meldungen &m_meldungen;
    const bool m_aendern;
};

// Shows the station window modally; returns with rufzeichen, vorname and qth
// in the record. The call sign as shown is then call_text_aus(satz).
void stationsdaten_abfragen(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern);
