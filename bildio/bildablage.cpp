#include "bildablage.h"

#include "bildio/bild.h"
#include "dateien/dateifehler.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bildablage {
namespace {

Ergebnis fehler(const QString &text)
{
    return {QString(), text};
}

// Renames without replacing: false with EEXIST when ziel is there. Where the
// file system cannot say so in one step, a link does it; where it has no
// links either, a look first leaves a moment in which a file can come.
bool umbenennenOhneErsetzen(const QByteArray &von, const QByteArray &ziel)
{
    if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, ziel.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(von.constData(), ziel.constData()) == 0) {
        ::unlink(von.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (::access(ziel.constData(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(von.constData(), ziel.constData()) == 0;
}

} // namespace

Ergebnis ablegen(const QString &ordner, const QString &name, const QByteArray &daten, bool ersetzen, const Ladeart &art)
{
    const QString ziel = QDir(ordner).filePath(name);
    {
        QByteArray kopie = daten;
        QBuffer puffer(&kopie);
        puffer.open(QIODevice::ReadOnly);
        const Ladeergebnis e = bild_aus(puffer, name, art);
        if (!e.ok())
            return fehler(e.fehler);
    }
    if (!ersetzen && QFileInfo::exists(ziel))
        return fehler(QStringLiteral("„%1“ gibt es im Stationsordner schon.").arg(name));

    // Hidden, so that no list of the folder takes it while it is written.
    QTemporaryFile neu(QDir(ordner).filePath(QStringLiteral(".flimmrix-empfang-XXXXXX")));
    const auto schreibfehler = [](const QString &warum) {
        return fehler(QStringLiteral("Das Bild lässt sich nicht im Stationsordner ablegen: %1").arg(warum));
    };
    if (!neu.open() || neu.write(daten) != daten.size() || !neu.flush())
        return schreibfehler(dateifehler::grund(neu.error(), neu.errorString()));
    if (::fsync(neu.handle()) != 0)
        return schreibfehler(dateifehler::grund(errno));
    neu.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray von = QFile::encodeName(neu.fileName());
    const QByteArray nach = QFile::encodeName(ziel);
    const bool ok = ersetzen ? ::rename(von.constData(), nach.constData()) == 0 : umbenennenOhneErsetzen(von, nach);
    if (!ok)
        return fehler(errno == EEXIST ? QStringLiteral("„%1“ gibt es im Stationsordner schon.").arg(name)
                                      : QStringLiteral("Das Bild lässt sich nicht als „%1“ ablegen: %2.")
                                            .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    // Renamed: nothing left to remove.
    neu.setAutoRemove(false);
    return {ziel, {}};
}

} // namespace bildablage
