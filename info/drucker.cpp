#include "drucker.h"

#include "dateien/modul.h"
#include "info/druckertafel.h"

#include <QPicture>

namespace drucker {
namespace {

const modul::Geladen &geladen()
{
    static const modul::Geladen g = modul::laden(QStringLiteral("flimmrix-drucker.so"), "flimmrix_druckertafel",
                                                 QStringLiteral("Der Druckteil"),
                                                 QStringLiteral("ohne ihn lässt sich nichts drucken."), sizeof(QPicture));
    return g;
}

const Druckertafel *tafel()
{
    return reinterpret_cast<const Druckertafel *>(geladen().tafel);
}

} // namespace

bool standardDa()
{
    return tafel() && tafel()->standardDa();
}

bool drucken(const QPicture &blatt, const QString &dokument, const QString &pdf, QString *fehler)
{
    if (tafel())
        return tafel()->drucken(blatt, dokument, pdf, fehler);
    if (fehler)
        *fehler = geladen().grund;
    return false;
}

} // namespace drucker
