/*
 * Builds the dialog for call sign, first name and QTH, laid out in twips, and checks the entries
 * when the button is pressed. It has two modes: at the first start eingabenOk writes the entries
 * into the record itself, while with aendern set it only validates them and leaves them to be
 * fetched through angaben. In that mode the dialog can also be cancelled. stationsdaten_abfragen
 * runs it modally.
 */
#include "startform.h"

#include "gemeinsam/config_satz.h"
#include "gemeinsam/programm.h"
#include "oberflaeche/meldungen.h"
#include "oberflaeche/steuerelemente.h"
#include "text/twips.h"
#include "text/zeichensatz.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using steuerelemente::hintergrund;
using steuerelemente::platziere;
using steuerelemente::schrift;

namespace {

// The widths are chosen so that the right-aligned labels end at one edge: 240 + 1812 and 360 +
// 1692 both give 2052, 108 twips before the entry fields at 2160.
QLabel *beschriftung(QWidget *eltern, const QString &text, double left, double top, double breite)
{
    auto *l = new QLabel(text, eltern);
    platziere(l, left, top, breite, 372);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(schrift(QStringLiteral("Courier New"), 12, true, true));
    hintergrund(l, 0x0080C0FF);
    return l;
}

// The name is the label's text, so a screen reader can announce the field; the labels must
// therefore be created first.
QLineEdit *eingabefeld(QWidget *eltern, double top, const QString &name)
{
    auto *t = new QLineEdit(eltern);
    platziere(t, 2160, top, 3132, 396);
    t->setFont(schrift(QStringLiteral("Courier New"), 12, true));
    t->setAccessibleName(name);
    return t;
}

} // namespace

Startform::Startform(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern, bool aendern)
    : NurOkDialog(eltern), m_satz(satz), m_meldungen(meldungen), m_aendern(aendern)
{
    setWindowTitle(programmTitel);
    setObjectName(QStringLiteral("Startform"));
    resize(twips::zuPixel(6132), twips::zuPixel(3876));
    hintergrund(this, 0x000000FF);

    Frame1 = new QFrame(this);
    platziere(Frame1, 120, 240, 5892, 3012);
    hintergrund(Frame1, 0x0080C0FF);

    Label9 = new QLabel(QStringLiteral("Erforderliche Angaben für das Programm."), Frame1);
    platziere(Label9, 120, 240, 5652, 252);
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setFont(schrift(QStringLiteral("Courier New"), 11.4, true, true));
    hintergrund(Label9, 0x008080FF);

    Label1 = beschriftung(Frame1, QStringLiteral("Rufzeichen:"), 240, 720, 1812);
    Label2 = beschriftung(Frame1, QStringLiteral("Vorname:"), 360, 1080, 1692);
    Label3 = beschriftung(Frame1, QStringLiteral("QTH:"), 360, 1560, 1692);
    Text1 = eingabefeld(Frame1, 600, Label1->text());
    Text2 = eingabefeld(Frame1, 1080, Label2->text());
    Text3 = eingabefeld(Frame1, 1560, Label3->text());

    Command1 = new QPushButton(QStringLiteral("Eingaben ok, weiter zum Programm!"), this);
    platziere(Command1, 120, 3360, 5892, 372);
    Command1->setFont(schrift(QStringLiteral("MS Sans Serif"), 9.6, true));
    setzeKnopf(Command1);
    connect(Command1, &QPushButton::clicked, this, &Startform::eingabenOk);

    // Tab leads from the button to the call sign and on through the fields.
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);

    // Changes the finished first-start layout instead of building a second one. The two buttons
    // share the old one's width: the second ends at 3120 + 2892 = 6012, just as 120 + 5892 did.
    // Command2 is created only in this mode.
    if (aendern) {
        Label9->setText(QStringLiteral("Die Angaben der Station ändern."));
        Text1->setText(ConfigSatz::gelesen(satz.rufzeichen));
        Text2->setText(ConfigSatz::gelesen(satz.vorname));
        Text3->setText(ConfigSatz::gelesen(satz.qth));
        Command1->setText(QStringLiteral("Übernehmen"));
        platziere(Command1, 120, 3360, 2892, 372);
        Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
        platziere(Command2, 3120, 3360, 2892, 372);
        Command2->setFont(Command1->font());
        connect(Command2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    }
}

stationsdaten::Angaben Startform::angaben() const
{
    return {Text1->text(), Text2->text(), Text3->text()};
}

// Stops at the first field with a fault and puts the focus there; the dialog stays open and
// nothing has been stored by then.
void Startform::eingabenOk()
{
    // The record holds Windows-1252 only; a character it cannot hold would
    // come back as '?' at the next start, so the operator may change it first.
    const struct { QLineEdit *box; QLabel *label; } felder[] = {
        {Text1, Label1}, {Text2, Label2}, {Text3, Label3}};
    for (const auto &f : felder) {
        const QString fremd = zeichensatz::nichtIn1252(f.box->text());
        if (!fremd.isEmpty()) {
            // chopped(1) takes the colon off the label, so "Rufzeichen:" is quoted as
            // "Rufzeichen".
            m_meldungen.hinweis(this, QStringLiteral("Die Angabe „%1“ enthält Zeichen, die das Programm nicht "
                                                     "speichern kann: %2\nBitte ändern.")
                                          .arg(f.label->text().chopped(1), fremd));
            f.box->setFocus();
            return;
        }
    }
    if (m_aendern) {
        // The record is not touched in this mode; accept only reports that the entries passed.
        if (const QString warum = stationsdaten::fehler(angaben()); !warum.isEmpty()) {
            m_meldungen.hinweis(this, warum + QStringLiteral("\nBitte ändern."));
            Text1->setFocus();
            return;
        }
    } else {
        stationsdaten::setzen(m_satz, angaben());
    }
    accept();
}

// Qt calls this for Escape as well. When changing, it ends the dialog directly and goes past the
// rule of NurOkDialog, which applies at the first start.
void Startform::reject()
{
    if (m_aendern)
        done(QDialog::Rejected);
    else
        NurOkDialog::reject();
}

void Startform::showEvent(QShowEvent *e)
{
    NurOkDialog::showEvent(e);
    if (m_aendern) {
        // The call sign is selected, so typing replaces it at once.
        Text1->setFocus();
        Text1->selectAll();
    }
}

// The result of exec is not looked at; the caller finds the outcome in satz.
void stationsdaten_abfragen(ConfigSatz &satz, Meldungen &meldungen, QWidget *eltern)
{
    Startform dialog(satz, meldungen, eltern);
    dialog.exec();
}
