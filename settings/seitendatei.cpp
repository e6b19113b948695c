#include "seitendatei.h"

#include "dateien/regulaer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace seitendatei {
namespace {

constexpr qint64 groessteDatei = 64 * 1024;

} // namespace

std::optional<QSize> flaecheAus(const QByteArray &text)
{
    static const QRegularExpression eintrag(QStringLiteral("^\\s*Flaeche\\s*=\\s*(\\d{1,5})\\s*x\\s*(\\d{1,5})\\s*$"));
    bool inSendung = false;
    for (const QByteArray &roh : text.split('\n')) {
        const QString zeile = QString::fromUtf8(roh).trimmed();
        if (zeile.startsWith(u'[')) {
            inSendung = zeile == QLatin1String("[Sendung]");
            continue;
        }
        const auto treffer = eintrag.match(zeile);
        if (!inSendung || !treffer.hasMatch())
            continue;
        const QSize s(treffer.captured(1).toInt(), treffer.captured(2).toInt());
        if (s.width() >= 100 && s.height() >= 100 && s.width() <= 8192 && s.height() <= 8192)
            return s;
    }
    return std::nullopt;
}

std::optional<QSize> flaeche(const QString &ordner)
{
    QFile datei;
    if (regulaer::oeffnen(datei, QDir(ordner).filePath(name)) != regulaer::Oeffnung::Offen)
        return std::nullopt;
    return flaecheAus(datei.read(groessteDatei));
}

bool flaecheMerken(const QString &ordner, const QSize &groesse)
{
    const QString pfad = QDir(ordner).filePath(name);
    if (!regulaer::ersetzbar(pfad))
        return false;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    datei.write(QStringLiteral("[Sendung]\nFlaeche=%1x%2\n").arg(groesse.width()).arg(groesse.height()).toUtf8());
    return datei.commit();
}

} // namespace seitendatei
