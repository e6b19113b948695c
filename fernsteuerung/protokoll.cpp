#include "protokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace protokoll {
namespace {

Gelesen fehler(const QString &text)
{
    return {std::nullopt, text};
}

std::optional<int> zahlAus(const QJsonValue &wert, std::initializer_list<int> erlaubt)
{
    if (!wert.isDouble())
        return std::nullopt;
    const double d = wert.toDouble();
    for (int e : erlaubt)
        if (d == e)
            return e;
    return std::nullopt;
}

} // namespace

Gelesen lesen(const QByteArray &nachricht)
{
    if (nachricht.size() > maxNachricht)
        return fehler(QStringLiteral("Die Nachricht ist länger als %1 Bytes.").arg(maxNachricht));
    QJsonParseError problem;
    const QJsonDocument doc = QJsonDocument::fromJson(nachricht, &problem);
    if (problem.error != QJsonParseError::NoError || !doc.isObject())
        return fehler(QStringLiteral("Die Nachricht ist kein JSON-Objekt."));
    const QJsonObject o = doc.object();
    const QString befehl = o.value(QLatin1String("befehl")).toString();
    Befehl b;
    if (befehl == QLatin1String("anmelden")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
        const QString antwort = o.value(QLatin1String("antwort")).toString();
        if (!hex.match(antwort).hasMatch())
            return fehler(QStringLiteral("„antwort“ muss 64 Hexziffern haben."));
        b.art = Art::Anmelden;
        b.antwort = QByteArray::fromHex(antwort.toLatin1());
    } else if (befehl == QLatin1String("bild") || befehl == QLatin1String("text")) {
        const QJsonValue name = o.value(QLatin1String("name"));
        if (!name.isString() || name.toString().isEmpty() || name.toString().size() > 255)
            return fehler(QStringLiteral("„name“ muss der Name einer Datei im Stationsordner sein."));
        b.art = befehl == QLatin1String("bild") ? Art::Bild : Art::Text;
        b.name = name.toString();
    } else if (befehl == QLatin1String("stationsdaten")
               || (befehl == QLatin1String("rufzeichen") && o.contains(QLatin1String("text")))) {
        // {"befehl":"rufzeichen","text":…} is the call sign alone.
        const bool kurz = befehl == QLatin1String("rufzeichen");
        const struct { const char *name; std::optional<QString> Befehl::*feld; } felder[] = {
            {kurz ? "text" : "rufzeichen", &Befehl::rufzeichen}, {"vorname", &Befehl::vorname}, {"qth", &Befehl::qth}};
        for (const auto &f : felder) {
            const QJsonValue v = o.value(QLatin1String(f.name));
            if (v.isUndefined() || (kurz && f.feld != &Befehl::rufzeichen))
                continue;
            if (!v.isString() || v.toString().size() > 100)
                return fehler(QStringLiteral("„%1“ muss ein Text sein.").arg(QLatin1String(f.name)));
            b.*f.feld = v.toString();
        }
        if (!b.rufzeichen && !b.vorname && !b.qth)
            return fehler(QStringLiteral("Es fehlt, was sich ändern soll: „rufzeichen“, „vorname“ oder „qth“."));
        b.art = Art::Stationsdaten;
    } else if (befehl == QLatin1String("rufzeichen") || befehl == QLatin1String("laufschrift")) {
        const QLatin1String feld(befehl == QLatin1String("rufzeichen") ? "an" : "laeuft");
        if (!o.value(feld).isBool())
            return fehler(QStringLiteral("„%1“ muss true oder false sein.").arg(feld));
        b.art = befehl == QLatin1String("rufzeichen") ? Art::Rufzeichen : Art::Laufschrift;
        b.an = o.value(feld).toBool();
    } else if (befehl == QLatin1String("tempo")) {
        const auto ms = zahlAus(o.value(QLatin1String("ms")), {100, 300, 600});
        if (!ms)
            return fehler(QStringLiteral("„ms“ muss 100, 300 oder 600 sein."));
        b.art = Art::Tempo;
        b.zahl = *ms;
    } else if (befehl == QLatin1String("bildwechsel")) {
        const auto s = zahlAus(o.value(QLatin1String("sekunden")), {0, 1, 10, 30, 60});
        if (!s)
            return fehler(QStringLiteral("„sekunden“ muss 0, 1, 10, 30 oder 60 sein."));
        b.art = Art::Bildwechsel;
        b.zahl = *s;
    } else if (befehl == QLatin1String("video")) {
        b.art = Art::Video;
    } else if (befehl == QLatin1String("zustand")) {
        b.art = Art::Zustand;
    } else {
        return fehler(QStringLiteral("Unbekannter Befehl „%1“.").arg(befehl.left(40)));
    }
    return {b, QString()};
}

std::optional<QString> stationsdatei(const QString &ordner, const QString &name, const QStringList &muster)
{
    // Checked exactly as it is used: a name with spaces around it or a
    // control character in it is no name a station's file has, and would be
    // read as another once trimmed.
    const bool steuerzeichen = std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.isEmpty() || name != name.trimmed() || steuerzeichen || name.startsWith(u'.') || name.contains(u'/')
        || name.contains(u'\\'))
        return std::nullopt;
    bool passt = false;
    for (const QString &m : muster)
        passt = passt || name.endsWith(QString(m).remove(u'*'), Qt::CaseInsensitive);
    const QFileInfo datei(QDir(ordner).filePath(name));
    if (!passt || !datei.isFile())
        return std::nullopt;
    const QString zuhause = QFileInfo(ordner).canonicalFilePath();
    const QString wirklich = datei.canonicalFilePath();
    if (zuhause.isEmpty() || QFileInfo(wirklich).canonicalPath() != zuhause)
        return std::nullopt;
    return datei.absoluteFilePath();
}

QByteArray textNachricht(const QString &typ, const QString &text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("typ"), typ}, {QStringLiteral("text"), text}})
        .toJson(QJsonDocument::Compact);
}

QByteArray fehlerAntwort(const QString &text)
{
    return textNachricht(QStringLiteral("fehler"), text);
}

} // namespace protokoll
