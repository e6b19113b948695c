/*
 * Turns a password into a storable key and checks logins against it. speicherform draws a salt and
 * stretches the password with pbkdf2 into one line of text, which lesen splits back into rounds,
 * salt and key. From there the password is no longer needed: pruefen computes antwort from the
 * stored key and the challenge and compares.
 */
#include "anmeldung.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace anmeldung {

// 16 bytes take 4 words, 5 take 2; a negative length gives an empty array.
QByteArray zufall(int laenge)
{
    // Whole words from the system's generator, as many bytes of them as asked.
    std::vector<quint32> worte((std::max(laenge, 0) + 3) / 4);
    QRandomGenerator::system()->generate(worte.begin(), worte.end());
    return QByteArray(reinterpret_cast<const char *>(worte.data()), std::max(laenge, 0));
}

QByteArray pbkdf2(const QByteArray &passwort, const QByteArray &salz, int runden, int laenge)
{
    QByteArray ergebnis;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, passwort);
    // Each block yields 32 bytes and is numbered from 1, high byte first, so 40 bytes take two
    // blocks, cut at the end.
    for (quint32 block = 1; ergebnis.size() < laenge; ++block) {
        mac.reset();
        QByteArray nummer(4, '\0');
        nummer[0] = char(block >> 24);
        nummer[1] = char(block >> 16);
        nummer[2] = char(block >> 8);
        nummer[3] = char(block);
        mac.addData(salz);
        mac.addData(nummer);
        QByteArray u = mac.result();
        QByteArray t = u;
        // The first HMAC is already in t, so runden - 1 remain, each over the one before.
        for (int i = 1; i < runden; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        ergebnis += t;
    }
    return ergebnis.left(laenge);
}

QString speicherform(const QString &passwort, int r)
{
    const QByteArray salz = zufall(16);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(r)
        .arg(QString::fromLatin1(salz.toHex()), QString::fromLatin1(pbkdf2(passwort.toUtf8(), salz, r).toHex()));
}

std::optional<Geheimnis> lesen(const QString &form)
{
    const QStringList teile = form.split(u'$');
    if (teile.size() != 4 || teile[0] != QLatin1String("pbkdf2-sha256"))
        return std::nullopt;
    bool ok = false;
    Geheimnis g;
    g.runden = teile[1].toInt(&ok);
    g.salz = QByteArray::fromHex(teile[2].toLatin1());
    g.schluessel = QByteArray::fromHex(teile[3].toLatin1());
    // fromHex skips characters that are no hex digits, so it is the decoded sizes that count here.
    if (!ok || g.runden < 1 || g.runden > 10000000 || g.salz.size() < 8 || g.schluessel.size() != 32)
        return std::nullopt;
    return g;
}

QString passwortFehler(const QString &passwort)
{
    if (!passwort.isEmpty() && passwort.size() < kuerzestesPasswort)
        return QStringLiteral("Das Passwort der Fernsteuerung braucht mindestens %1 Zeichen.").arg(kuerzestesPasswort);
    return {};
}

QByteArray herausforderung()
{
    return zufall(16);
}

QByteArray antwort(const QByteArray &schluessel, const QByteArray &herausforderung)
{
    return QMessageAuthenticationCode::hash(herausforderung, schluessel, QCryptographicHash::Sha256);
}

bool pruefen(const Geheimnis &g, const QByteArray &h, const QByteArray &a)
{
    const QByteArray soll = antwort(g.schluessel, h);
    // Equal sizes keep a[i] within bounds below; an empty challenge fails even with its matching
    // HMAC.
    if (a.size() != soll.size() || h.isEmpty())
        return false;
    unsigned char unterschied = 0;
    for (int i = 0; i < soll.size(); ++i)
        unterschied |= static_cast<unsigned char>(soll[i] ^ a[i]);
    return unterschied == 0;
}

} // namespace anmeldung
