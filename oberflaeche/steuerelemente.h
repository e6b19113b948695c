#pragma once
// Small helpers for building windows from design values: positions in twips,
// background colours as colour values, fonts by face and point size.

#include "text/schrift.h"

#include <QFont>

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace steuerelemente {

// Places a control at left/top with width/height, all in twips.
void platziere(QWidget *w, double left, double top, double breite, double hoehe);
void verschiebe(QWidget *w, double left, double top);

// An opaque background of the given colour value.
void hintergrund(QWidget *w, qint32 farbwert);

QFont schrift(const QString &name, double punkte, bool fett = false, bool kursiv = false,
              bool unterstrichen = false);
QFont alsQFont(const Schrift &s);
Schrift ausQFont(const QFont &f);

// Controls with their design name, place (twips) and look, as the panels
// build them.
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, double left, double top,
                   double breite, double hoehe);
QListWidget *liste(QWidget *eltern, const char *name, const QString &zugangsname, double left, double top,
                   double breite, double hoehe, qint32 farbwert);
// A hidden panel with its caption in "MS Sans Serif" 7.8 bold.
QGroupBox *panel(const char *name, const QString &titel, qint32 farbwert, double breite, double hoehe);

// Secondary windows sit centred across the screen and at one third of the
// free height: where a window of size fenster goes on schirm.
QPoint dialogPlatz(const QRect &schirm, const QSize &fenster);
void dialogPlatzieren(QWidget *fenster);
// A dialog whose window manager offers neither minimise nor maximise.
// Minimising a dialog takes its main window, the air picture, with it, and
// window managers offer it whatever the flags say (openbox ignores the Motif
// hints for it). Call once its flags are set.
void ohneMinimieren(QWidget *dialog);
// A dialog with a title and a close button alone, without minimise and maximise.
void schlichterDialog(QWidget *dialog);
// A dialog's "Übernehmen" and "Abbrechen", which accept and reject it.
QDialogButtonBox *uebernehmenAbbrechen(QDialog *dialog);

// Faces the windows ask for, mapped to the metric-compatible free fonts.
void schriftersatzEinrichten();

} // namespace steuerelemente
