#pragma once
// Values named in a German sentence: "1/2, 2/3 oder 3/4".

#include <QString>
#include <QStringList>

namespace text {

// The values joined by trenner, the last one by letzter.
inline QString aufzaehlung(const QStringList &werte, const QString &trenner = QStringLiteral(", "),
                           const QString &letzter = QStringLiteral(" oder "))
{
    if (werte.size() < 2)
        return werte.value(0);
    return werte.mid(0, werte.size() - 1).join(trenner) + letzter + werte.last();
}

} // namespace text
