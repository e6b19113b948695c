/*
 * Words the spoken announcement and passes it to the speech module, whose table of functions is
 * fetched through one shared module object; when there is no table, sprechen hands back that
 * object's reason and no samples.
 */
#include "sprechmodul.h"

#include "dateien/modul.h"
#include "kennung/sprechtafel.h"

#include <QStringList>

namespace sprechmodul {
namespace {

const modul::Modul<Sprechtafel> &sprecher()
{
    static const modul::Modul<Sprechtafel> m(QStringLiteral("flimmrix-sprecher.so"), "flimmrix_sprechtafel",
                                             QStringLiteral("Die gesprochene Kennung"),
                                             QStringLiteral("ohne sie wird die Kennung gemorst."), sizeof(Sprechtafel));
    return m;
}

} // namespace

// Spaces between the characters make the voice spell them; "dl0abc/p" becomes "D L 0 A B C Strich
// P", and other signs are dropped.
QString ansage(const QString &rufzeichen, const QString &qth)
{
    QStringList buchstaben;
    for (const QChar c : rufzeichen.trimmed())
        if (c.isLetterOrNumber())
            buchstaben << QString(c.toUpper());
        else if (c == u'/')
            buchstaben << QStringLiteral("Strich");
    QString text = QStringLiteral("Hier ist ") + buchstaben.join(u' ');
    if (!qth.trimmed().isEmpty())
        text += QStringLiteral(", ") + qth.trimmed();
    return text;
}

QByteArray sprechen(const QString &text, int rate, QString *fehler)
{
    const Sprechtafel *t = sprecher().tafel();
    if (!t) {
        *fehler = sprecher().grund();
        return {};
    }
    return t->sprechen(text, rate, fehler);
}

} // namespace sprechmodul
