/*
 * Turns a listening address and port written as text into a checked Ort, and an Ort back into
 * text. lesen() splits the text and hands the address part to adresseLesen(), which parses it to
 * bytes and writes those back, so one address ends up in one spelling. nurHier() parses that
 * spelling again, because Ort keeps the text and no bytes.
 */
#include "zugang.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace zugang {
namespace {

// The address's bytes, an IPv4 address in the first 4: 4, 16 (IPv6), or 0
// for no address.
int bytesVon(const QString &text, in6_addr &bytes)
{
    const QByteArray t = text.toLatin1();
    if (t.size() != text.size() || t.contains('\0'))
        return 0;
    if (inet_pton(AF_INET, t.constData(), &bytes) == 1)
        return 4;
    if (inet_pton(AF_INET6, t.constData(), &bytes) == 1)
        return 16;
    return 0;
}

// An IP address in its usual written form (IPv6 compressed, lower case);
// nothing for anything else, zones ("%eth0") included.
std::optional<QString> adresseLesen(const QString &text)
{
    in6_addr bytes{};
    const int n = bytesVon(text, bytes);
    char geschrieben[INET6_ADDRSTRLEN];
    if (!n || !inet_ntop(n == 4 ? AF_INET : AF_INET6, &bytes, geschrieben, sizeof geschrieben))
        return std::nullopt;
    return QString::fromLatin1(geschrieben);
}

} // namespace

QString Ort::text() const
{
    return QStringLiteral("%1:%2").arg(adresse.contains(u':') ? u'[' + adresse + u']' : adresse).arg(port);
}

bool Ort::nurHier() const
{
    in6_addr a{};
    switch (bytesVon(adresse, a)) {
    case 4:
        return a.s6_addr[0] == 127;
    case 16:
        return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
    default:
        return false;
    }
}

std::optional<Ort> lesen(const QString &text, QString *fehler)
{
    const auto nein = [&](const QString &warum) -> std::optional<Ort> {
        // Both texts go into one arg() call, so a "%2" inside the user's text is not taken for a
        // place marker.
        if (fehler)
            *fehler = QStringLiteral("„%1“ geht nicht für die Fernsteuerung: %2").arg(text.left(80), warum);
        return std::nullopt;
    };
    Ort o;
    QString portText = text;
    // "[::1]:8088" splits at its last colon into "[::1]" and "8088". Without a colon the whole
    // text is the port and Ort's default address stays; ":8088" is refused, since its address is
    // empty.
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
        const auto gelesen = adresseLesen(adresse);
        if (!gelesen)
            return nein(QStringLiteral("„%1“ ist keine IP-Adresse.").arg(adresse.left(80)));
        o.adresse = *gelesen;
    }
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    // toUInt() alone would accept "+8088". The range is checked before the cast to quint16, which
    // would turn 65536 into 0.
    if (!ok || port < 1 || port > 65535 || portText.startsWith(u'+'))
        return nein(QStringLiteral("der Port ist eine Zahl von 1 bis 65535."));
    o.port = quint16(port);
    return o;
}

} // namespace zugang
