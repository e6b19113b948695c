/*
 * Reads and replaces the settings file as plain bytes, without interpreting a field. Loading goes
 * through lesen, which hands out at most one record. Saving goes through schreiben, which builds a
 * new file beside the old one, puts the record first, copies the old tail behind it and only then
 * swaps the two. Both leave it to regulaer to decide which files may be opened or replaced, and no
 * state is kept between calls.
 */
#include "config_datei.h"

#include "dateien/dateifehler.h"
#include "dateien/regulaer.h"
#include "gemeinsam/config_satz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace config_datei {
namespace {

using dateifehler::grund;

Schreibergebnis fehlschlag(const QString &pfad, const QString &warum)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the file name is
    // not taken for a placeholder.
    return {false, QStringLiteral("Die Einstellungen konnten nicht in „%1“ gespeichert werden.\n%2\n"
                                  "Sie bleiben im Programm erhalten.")
                       .arg(QFileInfo(pfad).fileName(), warum),
            QString()};
}

} // namespace

bool datei_vorhanden(const QString &pfad)
{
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
    // read() may deliver less than asked, so the loop goes on until the record is full or the file
    // ends. A file of 100 bytes gives 100 bytes and an empty one an empty array; nothing is
    // returned only when opening or reading fails.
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
    if (QFileInfo(pfad).isDir())
        return fehlschlag(pfad, QStringLiteral("An dieser Stelle liegt ein Ordner dieses Namens."));
    if (!regulaer::ersetzbar(pfad))
        return fehlschlag(pfad, QStringLiteral("An dieser Stelle liegt keine gewöhnliche Datei dieses Namens."));

    // Unbuffered: every write reaches the disk at once and a failing one is
    // seen. Buffered, a write that only fails when the buffer is flushed on
    // closing (a full disk) would still let the empty new file replace the
    // old one.
    QSaveFile neu(pfad);
    if (!neu.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fehlschlag(pfad, grund(neu.error(), neu.errorString()));
    const auto schreibe = [&neu](const QByteArray &bytes) { return neu.write(bytes) == bytes.size(); };
    // Giving up leaves the old file as it was.
    const auto aufgeben = [&](const QString &warum) {
        neu.cancelWriting();
        return fehlschlag(pfad, warum);
    };
    if (!schreibe(satz))
        return aufgeben(grund(neu.error(), neu.errorString()));

    // Carry over what follows the record, in pieces, up to maxRest bytes.
    QString hinweis;
    QFile alt;
    const regulaer::Oeffnung bisher = regulaer::oeffnen(alt, pfad);
    // Fehlt is the one result without a tail to lose: it is the first save.
    if (bisher != regulaer::Oeffnung::Fehlt) {
        if (bisher != regulaer::Oeffnung::Offen)
            return aufgeben(QStringLiteral("Die bisherige Datei lässt sich nicht lesen, ihr Rest "
                                           "hinter den Einstellungen ginge verloren."));
        // Zero or negative when the old file holds no more than a record. With 400 bytes it is 78,
        // and bytes 322 to 399 are copied; a tail above maxRest is dropped whole, not cut to fit.
        const qint64 rest = alt.size() - ConfigSatz::laenge;
        if (rest > maxRest) {
            hinweis = QStringLiteral("Hinter den Einstellungen in „%1“ standen %2 weitere Bytes. "
                                     "So viel wird nicht aufbewahrt; sie wurden entfernt.")
                          .arg(QFileInfo(pfad).fileName(), QLocale(QLocale::German).toString(rest));
        } else if (rest > 0 && alt.seek(ConfigSatz::laenge)) {
            QByteArray stueck;
            for (qint64 uebrig = rest; uebrig > 0 && !(stueck = alt.read(qMin<qint64>(uebrig, 1 << 16))).isEmpty();
                 uebrig -= stueck.size())
                if (!schreibe(stueck))
                    return aufgeben(grund(neu.error(), neu.errorString()));
            // An empty read ends the loop at the end of the file and on an error alike; only
            // error() tells them apart.
            if (alt.error() != QFileDevice::NoError)
                return aufgeben(grund(alt.error(), alt.errorString()));
        }
    }
    if (!neu.commit())
        return fehlschlag(pfad, grund(neu.error(), neu.errorString()));
    return {true, {}, hinweis};
}

void reste_entfernen(const QString &pfad)
{
    const QFileInfo datei(pfad);
    // Escaped and anchored, the pattern takes flimmrix.cfg.a1B2c3 but leaves flimmrix.cfg.bak and
    // the settings file itself. A running save may own such a name, so this must not run beside
    // one.
    const QRegularExpression rest(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(datei.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    QDir ordner = datei.absoluteDir();
    for (const QString &name : ordner.entryList({datei.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (rest.match(name).hasMatch())
            ordner.remove(name);
}

} // namespace config_datei
