/*
 * Reads and replaces the settings file as plain bytes, without interpreting them. schreiben reads
 * what follows the old record before the file is replaced, joins it to the new record and hands
 * both on as one content. Failures come back as a German message; a tail too long to keep is still
 * a success, with a hint.
 */
#include "config_datei.h"

#include "dateien/dateifehler.h"
#include "dateien/ganzschreiben.h"
#include "dateien/regulaer.h"
#include "gemeinsam/config_satz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace config_datei {
namespace {

using dateifehler::grund;

Schreibergebnis fehlschlag(const QString &pfad, const QString &warum)
{
    return {false, QStringLiteral("Die Einstellungen konnten nicht in „%1“ gespeichert werden.\n%2\n"
                                  "Sie bleiben im Programm erhalten.")
                       .arg(QFileInfo(pfad).fileName(), warum),
            QString()};
}

} // namespace

bool datei_vorhanden(const QString &pfad)
{
    // Opens the file to find out, so one that exists but cannot be read counts as absent; it
    // closes again on return.
    QFile datei;
    return regulaer::oeffnen(datei, pfad) == regulaer::Oeffnung::Offen;
}

std::optional<QByteArray> lesen(const QString &pfad)
{
    QFile datei;
    if (regulaer::oeffnen(datei, pfad) != regulaer::Oeffnung::Offen)
        return std::nullopt;
    QByteArray bytes(ConfigSatz::laenge, Qt::Uninitialized);
    qint64 gelesen = 0;
    // One read may bring fewer bytes than asked for, so it repeats until the record is full or the
    // file ends. A short file yields a short array, not nullopt, which is kept for failures.
    while (gelesen < ConfigSatz::laenge) {
        const qint64 n = datei.read(bytes.data() + gelesen, ConfigSatz::laenge - gelesen);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        gelesen += n;
    }
    bytes.truncate(gelesen);
    return bytes;
}

Schreibergebnis schreiben(const QString &pfad, const QByteArray &satz)
{
    Q_ASSERT(satz.size() == ConfigSatz::laenge);
    // Asked first, because oeffnen reports a folder as Fehlt, just like a free name.
    if (QFileInfo(pfad).isDir())
        return fehlschlag(pfad, QStringLiteral("An dieser Stelle liegt ein Ordner dieses Namens."));

    // Carry over what follows the record, up to maxRest bytes.
    QByteArray inhalt = satz;
    QString hinweis;
    QFile alt;
    const regulaer::Oeffnung bisher = regulaer::oeffnen(alt, pfad);
    if (bisher != regulaer::Oeffnung::Fehlt) {
        if (bisher != regulaer::Oeffnung::Offen)
            return fehlschlag(pfad, QStringLiteral("Die bisherige Datei lässt sich nicht lesen, ihr Rest "
                                                   "hinter den Einstellungen ginge verloren."));
        // With a record of 322 bytes, a file of 330 leaves 8 to carry over; one of 300 gives -22,
        // and nothing is added.
        const qint64 rest = alt.size() - ConfigSatz::laenge;
        if (rest > maxRest) {
            hinweis = QStringLiteral("Hinter den Einstellungen in „%1“ standen %2 weitere Bytes. "
                                     "So viel wird nicht aufbewahrt; sie wurden entfernt.")
                          .arg(QFileInfo(pfad).fileName(), QLocale(QLocale::German).toString(rest));
        } else if (rest > 0 && alt.seek(ConfigSatz::laenge)) {
            inhalt += alt.read(rest);
            // Checked before anything is written: after a failed read the old file stays as it is,
            // tail included.
            if (alt.error() != QFileDevice::NoError)
                return fehlschlag(pfad, grund(alt.error(), alt.errorString()));
        }
    }
    const QString fehler = ganzschreiben::datei(pfad, inhalt);
    if (!fehler.isEmpty())
        return fehlschlag(pfad, fehler);
    return {true, {}, hinweis};
}

void reste_entfernen(const QString &pfad)
{
    const QFileInfo datei(pfad);
    // Matches the full file name, a dot and exactly six letters or digits: for "a.dat",
    // "a.dat.x7Kq2B" is removed, "a.dat.old" stays. Escaping keeps the dots in the name literal.
    const QRegularExpression rest(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(datei.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    QDir ordner = datei.absoluteDir();
    // The wildcard only narrows the listing; the pattern decides. Hidden is needed for names that
    // begin with a dot.
    for (const QString &name : ordner.entryList({datei.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (rest.match(name).hasMatch())
            ordner.remove(name);
}

} // namespace config_datei
