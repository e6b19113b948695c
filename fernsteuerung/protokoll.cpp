/*
 * Turns a client's JSON message into a Befehl or a German reason for refusing it, and decides
 * which file names count as files of the station folder. lesen checks length, JSON form and
 * command name, then one switch case checks the fields that command needs; the first wrong one
 * ends the reading. Only form is checked there, nothing is carried out. stationsdatei builds on
 * schlichterName and adds a look at the disk.
 */
#include "protokoll.h"

#include "gemeinsam/sendewegangaben.h"
#include "zuspielung/zuspielangaben.h"
#include "gemeinsam/takte.h"
#include "text/aufzaehlung.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace protokoll {
namespace {

// A refusal has no Befehl and a text; lesen's success is the reverse, a Befehl and an empty text.
Gelesen fehler(const QString &text)
{
    return {std::nullopt, text};
}

template <typename Tafel> std::optional<int> zahlAus(const QJsonValue &wert, const Tafel &erlaubt)
{
    // A number sent as a string is refused, not converted.
    if (!wert.isDouble())
        return std::nullopt;
    const double d = wert.toDouble();
    // The comparison is made in double, so 2.5 does not pass for an allowed 2 as it would if cut
    // to int first.
    for (int e : erlaubt)
        if (d == e)
            return e;
    return std::nullopt;
}

// Every command by its name.
const struct
{
    const char *name;
    Art art;
} befehlsTafel[] = {
    {"anmelden", Art::Anmelden},       {"bild", Art::Bild},         {"text", Art::Text},
    {"rufzeichen", Art::Rufzeichen},   {"laufschrift", Art::Laufschrift}, {"tempo", Art::Tempo},
    {"bildwechsel", Art::Bildwechsel}, {"video", Art::Video},       {"zustand", Art::Zustand},
    {"stationsdaten", Art::Stationsdaten}, {"speichern", Art::Speichern}, {"zeilen", Art::Zeilen},
    {"bildsenden", Art::BildSenden},   {"sendeweg", Art::Sendeweg},
    {"zuspielung", Art::Zuspielung},   {"vorrang", Art::Vorrang},     {"sendeplan", Art::Sendeplan},
};

std::optional<Art> artVon(const QString &name)
{
    // The match is exact, upper and lower case included; a new command needs its row in the table
    // and its case in lesen.
    for (const auto &e : befehlsTafel)
        if (name == QLatin1String(e.name))
            return e.art;
    return std::nullopt;
}

} // namespace

QStringList befehle()
{
    QStringList namen;
    for (const auto &e : befehlsTafel)
        namen << QString::fromLatin1(e.name);
    return namen;
}

