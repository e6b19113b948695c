#include "textbearbeitung.h"

#include "dateien/ganzschreiben.h"
#include "ticker/textdatei.h"
#include "text/zeichensatz.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace textbearbeitung {
namespace {

struct Roh
{
    std::optional<QByteArray> bytes; // none: the file is not there
    QString fehler;
};

// A missing file comes back as empty bytes, not as none, so it reads as a file without lines and
// schreiben can create it. None is returned for something that is not a regular file, does not
// open or is too large, with the reason in fehler.
Roh rohLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.exists())
        return {QByteArray(), {}};
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Die Textdatei „%1“ lässt sich nicht lesen.").arg(QFileInfo(pfad).fileName())};
    // Larger files hold more than the ticker ever reads; they are changed in
    // an editor, not here.
    const QByteArray bytes = datei.read(textdatei::maxBytes + 1);
    if (bytes.size() > textdatei::maxBytes)
        return {std::nullopt, QStringLiteral("Die Textdatei „%1“ ist größer als %2 KiB und lässt sich hier nicht ändern.")
                                  .arg(QFileInfo(pfad).fileName())
                                  .arg(textdatei::maxBytes / 1024)};
    return {bytes, {}};
}

// The first 32 hex digits are 128 bits of the hash. Only the content counts, so a missing file and
// an empty one have the same stand.
QString standVon(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32));
}

Stand standAus(const QString &pfad, const QByteArray &bytes)
{
    Stand s;
    QByteArray kopie = bytes;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    const textdatei::Ergebnis e = textdatei::lesenAus(puffer, QFileInfo(pfad).fileName());
    s.zeilen = e.zeilen;
    s.stand = standVon(bytes);
    // Pure ASCII without a byte-order mark counts as Windows-1252, so an ä added to such a file is
    // written as the single byte E4.
    s.utf8 = bytes.startsWith(zeichensatz::utf8Bom) || zeichensatz::istUtf8MitUmlauten(bytes);
    return s;
}

// The file's lines with their ends as they are.
struct Zeile
{
    QByteArray text, ende;
};

// Text and ends put together again give exactly the input. CR LF counts as one end, a lone CR or
// LF as one too: "a\r\nb" gives "a" with CR LF and "b" with an empty end. A final line end adds no
// empty line.
std::vector<Zeile> zerlegen(const QByteArray &bytes)
{
    std::vector<Zeile> zeilen;
    qsizetype anfang = 0;
    while (anfang < bytes.size()) {
        qsizetype i = anfang;
        while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            ++i;
        qsizetype ende = i;
        if (ende < bytes.size())
            ende += (bytes[ende] == '\r' && ende + 1 < bytes.size() && bytes[ende + 1] == '\n') ? 2 : 1;
        zeilen.push_back({bytes.mid(anfang, i - anfang), bytes.mid(i, ende - i)});
        anfang = ende;
    }
    return zeilen;
}

// Returns the first objection in German, or an empty string when the lines may be written.
QString zeilenFehler(const QStringList &zeilen, bool utf8)
{
    if (zeilen.size() > textdatei::maxZeilen)
        return QStringLiteral("Höchstens %1 Zeilen.").arg(textdatei::maxZeilen);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString &z = zeilen[i];
        const QString welche = QStringLiteral("Zeile %1: ").arg(i + 1);
        if (z.size() > textdatei::maxZeichen)
            return welche + QStringLiteral("länger als %1 Zeichen.").arg(textdatei::maxZeichen);
        if (z.contains(u'\n') || z.contains(u'\r'))
            return welche + QStringLiteral("ein Zeilenende darin.");
        // A leading U+FEFF is refused as well: in UTF-8 it is the byte-order mark, which the
        // comment test in schreiben strips before it looks for '#'.
        if (z.startsWith(u'#') || z.startsWith(QChar(0xFEFF)))
            return welche + QStringLiteral("sie beginnt mit „#“; die Datei nähme sie als Anmerkung.");
        if (!utf8 && !zeichensatz::passtIn1252(z))
            return welche + QStringLiteral("„%1“ gibt es in der Zeichentabelle der Datei (Windows-1252) nicht.")
                                .arg(zeichensatz::nichtIn1252(z));
    }
    return {};
}

QString geaendertText(const QString &pfad)
{
    return QStringLiteral("Die Textdatei „%1“ wurde inzwischen geändert; hier stehen jetzt ihre Zeilen. "
                          "Bitte die Änderung darauf noch einmal machen.")
        .arg(QFileInfo(pfad).fileName());
}

} // namespace

Stand lesen(const QString &pfad)
{
    const Roh r = rohLesen(pfad);
    if (!r.bytes) {
        Stand s;
        s.fehler = r.fehler;
        return s;
    }
    return standAus(pfad, *r.bytes);
}

