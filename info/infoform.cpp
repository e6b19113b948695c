/*
 * Builds the dialog that shows call sign, first name and QTH, from texts handed in once at
 * construction. Positions are in twips, 15 to the pixel, so 7200 by 2640 gives a window of 480 by
 * 176 pixels. The local label() makes and places each text inside Frame1, and ganzZeigen() then
 * shrinks the type of the two station texts that may be too long.
 */
#include "infoform.h"

#include "gemeinsam/programm.h"
#include "oberflaeche/steuerelemente.h"
#include "text/twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using steuerelemente::platziere;
using steuerelemente::schrift;

namespace {

// The label's type made smaller, in steps, until its text (without the
// record's trailing blanks) fits its width.
void ganzZeigen(QLabel *l)
{
    // The trimmed text is only measured; the label keeps its own.
    const QString text = l->text().trimmed();
    QFont f = l->font();
    // An 18 point font is tried at 18, 17.4, 16.8 and so on. The size is tested before each step,
    // so shrinking ends above 3.4 points even if the text is still too wide. A font sized in
    // pixels reports -1 here and would stay unchanged.
    while (f.pointSizeF() > 4 && QFontMetrics(f).horizontalAdvance(text) > l->width())
        f.setPointSizeF(f.pointSizeF() - 0.6);
    l->setFont(f);
}

} // namespace

Infoform::Infoform(const QString &call_text, const QString &vorname_anzeige, const QString &qth_anzeige,
                   QWidget *eltern)
    : NurOkDialog(eltern)
{
    setObjectName(QStringLiteral("infoform"));
    setWindowTitle(programmTitel + QStringLiteral(" User-Info"));
    resize(twips::zuPixel(7200), twips::zuPixel(2640));
    steuerelemente::hintergrund(this, 0x000000FF);

    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Leaves 60 twips free on each side, so the dialog's own background shows as an edge 4 pixels
    // wide.
    platziere(Frame1, 60, 60, 7080, 2520);
    steuerelemente::hintergrund(Frame1, 0x0080C0FF);

    // Geometry and font are set before the label is returned, as ganzZeigen() reads both width()
    // and font().
    const auto label = [Frame1](const char *name, const QString &text, QRect platz, const QFont &f, Qt::Alignment a) {
        auto *l = new QLabel(text, Frame1);
        l->setObjectName(QLatin1String(name));
        platziere(l, platz.x(), platz.y(), platz.width(), platz.height());
        l->setFont(f);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    const QString garamond = QStringLiteral("Garamond");
    const QFont beschriftung = schrift(QStringLiteral("Courier New"), 13.8, true, true, true);
    label("Label1", QStringLiteral("Flimmrix v %1, der ATV-Station:").arg(programmVersion), {60, 60, 6960, 540},
          schrift(garamond, 19.8, true, true, true), Qt::AlignHCenter);
    label("Label2", call_text, {60, 720, 3300, 900}, schrift(garamond, 28.2, true, true), Qt::AlignHCenter);
    label("Label8", QStringLiteral("Name:"), {3360, 780, 1200, 420}, beschriftung, Qt::AlignRight);
    // First name and QTH as long as the record holds them (15 and 20
    // characters) stand in full: a long one is set in smaller type.
    ganzZeigen(label("Label3", vorname_anzeige, {4620, 720, 2400, 480}, schrift(garamond, 18, true, true), Qt::AlignLeft));
    label("Label9", QStringLiteral("QTH:"), {3360, 1260, 1200, 420}, beschriftung, Qt::AlignRight);
    ganzZeigen(label("Label4", qth_anzeige, {4620, 1200, 2400, 480}, schrift(garamond, 18, true, true), Qt::AlignLeft));
    label("Label7", QString(), {60, 1740, 6960, 300}, schrift(garamond, 12, true, true), Qt::AlignHCenter);

    // Made after Frame1 and as a child of the dialog, so it is stacked above the frame it
    // overlaps.
    auto *Command2 = steuerelemente::knopf(this, "Command2", QStringLiteral("OK"), 5880, 2100, 1200, 420);
    Command2->setFont(schrift(QStringLiteral("MS Sans Serif"), 9.6, true));
    setzeKnopf(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}
