/*
 * Turns the side file's text into Daten and back. lesen opens the file, hands at most
 * groessteDatei bytes to aus and then tightens the file's rights if it holds a secret; schreiben
 * passes the result of text to the atomic writer. aus starts from the defaults and goes line by
 * line, so a bad line costs only its own setting. The password is the exception: one doubtful line
 * discards the key, and text keeps such lines in a separate section that aus refuses again.
 */
#include "seitendatei.h"

#include "dateien/ganzschreiben.h"
#include "dateien/regulaer.h"
#include "gemeinsam/sendewegangaben.h"
#include "gemeinsam/takte.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdlib>

namespace seitendatei {
namespace {

// In bytes. lesen uses it both as the read limit and to notice that a file is longer, so the two
// must stay the same value.
constexpr qint64 groessteDatei = 64 * 1024;

// Gives the number only if the whole text is an integer and stands in the list of allowed ones.
// The default for Tafel is needed for calls with {0, 1}, because a template parameter cannot be
// deduced from a braced list.
template <typename Tafel = std::initializer_list<int>> std::optional<int> zahl(const QString &wert, const Tafel &erlaubt)
{
    bool ok = false;
    const int n = wert.toInt(&ok);
    return ok && takte::enthaelt(erlaubt, n) ? std::optional<int>(n) : std::nullopt;
}

// A colour as "#RRGGBB".
std::optional<quint32> farbeAus(const QString &wert)
{
    // The pattern guarantees six hex digits, so the conversion below needs no check of its own:
    // "#1A2B3C" gives 0x1A2B3C.
    static const QRegularExpression farbe(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!farbe.match(wert).hasMatch())
        return std::nullopt;
    return wert.mid(1).toUInt(nullptr, 16);
}

// The counterpart of farbeAus. The mask and the padding to six digits keep the form it demands:
// 0xFF becomes "#0000ff", and lower case is accepted there.
QString farbeText(quint32 farbe)
{
    return QStringLiteral("#%1").arg(farbe & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// A value of the live input's; one out of its range leaves the default.
void zuspielungLesen(Daten &d, const QString &schluessel, const QString &wert)
{
    // Changes go into a copy, which replaces the original only if imRahmen accepts it as a whole.
    // A value out of range is thus dropped, and what earlier lines set remains.
    Zuspielangaben z = d.zuspielung;
    bool ok = false;
    const int n = wert.toInt(&ok);
    if (schluessel == QLatin1String("Zuspielung"))
        z.adresse = wert;
    else if (schluessel == QLatin1String("ZuspielungDienst"))
        z.dienst = wert;
    else if (schluessel == QLatin1String("ZuspielungHalten") && ok)
        z.haltenMs = n;
    else if (schluessel == QLatin1String("ZuspielungAbfall") && ok)
        z.abfallMs = n;
    else if (schluessel == QLatin1String("ZuspielungStandbild") && ok)
        z.standbildMs = n;
    else if (schluessel == QLatin1String("ZuspielungZeitlimit") && ok)
        z.zeitlimitMin = n;
    else if (schluessel == QLatin1String("ZuspielungLaufschrift") && ok && (n == 0 || n == 1))
        z.laufschrift = n == 1;
    else if (schluessel == QLatin1String("ZuspielungUhr") && ok && (n == 0 || n == 1))
        z.uhr = n == 1;
    else if (schluessel == QLatin1String("Vorrang") && ok && n >= 0 && n <= 2)
        d.vorrang = Vorrang(n);
    // Vorrang is not part of z: it was checked against 0 to 2 and written to d directly, whatever
    // this test says.
    if (z.imRahmen())
        d.zuspielung = z;
}

} // namespace

// Shared by the recognition in wiePasswort, the exact comparison in aus and the line written by
// text, so that all three agree on the spelling.
const QString passwortSchluessel = QStringLiteral("FernsteuerungPasswort");

// A line that looks like the password's key, in any spelling and section.
bool wiePasswort(const QString &zeile)
{
    // Only the beginning is compared, so a longer key that starts the same way counts too, and so
    // does a line without an equals sign. aus then treats each of them as an error.
    return zeile.startsWith(passwortSchluessel, Qt::CaseInsensitive);
}

// The order of the tests matters: password lines are caught first, in whatever section they stand,
// then section headings, and only then the settings of [Sendung]. Unknown keys are skipped. If a
// key other than the password comes twice, the later usable line decides.
Daten aus(const QByteArray &text)
{
    // Spaces around key and value fall away, and the value may be empty.
    static const QRegularExpression eintrag(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(.*?)\\s*$"));
    static const QRegularExpression groesse(QStringLiteral("^(\\d{1,5})\\s*x\\s*(\\d{1,5})$"));
    // The stored key exactly as it is written: rounds, 16 bytes of salt, 32 of key.
    static const QRegularExpression passwortForm(QStringLiteral("^pbkdf2-sha256\\$[1-9][0-9]{0,6}\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    Daten d;
    bool inSendung = false;
    for (const QByteArray &roh : text.split('\n')) {
        const QString zeile = QString::fromUtf8(roh).trimmed();
        if (wiePasswort(zeile)) {
            // Fail closed: anything but one key of the right shape in its
            // section means no password can be trusted, and no remote control.
            const auto treffer = eintrag.match(zeile);
            // Each such line is kept before it is judged, because a fault may show only later;
            // with two good keys, both lines are held back.
            d.fernPasswortZeilen << zeile;
            // The checks go from place and spelling to shape to repetition. A first good key is
            // stored; a second finds fernPasswort filled and sets the error, which the end of the
            // function turns into no key at all.
            if (!inSendung || !treffer.hasMatch() || treffer.captured(1) != passwortSchluessel)
                d.fernPasswortFehler = QStringLiteral("eine Zeile „%1“ in anderer Schreibweise oder an falscher Stelle")
                                           .arg(zeile.left(40));
            else if (!passwortForm.match(treffer.captured(2)).hasMatch())
                d.fernPasswortFehler = QStringLiteral("ein Passwortschlüssel in unbrauchbarer Form");
            else if (!d.fernPasswort.isEmpty())
                d.fernPasswortFehler = QStringLiteral("zwei Passwortschlüssel");
            else
                d.fernPasswort = treffer.captured(2);
            continue;
        }
        // A heading other than exactly [Sendung] switches the settings off until the next one.
        // Lines that text put under [Zurueckgehalten] therefore fail the section test above at
        // every reading.
        if (zeile.startsWith(u'[')) {
            inSendung = zeile == QLatin1String("[Sendung]");
            continue;
        }
        const auto treffer = eintrag.match(zeile);
        if (!inSendung || !treffer.hasMatch())
            continue;
        const QString schluessel = treffer.captured(1);
        const QString wert = treffer.captured(2);
        if (schluessel == QLatin1String("Flaeche")) {
            const auto g = groesse.match(wert);
            // Without a match the QSize is invalid, with -1 on both sides, and fails the bounds
            // below, so flaeche keeps its previous value. "1920x1030" passes, "99x500" does not.
            const QSize s = g.hasMatch() ? QSize(g.captured(1).toInt(), g.captured(2).toInt()) : QSize();
            if (s.width() >= 100 && s.height() >= 100 && s.width() <= 8192 && s.height() <= 8192)
                d.flaeche = s;
        } else if (schluessel == QLatin1String("Bildwechsel")) {
            // A number that is not in the table means stopped; it is not moved to the nearest
            // allowed interval.
            d.bildwechsel = zahl(wert, takte::bildwechselOderAus).value_or(0);
        } else if (schluessel == QLatin1String("Sendeschirm")) {
            bool ok = false;
            const int n = wert.toInt(&ok);
            d.sendeschirm = ok && n >= 0 && n <= Daten::hoechsterSchirm ? n : 0;
        } else if (schluessel == QLatin1String("Laufschrift")) {
            d.laufschrift = zahl(wert, takte::laufschrift).value_or(0);
        } else if (schluessel == QLatin1String("Fernsteuerung")) {
            d.fernsteuerung = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("Sendeweg")) {
            // The video stream as the options that start it; checked in full
            // where it is used.
            const QJsonDocument doc = QJsonDocument::fromJson(wert.toUtf8());
            // Cleared before the check, so a broken or overlong list leaves no stream instead of
            // an earlier line's. An entry that is not a string becomes an empty one and keeps its
            // place.
            d.sendeweg.clear();
            if (doc.isArray() && doc.array().size() <= sendewegangaben::hoechstens)
                for (const QJsonValue &v : doc.array())
                    d.sendeweg << v.toString().left(sendewegangaben::laengste);
        } else if (schluessel == QLatin1String("WeitereBildformate")) {
            d.weitereBildformate = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("SeitenverhaeltnisBehalten")) {
            d.seitenverhaeltnis = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("Randfarbe")) {
            d.randfarbe = farbeAus(wert).value_or(0);
        } else if (schluessel == QLatin1String("Uhr")) {
            d.uhr.an = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("UhrDatum")) {
            d.uhr.datum = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("UhrUtc")) {
            d.uhr.utc = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("UhrFarbe")) {
            // The fallback comes from a fresh Uhr, so the default colour is written down in one
            // place, the struct.
            d.uhr.farbe = farbeAus(wert).value_or(Daten::Uhr().farbe);
        } else if (schluessel == QLatin1String("UhrGrund")) {
            d.uhr.grund = farbeAus(wert).value_or(Daten::Uhr().grund);
        } else if (schluessel == QLatin1String("UhrOrt")) {
            static const QRegularExpression ort(QStringLiteral("^(-?\\d{1,5})\\s*,\\s*(-?\\d{1,5})$"));
            const auto t = ort.match(wert);
            // Five digits could reach 99999, hence the second bound. Both coordinates are taken or
            // neither; negative ones are allowed.
            if (t.hasMatch() && std::abs(t.captured(1).toInt()) <= 32767 && std::abs(t.captured(2).toInt()) <= 32767) {
                d.uhr.links = t.captured(1).toInt();
                d.uhr.oben = t.captured(2).toInt();
            }
        } else if (schluessel == QLatin1String("UhrSchrift")) {
            // Face, points, bold, italic.
            const QStringList teile = wert.split(u',');
            // With no second part, value(1) yields an empty string and the size becomes 0, which
            // is below kleinstePunkte and rejects the entry.
            const int punkte = teile.value(1).trimmed().toInt();
            // All four parts are taken or none. "Courier New,24,1,0" gives 24 points, bold, not
            // italic; a style part other than "1" means off.
            if (teile.size() == 4 && !teile[0].trimmed().isEmpty() && teile[0].size() <= 64
                && punkte >= Daten::Uhr::kleinstePunkte && punkte <= Daten::Uhr::groesstePunkte) {
                d.uhr.schrift = teile[0].trimmed();
                d.uhr.punkte = punkte;
                d.uhr.fett = teile[2].trimmed() == QLatin1String("1");
                d.uhr.kursiv = teile[3].trimmed() == QLatin1String("1");
            }
        } else if (schluessel.startsWith(QLatin1String("Zuspielung")) || schluessel == QLatin1String("Vorrang")) {
            zuspielungLesen(d, schluessel, wert);
        } else if (schluessel == QLatin1String("KennungMinuten")) {
            bool ok = false;
            const int n = wert.toInt(&ok);
            // Out of range, the previous value stays; nothing is clamped to the limit.
            if (ok && n >= 0 && n <= kennung::laengstensMinuten)
                d.kennung.minuten = n;
        } else if (schluessel == QLatin1String("KennungSekunden")) {
            bool ok = false;
            const int n = wert.toInt(&ok);
            if (ok && n >= kennung::kuerzestSekunden && n <= kennung::laengstSekunden)
                d.kennung.sekunden = n;
        } else if (schluessel == QLatin1String("Locator")) {
            if (kennung::locatorGueltig(wert))
                d.kennung.locator = wert;
        } else if (schluessel == QLatin1String("FernsteuerungOrt")) {
            // Checked in full where it is used; here only its shape.
            static const QRegularExpression ort(QStringLiteral("^[0-9A-Fa-f.:\\[\\]]{1,64}$"));
            // An unsuitable value empties fernOrt, which stands for the usual address and port.
            d.fernOrt = ort.match(wert).hasMatch() ? wert : QString();
        }
    }
    // Decided only after the last line, because a bad line may follow a good key. Afterwards
    // either the key is left or the error with its lines, never both.
    if (!d.fernPasswortFehler.isEmpty())
        d.fernPasswort.clear();
    else
        d.fernPasswortZeilen.clear();
    return d;
}

// Writes what aus reads. Apart from Bildwechsel and Sendeschirm, which are always written, a
// setting appears only when it is set or differs from its default. The password part must stay
// last: it may open another section, and aus would ignore any setting that followed.
QByteArray text(const Daten &d)
{
    QString t = QStringLiteral("[Sendung]\n");
    if (d.flaeche)
        t += QStringLiteral("Flaeche=%1x%2\n").arg(d.flaeche->width()).arg(d.flaeche->height());
    t += QStringLiteral("Bildwechsel=%1\nSendeschirm=%2\n").arg(d.bildwechsel).arg(d.sendeschirm);
    if (d.laufschrift)
        t += QStringLiteral("Laufschrift=%1\n").arg(d.laufschrift);
    // Compact JSON stays on one line, which aus needs because it splits the text at line ends; a
    // line break inside an option is escaped by JSON.
    if (!d.sendeweg.isEmpty())
        t += QStringLiteral("Sendeweg=%1\n")
                 .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(d.sendeweg)).toJson(QJsonDocument::Compact)));
    if (d.fernsteuerung)
        t += QStringLiteral("Fernsteuerung=1\n");
    if (!d.fernOrt.isEmpty())
        t += QStringLiteral("FernsteuerungOrt=%1\n").arg(d.fernOrt);
    if (d.weitereBildformate)
        t += QStringLiteral("WeitereBildformate=1\n");
    if (d.seitenverhaeltnis)
        t += QStringLiteral("SeitenverhaeltnisBehalten=1\n");
    if (d.randfarbe != 0)
        t += QStringLiteral("Randfarbe=%1\n").arg(farbeText(d.randfarbe));
    // The clock's look and place only once it differs from the default.
    const Daten::Uhr u = d.uhr;
    if (u.an)
        t += QStringLiteral("Uhr=1\n");
    if (u.datum)
        t += QStringLiteral("UhrDatum=1\n");
    if (u.utc)
        t += QStringLiteral("UhrUtc=1\n");
    // The three switches are copied into the default so that the comparison sees only look and
    // place. A clock that is merely switched on writes "Uhr=1" and nothing more.
    Daten::Uhr vorgabe;
    vorgabe.an = u.an;
    vorgabe.datum = u.datum;
    vorgabe.utc = u.utc;
    if (!(u == vorgabe))
        t += QStringLiteral("UhrOrt=%1,%2\nUhrFarbe=%3\nUhrGrund=%4\nUhrSchrift=%5,%6,%7,%8\n")
                 .arg(u.links)
                 .arg(u.oben)
                 .arg(farbeText(u.farbe), farbeText(u.grund), u.schrift)
                 .arg(u.punkte)
                 .arg(int(u.fett))
                 .arg(int(u.kursiv));
    const Zuspielangaben &z = d.zuspielung;
    const Zuspielangaben zv;
    if (!z.adresse.isEmpty())
        t += QStringLiteral("Zuspielung=%1\n").arg(z.adresse);
    if (!z.dienst.isEmpty())
        t += QStringLiteral("ZuspielungDienst=%1\n").arg(z.dienst);
    // Switches and Vorrang are turned into int so that one loop can compare everything with its
    // default. A new number of the live input needs a row here and a branch in zuspielungLesen.
    const struct { const char *name; int wert, vorgabe; } zahlen[] = {
        {"ZuspielungHalten", z.haltenMs, zv.haltenMs},
        {"ZuspielungAbfall", z.abfallMs, zv.abfallMs},
        {"ZuspielungStandbild", z.standbildMs, zv.standbildMs},
        {"ZuspielungZeitlimit", z.zeitlimitMin, zv.zeitlimitMin},
        {"ZuspielungLaufschrift", int(z.laufschrift), int(zv.laufschrift)},
        {"ZuspielungUhr", int(z.uhr), int(zv.uhr)},
        {"Vorrang", int(d.vorrang), int(Vorrang::WennGueltig)}};
    for (const auto &zahl : zahlen)
        if (zahl.wert != zahl.vorgabe)
            t += QStringLiteral("%1=%2\n").arg(QLatin1String(zahl.name)).arg(zahl.wert);
    if (d.kennung.minuten)
        t += QStringLiteral("KennungMinuten=%1\n").arg(d.kennung.minuten);
    if (d.kennung.sekunden != kennung::sekundenVorgabe)
        t += QStringLiteral("KennungSekunden=%1\n").arg(d.kennung.sekunden);
    if (!d.kennung.locator.isEmpty())
        t += QStringLiteral("Locator=%1\n").arg(d.kennung.locator);
    // A password that cannot be trusted stays as it was, in a section of its
    // own, where it fails closed again: the remote control stays off until a
    // new one is set.
    if (!d.fernPasswortFehler.isEmpty())
        t += QStringLiteral("[Zurueckgehalten]\n") + d.fernPasswortZeilen.join(u'\n') + u'\n';
    else if (!d.fernPasswort.isEmpty())
        t += QStringLiteral("%1=%2\n").arg(passwortSchluessel, d.fernPasswort);
    return t.toUtf8();
}

// A file that cannot be opened gives the defaults without an error. Otherwise the text is read
// first, because only its content shows whether the rights must be tightened.
Daten lesen(const QString &ordner)
{
    QFile datei;
    if (regulaer::oeffnen(datei, QDir(ordner).filePath(name)) != regulaer::Oeffnung::Offen)
        return {};
    Daten d = aus(datei.read(groessteDatei));
    // What lies beyond is not read; a password key could be there, so the
    // remote control fails closed rather than listen without one.
    if (datei.size() > groessteDatei) {
        // Only the password is given up; the settings found in the part that was read stay in
        // force.
        d.fernPasswort.clear();
        d.fernPasswortFehler = QStringLiteral("die Datei ist größer als %1 KiB, und was dahinter steht, liest das Programm nicht")
                                   .arg(groessteDatei / 1024);
    }
    // The stored key is what a client proves it knows: a file that holds
    // one is for its owner's eyes only, from its first reading on.
    const auto andere = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                        | QFileDevice::WriteOther;
    // The order of the conditions does the work: rights are changed only for a file with a secret
    // that others may read or write. The block is entered only if that fails and a key or
    // held-back lines are concerned; a stream address alone sets no password error.
    if (d.geheim() && (datei.permissions() & andere) && !datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && (!d.fernPasswort.isEmpty() || !d.fernPasswortZeilen.isEmpty())) {
        d.fernPasswort.clear();
        d.fernPasswortFehler = QStringLiteral("die Datei ist für andere lesbar und lässt sich nicht schützen");
    }
    return d;
}

// The rights follow from the data about to be written, so a file that gains its first secret is
// restricted by that same write.
QString schreiben(const QString &ordner, const Daten &d)
{
    // The stored key is what a client proves it knows, a streaming server's
    // address carries the station's stream key: nobody else may read them.
    return ganzschreiben::datei(QDir(ordner).filePath(name), text(d),
                                d.geheim() ? ganzschreiben::Rechte::NurEigentuemer : ganzschreiben::Rechte::WieBisher);
}

} // namespace seitendatei
