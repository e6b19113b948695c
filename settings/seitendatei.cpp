/*
 * Turns the [Sendung] section of the side file into a Daten and back. lesen() takes the file from
 * the station folder and has aus() parse it line by line; schreiben() replaces the whole file with
 * what text() makes of a Daten. Reading reports no error: a file that cannot be opened gives a
 * default Daten, and unknown lines are skipped. Since text() writes only the fields it knows,
 * foreign lines and comments are gone after the next write, and a change to one setting must start
 * from lesen() to keep the others.
 */
#include "seitendatei.h"

#include "dateien/regulaer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace seitendatei {
namespace {

constexpr qint64 groessteDatei = 64 * 1024;

// Gives the number only when it is one of the listed values, so each caller picks its own fallback
// for text, overflow and unlisted numbers alike.
std::optional<int> zahl(const QString &wert, std::initializer_list<int> erlaubt)
{
    bool ok = false;
    const int n = wert.toInt(&ok);
    if (!ok)
        return std::nullopt;
    for (int e : erlaubt)
        if (e == n)
            return n;
    return std::nullopt;
}

} // namespace

Daten aus(const QByteArray &text)
{
    // "Flaeche = 800 x 600" gives the key "Flaeche" and the value "800 x 600"; a line starting
    // with ";" or "#" does not match and is skipped.
    static const QRegularExpression eintrag(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(.*?)\\s*$"));
    static const QRegularExpression groesse(QStringLiteral("^(\\d{1,5})\\s*x\\s*(\\d{1,5})$"));
    Daten d;
    bool inSendung = false;
    for (const QByteArray &roh : text.split('\n')) {
        const QString zeile = QString::fromUtf8(roh).trimmed();
        if (zeile.startsWith(u'[')) {
            // Entries before the first header or under another one are ignored; the name must
            // match exactly, case included.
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
            // Without a match QSize() is -1 x -1 and fails the range test below. "99999x600"
            // matches the pattern but exceeds 8192, so d.flaeche keeps what it had.
            const QSize s = g.hasMatch() ? QSize(g.captured(1).toInt(), g.captured(2).toInt()) : QSize();
            if (s.width() >= 100 && s.height() >= 100 && s.width() <= 8192 && s.height() <= 8192)
                d.flaeche = s;
        } else if (schluessel == QLatin1String("Bildwechsel")) {
            // "Bildwechsel=15" is not in the list and gives 0. A repeated key overwrites the
            // earlier one, even when its own value is unusable.
            d.bildwechsel = zahl(wert, {0, 1, 10, 30, 60}).value_or(0);
        } else if (schluessel == QLatin1String("Sendeschirm")) {
            d.sendeschirm = zahl(wert, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}).value_or(0);
        } else if (schluessel == QLatin1String("Laufschrift")) {
            d.laufschrift = zahl(wert, {100, 300, 600}).value_or(0);
        } else if (schluessel == QLatin1String("Fernsteuerung")) {
            d.fernsteuerung = zahl(wert, {0, 1}).value_or(0) == 1;
        } else if (schluessel == QLatin1String("FernsteuerungOrt")) {
            // Checked in full where it is used; here only its shape.
            static const QRegularExpression ort(QStringLiteral("^[0-9A-Fa-f.:\\[\\]]{1,64}$"));
            d.fernOrt = ort.match(wert).hasMatch() ? wert : QString();
        } else if (schluessel == QLatin1String("FernsteuerungPasswort")) {
            static const QRegularExpression form(QStringLiteral("^[a-z0-9$-]{1,200}$"));
            d.fernPasswort = form.match(wert).hasMatch() ? wert : QString();
        }
    }
    return d;
}

QByteArray text(const Daten &d)
{
    QString t = QStringLiteral("[Sendung]\n");
    if (d.flaeche)
        t += QStringLiteral("Flaeche=%1x%2\n").arg(d.flaeche->width()).arg(d.flaeche->height());
    t += QStringLiteral("Bildwechsel=%1\nSendeschirm=%2\n").arg(d.bildwechsel).arg(d.sendeschirm);
    // 0 stands for no entry: aus() also yields it for a value outside its list.
    if (d.laufschrift)
        t += QStringLiteral("Laufschrift=%1\n").arg(d.laufschrift);
    if (d.fernsteuerung)
        t += QStringLiteral("Fernsteuerung=1\n");
    if (!d.fernOrt.isEmpty())
        t += QStringLiteral("FernsteuerungOrt=%1\n").arg(d.fernOrt);
    if (!d.fernPasswort.isEmpty())
        t += QStringLiteral("FernsteuerungPasswort=%1\n").arg(d.fernPasswort);
    return t.toUtf8();
}

Daten lesen(const QString &ordner)
{
    QFile datei;
    if (regulaer::oeffnen(datei, QDir(ordner).filePath(name)) != regulaer::Oeffnung::Offen)
        return {};
    // Whatever lies beyond the limit is not read, so an oversized file costs no more than 64 KiB.
    return aus(datei.read(groessteDatei));
}

bool schreiben(const QString &ordner, const Daten &d)
{
    const QString pfad = QDir(ordner).filePath(name);
    if (!regulaer::ersetzbar(pfad))
        return false;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    // The stored key is what a client proves it knows: nobody else may read it.
    if (!d.fernPasswort.isEmpty() && !datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // A failed write needs no test here: QSaveFile remembers it, and commit() then returns false
    // and leaves the old file in place.
    datei.write(text(d));
    return datei.commit();
}

} // namespace seitendatei