Ergebnis schreiben(const QString &pfad, const QStringList &neu, const QString &stand)
{
    Ergebnis e;
    const Roh r = rohLesen(pfad);
    if (!r.bytes) {
        e.fehler = r.fehler;
        return e;
    }
    e.neu = standAus(pfad, *r.bytes);
    if (e.neu.stand != stand) {
        e.geaendert = true;
        e.fehler = geaendertText(pfad);
        return e;
    }
    const bool utf8 = e.neu.utf8;
    if (const QString warum = zeilenFehler(neu, utf8); !warum.isEmpty()) {
        e.fehler = warum;
        return e;
    }

    QByteArray alt = *r.bytes;
    const bool bom = alt.startsWith(zeichensatz::utf8Bom);
    if (bom)
        alt.remove(0, zeichensatz::utf8Bom.size());
    const std::vector<Zeile> zeilen = zerlegen(alt);
    QByteArray ende = QByteArrayLiteral("\r\n");
    for (const Zeile &z : zeilen)
        if (!z.ende.isEmpty()) {
            ende = z.ende;
            break;
        }
    const auto istAnmerkung = [](QByteArray z) {
        while (z.startsWith(zeichensatz::utf8Bom))
            z.remove(0, zeichensatz::utf8Bom.size());
        return z.startsWith('#');
    };
    // Lines past the 25th were never on air; they stay where they are, and
    // fewer lines before them would bring them on air unseen.
    if (std::count_if(zeilen.begin(), zeilen.end(), [&](const Zeile &z) { return !istAnmerkung(z.text); })
            > textdatei::maxZeilen
        && neu.size() < textdatei::maxZeilen) {
        e.fehler = QStringLiteral("Die Textdatei „%1“ hat mehr als %2 Zeilen; die übrigen kämen mit weniger Zeilen "
                                  "auf Sendung. Bitte %2 Zeilen senden oder die Datei in einem Editor ändern.")
                       .arg(QFileInfo(pfad).fileName())
                       .arg(textdatei::maxZeilen);
        return e;
    }
    const auto kodiert = [utf8](const QString &t) { return utf8 ? t.toUtf8() : zeichensatz::nach1252(t); };

    // The k-th ticker line of the file becomes the k-th new one (its own
    // bytes where it is unchanged); new lines beyond the old ones follow the
    // last, before whatever lies past the 25th.
    QList<QByteArray> aus;
    int k = 0;
    bool alleNeuen = false;
    const auto restNeue = [&] {
        for (; k < neu.size(); ++k)
            aus << kodiert(neu[k]);
        alleNeuen = true;
    };
    for (const Zeile &z : zeilen) {
        if (istAnmerkung(z.text)) {
            aus << z.text;
            continue;
        }
        if (alleNeuen || k >= textdatei::maxZeilen) {
            if (!alleNeuen)
                restNeue();
            aus << z.text;
            continue;
        }
        if (k < neu.size())
            aus << (k < e.neu.zeilen.size() && e.neu.zeilen[k] == neu[k] ? z.text : kodiert(neu[k]));
        ++k;
        // Old ticker lines beyond the new ones go.
    }
    if (!alleNeuen)
        restNeue();

    QByteArray inhalt = bom ? zeichensatz::utf8Bom : QByteArray();
    for (const QByteArray &z : aus)
        inhalt += z + ende;

    // What the ticker will read is what was sent; where the code page of the
    // new bytes would be taken otherwise (text that looks like UTF-8 in a
    // Windows-1252 file), nothing is written.
    const Stand geschrieben = standAus(pfad, inhalt);
    if (geschrieben.zeilen != neu) {
        e.fehler = QStringLiteral("Die Zeilen ließen sich so nicht wieder lesen, wie sie gesendet wurden "
                                  "(die Zeichentabelle der Datei würde anders erkannt). Bitte in einem Editor ändern.");
        return e;
    }
    // Only onto the very bytes the lines came from: the look and the
    // replacement are one step, so that another program's version written
    // in between is never replaced unseen.
    bool veraendert = false;
    if (const QString fehler = ganzschreiben::wennUnveraendert(pfad, inhalt, *r.bytes, &veraendert); !fehler.isEmpty()) {
        e.fehler = QStringLiteral("Die Textdatei „%1“ lässt sich nicht schreiben; sie bleibt, wie sie war.\n%2")
                       .arg(QFileInfo(pfad).fileName(), fehler);
        return e;
    }
    if (veraendert) {
        e.neu = lesen(pfad);
        e.geaendert = true;
        e.fehler = geaendertText(pfad);
        return e;
    }
    e.neu = geschrieben;
    e.ok = true;
    return e;
}

} // namespace textbearbeitung
