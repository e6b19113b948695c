#pragma once
// Small helpers for building windows from design values: positions in twips,
// background colours as colour values, fonts by face and point size.

#include "platform/schrift.h"

#include <QFont>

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

// Secondary windows sit centred across the screen and at one third of the
// free height.
void dialogPlatzieren(QWidget *fenster);

// Faces the windows ask for, mapped to the metric-compatible free fonts.
void schriftersatzEinrichten();

} // namespace steuerelemente