Gelesen lesen(const QByteArray &nachricht)
{
    // Measured in bytes before parsing, so an overlong message costs no JSON work. An empty one
    // passes here and fails below as no JSON object.
    if (nachricht.size() > maxNachricht)
        return fehler(QStringLiteral("Die Nachricht ist länger als %1 Bytes.").arg(maxNachricht));
    QJsonParseError problem;
    const QJsonDocument doc = QJsonDocument::fromJson(nachricht, &problem);
    if (problem.error != QJsonParseError::NoError || !doc.isObject())
        return fehler(QStringLiteral("Die Nachricht ist kein JSON-Objekt."));
    const QJsonObject o = doc.object();
    // A missing or non-string "befehl" becomes an empty string, which no row of the table matches.
    const QString befehl = o.value(QLatin1String("befehl")).toString();
    const auto art = artVon(befehl);
    if (!art)
        return fehler(QStringLiteral("Unbekannter Befehl „%1“.").arg(befehl.left(40)));
    Befehl b;
    b.art = *art;
    // {"befehl":"rufzeichen","text":…} is the call sign alone.
    const bool nurRufzeichen = b.art == Art::Rufzeichen && o.contains(QLatin1String("text"));
    // Changed before the switch, so the text runs through the checks for station data. Without
    // "text" the command stays Art::Rufzeichen and needs the bool "an"; with both, "an" is not
    // read.
    if (nurRufzeichen)
        b.art = Art::Stationsdaten;
    switch (b.art) {
    case Art::Anmelden: {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
        const QString antwort = o.value(QLatin1String("antwort")).toString();
        if (!hex.match(antwort).hasMatch())
            return fehler(QStringLiteral("„antwort“ muss 64 Hexziffern haben."));
        // fromHex skips characters that are no hex digits, so the pattern has to be tested first;
        // 64 digits give 32 bytes.
        b.antwort = QByteArray::fromHex(antwort.toLatin1());
        break;
    }
    case Art::Bild:
    case Art::Text: {
        const QJsonValue name = o.value(QLatin1String("name"));
        // Only type and length are tested here. Slashes, leading dots and whether the file exists
        // are left to schlichterName and stationsdatei.
        if (!name.isString() || name.toString().isEmpty() || name.toString().size() > laengsterName)
            return fehler(QStringLiteral("„name“ muss der Name einer Datei im Stationsordner sein."));
        b.name = name.toString();
        break;
    }
    case Art::Stationsdaten: {
        const bool kurz = nurRufzeichen;
        // Each JSON name is paired with the member it fills, so one loop serves all three. In the
        // short form the call sign is read from "text" instead.
        const struct { const char *name; std::optional<QString> Befehl::*feld; } felder[] = {
            {kurz ? "text" : "rufzeichen", &Befehl::rufzeichen}, {"vorname", &Befehl::vorname}, {"qth", &Befehl::qth}};
        for (const auto &f : felder) {
            const QJsonValue v = o.value(QLatin1String(f.name));
            // An absent field leaves its optional unset, which is how "unchanged" differs from
            // "set to empty". The short form passes over "vorname" and "qth" even when they are
            // sent.
            if (v.isUndefined() || (kurz && f.feld != &Befehl::rufzeichen))
                continue;
            if (!v.isString() || v.toString().size() > 100)
                return fehler(QStringLiteral("„%1“ muss ein Text sein.").arg(QLatin1String(f.name)));
            b.*f.feld = v.toString();
        }
        // This asks whether a field was sent, not whether it has content: an empty string counts
        // as a change.
        if (!b.rufzeichen && !b.vorname && !b.qth)
            return fehler(QStringLiteral("Es fehlt, was sich ändern soll: „rufzeichen“, „vorname“ oder „qth“."));
        break;
    }
    case Art::Rufzeichen:
    case Art::Laufschrift: {
        const QLatin1String feld(b.art == Art::Rufzeichen ? "an" : "laeuft");
        // Strictly a JSON bool; 1 or "true" is refused, and so is a missing field.
        if (!o.value(feld).isBool())
            return fehler(QStringLiteral("„%1“ muss true oder false sein.").arg(feld));
        b.an = o.value(feld).toBool();
        break;
    }
    case Art::Tempo: {
        // The same table decides what is allowed and fills the message, so the two stay in step;
        // the picture change below works likewise.
        const auto ms = zahlAus(o.value(QLatin1String("ms")), takte::laufschrift);
        if (!ms)
            return fehler(QStringLiteral("„ms“ muss %1 sein.").arg(takte::aufzaehlung(takte::laufschrift)));
        b.zahl = *ms;
        break;
    }
    case Art::Bildwechsel: {
        const auto s = zahlAus(o.value(QLatin1String("sekunden")), takte::bildwechselOderAus);
        if (!s)
            return fehler(QStringLiteral("„sekunden“ muss %1 sein.").arg(takte::aufzaehlung(takte::bildwechselOderAus)));
        b.zahl = *s;
        break;
    }
    case Art::Zeilen: {
        const QJsonValue zeilen = o.value(QLatin1String("zeilen"));
        // Without a list the command is still valid and returns with zeilen and stand untouched.
        // An empty list is something else: it goes on and needs "stand".
        if (zeilen.isUndefined())
            return {b, QString()};
        const QJsonValue stand = o.value(QLatin1String("stand"));
        if (!zeilen.isArray() || !stand.isString() || stand.toString().size() > 128)
            return fehler(QStringLiteral("„zeilen“ muss eine Liste von Texten sein, „stand“ der Stand, in dem sie gelesen wurden."));
        QStringList liste;
        for (const QJsonValue &z : zeilen.toArray()) {
            if (!z.isString())
                return fehler(QStringLiteral("„zeilen“ muss eine Liste von Texten sein."));
            liste << z.toString();
        }
        b.zeilen = liste;
        b.stand = stand.toString();
        break;
    }
    case Art::Sendeplan: {
        const QJsonValue text = o.value(QLatin1String("text"));
        // No text is valid and leaves plan untouched, whereas an empty text is assigned.
        if (text.isUndefined())
            break;
        if (!text.isString())
            return fehler(QStringLiteral("„text“ muss der Sendeplan als Text sein."));
        b.plan = text.toString();
        break;
    }
    case Art::BildSenden: {
        const QJsonValue name = o.value(QLatin1String("name"));
        const QJsonValue bytes = o.value(QLatin1String("bytes"));
        const QJsonValue ersetzen = o.value(QLatin1String("ersetzen"));
        const QJsonValue zeigen = o.value(QLatin1String("zeigen"));
        if (!name.isString() || name.toString().isEmpty() || name.toString().size() > laengsterName)
            return fehler(QStringLiteral("„name“ muss der Name sein, unter dem das Bild in den Stationsordner kommt."));
        // Whole numbers only, and none that a double cannot hold exactly.
        const double n = bytes.toDouble(-1);
        // The range is tested before the cast, since converting a double that does not fit into
        // qint64 is undefined. 1500.5 casts to 1500, differs and is refused; 0 fails the lower
        // bound, which matters because Bildempfang completes a transfer only when a piece arrives.
        if (!bytes.isDouble() || n < 1 || n > double(1LL << 40) || n != double(qint64(n)))
            return fehler(QStringLiteral("„bytes“ muss die Größe des Bildes in Bytes sein."));
        // toBool would quietly take the default for a wrong type: "zeigen" sent as the string
        // "false" would come out true.
        if (!(ersetzen.isUndefined() || ersetzen.isBool()) || !(zeigen.isUndefined() || zeigen.isBool()))
            return fehler(QStringLiteral("„ersetzen“ und „zeigen“ müssen true oder false sein."));
        b.name = name.toString();
        b.bytes = qint64(n);
        // Left out, the two mean: do not replace, but show.
        b.ersetzen = ersetzen.toBool(false);
        b.zeigen = zeigen.toBool(true);
        break;
    }
    case Art::Sendeweg: {
        const QJsonValue argumente = o.value(QLatin1String("argumente"));
        const QString warum = QStringLiteral("„argumente“ muss die Liste der Angaben des Videos sein, wie die Befehlszeile sie "
                                             "nimmt (höchstens %1; leer: kein Video).")
                                  .arg(sendewegangaben::hoechstens);
        if (!argumente.isArray() || argumente.toArray().size() > sendewegangaben::hoechstens)
            return fehler(warum);
        // One bad entry refuses the whole list; an empty list passes and leaves argumente empty.
        for (const QJsonValue &a : argumente.toArray()) {
            if (!a.isString() || a.toString().size() > sendewegangaben::laengste)
                return fehler(warum);
            b.argumente << a.toString();
        }
        break;
    }
    case Art::Zuspielung: {
        const QJsonValue adresse = o.value(QLatin1String("adresse"));
        const QJsonValue dienst = o.value(QLatin1String("dienst"));
        // Length is measured before trimming, so surrounding spaces count towards the limit.
        if (!adresse.isString() || adresse.toString().size() > Zuspielangaben::laengsteAdresse)
            return fehler(QStringLiteral("„adresse“ muss die Adresse der Zuspielung sein (höchstens %1 Zeichen; leer: keine).")
                              .arg(Zuspielangaben::laengsteAdresse));
        if (!dienst.isUndefined() && (!dienst.isString() || dienst.toString().size() > Zuspielangaben::laengsterDienst))
            return fehler(QStringLiteral("„dienst“ muss Nummer oder Name eines Programms sein (höchstens %1 Zeichen).")
                              .arg(Zuspielangaben::laengsterDienst));
        b.adresse = adresse.toString().trimmed();
        // A missing "dienst" ends up empty, just like one sent empty.
        b.dienst = dienst.toString().trimmed();
        break;
    }
    case Art::Vorrang: {
        const QString wahl = o.value(QLatin1String("wahl")).toString();
        QStringList namen;
        // The loop runs to the end even after a match, because the refusal below lists all the
        // names.
        for (const VorrangWahl &w : vorrangWahl) {
            namen << QString::fromLatin1(w.name);
            if (wahl == QLatin1String(w.name))
                b.zahl = int(w.wert);
        }
        if (!namen.contains(wahl))
            return fehler(QStringLiteral("„wahl“ muss %1 sein.").arg(text::aufzaehlung(namen)));
        break;
    }
    // These take no fields. Naming them instead of using a default lets a compiler with switch
    // warnings point out an Art without a case.
    case Art::Speichern:
    case Art::Video:
    case Art::Zustand:
        break;
    }
    return {b, QString()};
}

