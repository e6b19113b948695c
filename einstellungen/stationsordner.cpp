/*
 * Decides which folder holds the station's files. waehlen() goes through its three sources in
 * order and stops at the first that applies, so a named folder that cannot be made is an error and
 * not a reason to try the next. A folder that goes through gewaehlt() is created and given its
 * missing default files on the way. A Wahl comes back with either ordner or fehler filled.
 */
#include "stationsordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace stationsordner {
namespace {

// The folder, made when it is not there; false when that fails or
// something else has its name.
bool bereit(const QString &ordner)
{
    const QFileInfo info(ordner);
    if (info.exists())
        return info.isDir();
    return QDir().mkpath(ordner);
}

Wahl gewaehlt(const QString &ordner, const QString &vorgaben, const QString &warum)
{
    if (!bereit(ordner))
        return {QString(), QStringLiteral("Der Stationsordner „%1“ (%2) lässt sich nicht anlegen.")
                               .arg(QDir::toNativeSeparators(ordner), warum)};
    // New or made beforehand (mkdir, a package's postinst): whatever
    // default it lacks, it gets.
    ausstatten(ordner, vorgaben);
    return {QDir(ordner).absolutePath(), QString()};
}

} // namespace

bool installiert(const QString &programmOrdner)
{
    // For /usr/bin this looks at /usr/share/flimmrix; a plain file of that name does not count.
    return QFileInfo(QDir(programmOrdner).filePath(QStringLiteral("../share/flimmrix"))).isDir();
}

QString vorgabenOrdner(const QString &programmOrdner)
{
    return installiert(programmOrdner) ? QDir::cleanPath(QDir(programmOrdner).filePath(QStringLiteral("../share/flimmrix")))
                                       : programmOrdner;
}

void ausstatten(const QString &ordner, const QString &vorgaben)
{
    for (const QString &name : vorgabeDateien) {
        const QString ziel = QDir(ordner).filePath(name);
        const QString quelle = QDir(vorgaben).filePath(name);
        // QFile::copy never replaces: a file of that name stays as it is.
        if (!QFileInfo::exists(ziel) && QFileInfo(quelle).isFile())
            QFile::copy(quelle, ziel);
    }
}

Wahl waehlen(const std::optional<QString> &aufruf, const QString &programmOrdner, const QString &datenOrdner,
             const QString &vorgaben)
{
    // A relative folder counts from the current directory: started in /home/a with --station b, it
    // is /home/a/b.
    if (aufruf)
        return gewaehlt(QDir::cleanPath(QDir::current().absoluteFilePath(*aufruf)), vorgaben,
                        QStringLiteral("--station"));
    const QFileInfo programm(programmOrdner);
    // This folder is taken as it is, without ausstatten(): for such a program vorgabenOrdner()
    // names the same folder as the source.
    if (programm.isDir() && programm.isWritable() && !installiert(programmOrdner))
        return {programm.absoluteFilePath(), QString()};
    if (datenOrdner.isEmpty())
        return {QString(), QStringLiteral("Es gibt keinen Ordner für die Station: der Ordner des Programms ist "
                                          "schreibgeschützt, und weder XDG_DATA_HOME noch HOME ist gesetzt. "
                                          "Bitte mit --station ORDNER einen nennen.")};
    return gewaehlt(QDir(datenOrdner).filePath(QStringLiteral("flimmrix")), vorgaben,
                    QStringLiteral("$XDG_DATA_HOME/flimmrix"));
}

} // namespace stationsordner
