#include "druck_form.h"

#include "info/tastenblatt.h"
#include "oberflaeche/steuerelemente.h"
#include "text/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

using steuerelemente::hintergrund;
using steuerelemente::platziere;

DruckForm::DruckForm(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("druck_form"));
    setWindowTitle(tastenblatt::fenstertitel);
    // Printed, never shown: no window of it ever reaches the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(twips::zuPixel(tastenblatt::breite), twips::zuPixel(tastenblatt::hoehe));
    hintergrund(this, 0x00FFFFFF);

    const QRect p = tastenblatt::panel;
    auto *Frame1 = new QGroupBox(tastenblatt::paneltitel(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platziere(Frame1, p.x(), p.y(), p.width(), p.height());
    hintergrund(Frame1, 0x00E0E0E0);
    Frame1->setFont(steuerelemente::schrift(QStringLiteral("Courier New"), 10.8, true));

    const QFont zeilenschrift = steuerelemente::schrift(QStringLiteral("Courier New"), 12, true, true);
    for (const tastenblatt::Eintrag &e : tastenblatt::eintraege()) {
        if (e.istStrich()) {
            // Across the whole panel, e.strich pixels thick.
            auto *strich = new QWidget(Frame1);
            strich->setGeometry(0, twips::zuPixel(e.top), Frame1->width(), e.strich);
            hintergrund(strich, 0x00000000);
            continue;
        }
        auto *zeile = new QLabel(e.text, Frame1);
        platziere(zeile, tastenblatt::zeileLinks, e.top, tastenblatt::zeileBreite, tastenblatt::zeileHoehe);
        zeile->setFont(zeilenschrift);
        hintergrund(zeile, 0x00FFFFFF);
    }
}

QPicture DruckForm::aufnahme()
{
    // Recorded, to be played onto the page: rendered straight onto a printer,
    // a window would become one picture of pixels, its text no text.
    QPicture aufnahme;
    QPainter aufzeichner(&aufnahme);
    render(&aufzeichner);
    aufzeichner.end();
    return aufnahme;
}
