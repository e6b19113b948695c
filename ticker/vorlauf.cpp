/*
 * Supplies the texts of the lead-in input box and turns its answer into the new value. An answer
 * that cannot be used, such as an empty one or a number that is too large, gives back the current
 * value, so a caller can store the result without checking it.
 */
#include "vorlauf.h"

#include "text/runden.h"
#include "text/zahl_lesen.h"

#include <QStringList>

#include <limits>

namespace vorlauf {

QString titel()
{
    return QStringLiteral("  Textvorlauf, je nach Schriftgröße einstellen.");
}

QString frage(qint16 aktuell)
{
    // Digits without leading zeros; nothing at all for 0.
    const QString zahl = aktuell == 0 ? QString() : QString::number(aktuell);
    const QStringList zeilen = {
        QStringLiteral("Bitte Anzahl der Leerzeichen vor dem Text eingeben, "),
        QStringLiteral("der Wert wird bei Programmende gespeichert."),
        QString(),
        QStringLiteral("Momentan sind eingestellt :   ") + zahl + QStringLiteral("   Zeichen."),
        QStringLiteral("Der Text sollte gerade rechts am Rand erscheinen."),
        QString(),
        QStringLiteral("Bei Falscheingabe und Abbruch keine Änderung."),
        QString(),
        QStringLiteral("Dieser Wert ist abhängig von der gewählten Schriftgröße und Bildschirmauflösung !"),
    };
    return zeilen.join(u'\r');
}

qint16 neuer_wert(const QString &antwort, qint16 aktuell)
{
    QString text = antwort;
    if (text.isEmpty())
        text = QString::number(aktuell);
    const double zahl = zahl_lesen::val(text);
    // The negated test also refuses NaN, which "zahl <= 0" would let through.
    if (!(zahl > 0))
        return aktuell;
    // 2.5 becomes 2 and 3.5 becomes 4; 32767.5 rounds to 32768 and is refused below.
    const double gerundet = runden::halbZuGerade(zahl);
    if (gerundet > std::numeric_limits<qint16>::max())
        return aktuell;
    return static_cast<qint16>(gerundet);
}

} // namespace vorlauf
