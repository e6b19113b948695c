// The printing module (drucker.h): Qt's print support, compiled into its
// module, never into the program.

#include "info/druckertafel.h"
#include "text/twips.h"


#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

bool standardDa()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool drucken(const QPicture &blatt, const QString &dokument, const QString &pdf, QString *fehler)
{
    const auto nein = [fehler](const QString &warum) {
        if (fehler)
            *fehler = warum;
        return false;
    };
    // On the default printer unless it goes into a file.
    QPrinter drucker(QPrinter::HighResolution);
    if (!pdf.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
    }
    drucker.setDocName(dokument);
    // A pixel of the window is 15 twips, 1/96 inch: so is a unit of the page.
    drucker.setResolution(int(1440 / twips::proPixel));
    QPainter maler;
    if (!maler.begin(&drucker))
        return nein(QStringLiteral("Der Drucker nimmt die Tastenbelegung nicht an."));
    maler.drawPicture(0, 0, blatt);
    maler.end();
    if (drucker.printerState() == QPrinter::Error)
        return nein(QStringLiteral("Der Druckauftrag für die Tastenbelegung ist fehlgeschlagen."));
    return true;
}

} // namespace

// The module's one entry: what the program calls through (drucker.cpp).
extern "C" Q_DECL_EXPORT const modul::Kopf *flimmrix_druckertafel()
{
    static const Druckertafel tafel{modul::kopf<Druckertafel>(sizeof(QPicture)), standardDa, drucken};
    return &tafel.kopf;
}
