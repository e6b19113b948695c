/*
 * Forwards the printing calls through the function table of the printing module, held by
 * druckteil() as one static object. Without a table standardDa() answers false, and drucken()
 * fails with the module's grund() as the reason.
 */
#include "drucker.h"

#include "dateien/modul.h"
#include "info/druckertafel.h"

#include <QPicture>

namespace drucker {
namespace {

const modul::Modul<Druckertafel> &druckteil()
{
    // The module reads a QPicture made by the program, hence its size for the check.
    static const modul::Modul<Druckertafel> m(QStringLiteral("flimmrix-drucker.so"), "flimmrix_druckertafel",
                                              QStringLiteral("Der Druckteil"),
                                              QStringLiteral("ohne ihn lässt sich nichts drucken."), sizeof(QPicture));
    return m;
}

} // namespace

bool standardDa()
{
    const Druckertafel *t = druckteil().tafel();
    return t && t->standardDa();
}

bool drucken(const QPicture &blatt, const QString &dokument, const QString &pdf, QString *fehler)
{
    if (const Druckertafel *t = druckteil().tafel())
        return t->drucken(blatt, dokument, pdf, fehler);
    if (fehler)
        *fehler = druckteil().grund();
    return false;
}

} // namespace drucker
