/*
 * Builds the fixed-size program information dialog in its constructor: a coloured panel with a
 * column of text lines, and below it the OK button that closes the dialog. Positions and sizes are
 * given in twips, and the lines come from a local table that one loop turns into labels.
 */
#include "meldeform.h"

#include "gemeinsam/programm.h"
#include "oberflaeche/steuerelemente.h"
#include "text/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using steuerelemente::hintergrund;
using steuerelemente::platziere;
using steuerelemente::schrift;

Meldeform::Meldeform(QWidget *eltern) : NurOkDialog(eltern)
{
    setObjectName(QStringLiteral("Meldeform"));
    setWindowTitle(programmTitel + QStringLiteral(" für Win95/98"));
    setFixedSize(twips::zuPixel(7212), twips::zuPixel(4812));
    hintergrund(this, 0x000000FF);

    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The panel leaves 60 twips at either side: 60 + 7092 = 7152 of the window's 7212.
    platziere(Frame1, 60, 120, 7092, 3360);
    hintergrund(Frame1, 0x00008080);

    // One below the other: top and height in twips, text, font size, background.
    const struct { double top, hoehe; QString text; double punkte; qint32 farbe; bool mitte; } zeilen[] = {
        {240, 300, QStringLiteral("ATV-Testbilder, mit beliebigen Texten als Laufschrift,"), 12, 0x00FFFFC0, true},
        {600, 300, QStringLiteral("über den Video-Ausgang der Grafikkarte mit dem Programm:"), 12, 0x00FFFFC0, true},
        {1020, 540, programmTitel, 18, 0x0080C0FF, true},
        {1860, 300, QStringLiteral("  Bildvorlagen, im Format  *.BMP, *.WMF und *.ICO werden"), 12, 0x00FFFFC0, false},
        {2220, 300, QStringLiteral("  einzeln,  oder  durch  den automatischen Bildwechsel geladen. "), 12, 0x00FFFFC0, false},
        {2580, 300, QStringLiteral("  Die Textdateien  für  den Zeilenzug  sind  beliebig  editierbar."), 12, 0x00FFFFC0, false},
    };
    int nr = 0;
    for (const auto &z : zeilen) {
        // The panel is the parent, so the tops count from its upper edge; the last line ends at
        // 2580 + 300 = 2880, inside its height of 3360.
        auto *l = new QLabel(z.text, Frame1);
        l->setObjectName(QStringLiteral("Label%1").arg(++nr));
        platziere(l, 60, z.top, 6972, z.hoehe);
        l->setFont(schrift(QStringLiteral("Garamond"), z.punkte, true));
        hintergrund(l, z.farbe);
        // The left-aligned lines get their indent from the spaces at the start of their texts.
        l->setAlignment(z.mitte ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }

    // It starts at 3900, clear of the panel, which ends at 120 + 3360 = 3480.
    auto *Command2 = steuerelemente::knopf(this, "Command2", QStringLiteral("OK"), 5760, 3900, 1332, 420);
    Command2->setFont(schrift(QStringLiteral("MS Sans Serif"), 9.6, true));
    setzeKnopf(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}
