#include "zugang.h"

namespace zugang {

QString Ort::text() const
{
    const QString a = adresse.protocol() == QAbstractSocket::IPv6Protocol
                          ? QStringLiteral("[%1]").arg(adresse.toString())
                          : adresse.toString();
    return QStringLiteral("%1:%2").arg(a).arg(port);
}

std::optional<Ort> lesen(const QString &text, QString *fehler)
{
    const auto nein = [&](const QString &warum) -> std::optional<Ort> {
        if (fehler)
            *fehler = QStringLiteral("„%1“ geht nicht für die Fernsteuerung: %2").arg(text.left(80), warum);
        return std::nullopt;
    };
    Ort o;
    QString portText = text;
    const qsizetype doppelpunkt = text.lastIndexOf(u':');
    if (doppelpunkt >= 0) {
        QString adresse = text.left(doppelpunkt);
        portText = text.mid(doppelpunkt + 1);
        if (adresse.startsWith(u'[') && adresse.endsWith(u']'))
            adresse = adresse.mid(1, adresse.size() - 2);
        else if (adresse.contains(u':'))
            return nein(QStringLiteral("eine IPv6-Adresse steht in eckigen Klammern, etwa [::1]:8088."));
        if (adresse == QLatin1String("localhost"))
            adresse = QStringLiteral("127.0.0.1");
        if (!o.adresse.setAddress(adresse) || adresse.contains(u'%'))
            return nein(QStringLiteral("„%1“ ist keine IP-Adresse.").arg(adresse.left(80)));
    }
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    if (!ok || port < 1 || port > 65535 || portText.startsWith(u'+'))
        return nein(QStringLiteral("der Port ist eine Zahl von 1 bis 65535."));
    o.port = quint16(port);
    return o;
}

} // namespace zugang