bool schlichterName(const QString &name, const QStringList &muster)
{
    // Checked exactly as it is used: a name with spaces around it or a
    // control character in it is no name a station's file has, and would be
    // read as another once trimmed.
    const bool steuerzeichen = std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    // The leading dot rules out "." and ".." as well as hidden files; without separators the name
    // cannot lead into another folder.
    if (name.isEmpty() || name.size() > laengsterName || name != name.trimmed() || steuerzeichen || name.startsWith(u'.')
        || name.contains(u'/') || name.contains(u'\\'))
        return false;
    return std::any_of(muster.begin(), muster.end(), [&](const QString &m) {
        // A pattern counts as a plain ending: "*.jpg" becomes ".jpg", so "Bild.JPG" passes. The
        // length test demands something before the ending, and an empty pattern list lets no name
        // through.
        const QString ende = QString(m).remove(u'*');
        return name.size() > ende.size() && name.endsWith(ende, Qt::CaseInsensitive);
    });
}

std::optional<QString> stationsdatei(const QString &ordner, const QString &name, const QStringList &muster)
{
    const QFileInfo datei(QDir(ordner).filePath(name));
    // The name is tested first, so the disk is not asked about one that is refused anyway.
    if (!schlichterName(name, muster) || !datei.isFile())
        return std::nullopt;
    // Both sides are resolved through symbolic links before comparing. A link in the folder to a
    // file elsewhere resolves to another parent and is refused; a station folder that is itself a
    // link still works. A folder that does not exist gives an empty path.
    const QString zuhause = QFileInfo(ordner).canonicalFilePath();
    const QString wirklich = datei.canonicalFilePath();
    if (zuhause.isEmpty() || QFileInfo(wirklich).canonicalPath() != zuhause)
        return std::nullopt;
    // The path under the station folder is returned, not the resolved one, so a link to a
    // neighbouring file keeps its own name.
    return datei.absoluteFilePath();
}

QByteArray textNachricht(const QString &typ, const QString &text)
{
    // Built as JSON rather than pasted together, so quotes and line breaks in the text are
    // escaped.
    return QJsonDocument(QJsonObject{{QStringLiteral("typ"), typ}, {QStringLiteral("text"), text}})
        .toJson(QJsonDocument::Compact);
}

QByteArray fehlerAntwort(const QString &text)
{
    return textNachricht(QStringLiteral("fehler"), text);
}

} // namespace protokoll
