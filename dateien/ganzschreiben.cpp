#include "ganzschreiben.h"

#include "dateien/dateifehler.h"
#include "dateien/regulaer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <optional>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ganzschreiben {
namespace {

// The process's umask, read without setting it (setting it, even for a moment,
// would give another thread's new files the wrong rights).
mode_t umaske()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &zeile : status.readAll().split('\n'))
            if (zeile.startsWith("Umask:"))
                return mode_t(zeile.mid(6).trimmed().toUInt(nullptr, 8));
    return 077;
}

} // namespace

QString datei(const QString &pfad, const QByteArray &inhalt, Rechte rechte)
{
    if (!regulaer::ersetzbar(pfad))
        return QStringLiteral("An dieser Stelle liegt keine gewöhnliche Datei dieses Namens.");
    QSaveFile neu(pfad);
    // Never written in place: a folder that takes no new file keeps the old one.
    neu.setDirectWriteFallback(false);
    if (!neu.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Qt names a folder or file it may not write in words of its own;
        // the system says why (read-only, no rights) in the operator's.
        const QByteArray datei = QFile::encodeName(pfad);
        const QByteArray ordner = QFile::encodeName(QFileInfo(pfad).absolutePath());
        if (::access(ordner.constData(), W_OK) != 0
            || (::access(datei.constData(), F_OK) == 0 && ::access(datei.constData(), W_OK) != 0))
            return dateifehler::grund(errno);
        return dateifehler::grund(neu.error(), neu.errorString());
    }
    // Until commit, giving up removes the temporary file and leaves the old one.
    const auto aufgeben = [&neu](const QString &warum) {
        neu.cancelWriting();
        return warum;
    };
    if (rechte == Rechte::NurEigentuemer && !neu.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return aufgeben(QStringLiteral("Die Datei lässt sich nicht vor anderen Benutzern schützen."));
    if (neu.write(inhalt) != inhalt.size())
        return aufgeben(dateifehler::grund(neu.error(), neu.errorString()));
    // commit syncs too, but does not say when that fails.
    if (::fsync(neu.handle()) != 0)
        return aufgeben(dateifehler::grund(errno));
    if (!neu.commit())
        return dateifehler::grund(neu.error(), neu.errorString());
    return {};
}

QString wennUnveraendert(const QString &pfad, const QByteArray &inhalt, const QByteArray &bisher, bool *veraendert)
{
    *veraendert = false;
    if (!regulaer::ersetzbar(pfad))
        return QStringLiteral("An dieser Stelle liegt keine gewöhnliche Datei dieses Namens.");
    const QFileInfo ziel(pfad);
    const QString echt = ziel.isSymLink() ? ziel.canonicalFilePath() : ziel.absoluteFilePath();
    const QByteArray nach = QFile::encodeName(echt);

    // What lies there now, known by its inode from here on: its bytes must
    // be those the caller read. It stays open until the end, so that its
    // inode's number cannot go to another program's next file meanwhile.
    std::optional<ino_t> alt;
    QFile jetzt;
    {
        const regulaer::Oeffnung o = regulaer::oeffnen(jetzt, echt);
        if (o == regulaer::Oeffnung::NichtLesbar)
            return dateifehler::grund(jetzt.error(), jetzt.errorString());
        struct stat st;
        if (o == regulaer::Oeffnung::Offen) {
            if (::fstat(jetzt.handle(), &st) != 0)
                return dateifehler::grund(errno);
            alt = st.st_ino;
            const QByteArray bytes = jetzt.readAll();
            if (jetzt.error() != QFileDevice::NoError)
                return dateifehler::grund(jetzt.error(), jetzt.errorString());
            if (bytes != bisher) {
                *veraendert = true;
                return {};
            }
        } else if (!bisher.isEmpty()) {
            *veraendert = true;
            return {};
        }
    }

    QTemporaryFile neu(echt + QStringLiteral(".XXXXXX"));
    if (!neu.open())
        return dateifehler::grund(neu.error(), neu.errorString());
    if (alt)
        neu.setPermissions(QFile::permissions(echt));
    else
        ::fchmod(neu.handle(), 0666 & ~umaske());
    if (neu.write(inhalt) != inhalt.size() || !neu.flush())
        return dateifehler::grund(neu.error(), neu.errorString());
    if (::fsync(neu.handle()) != 0)
        return dateifehler::grund(errno);
    struct stat eigen;
    if (::fstat(neu.handle(), &eigen) != 0)
        return dateifehler::grund(errno);
    const QByteArray von = QFile::encodeName(neu.fileName());
    const auto inode = [](const QByteArray &name) -> std::optional<ino_t> {
        struct stat st;
        return ::lstat(name.constData(), &st) == 0 ? std::optional(st.st_ino) : std::nullopt;
    };

    if (!alt) {
        // Read as missing: made only if nobody made it meanwhile.
        if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) == 0) {
            neu.setAutoRemove(false);
            return {};
        }
        if (errno == EEXIST) {
            *veraendert = true;
            return {};
        }
        if (errno != EINVAL && errno != ENOSYS)
            return dateifehler::grund(errno);
    } else if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_EXCHANGE) == 0) {
        // The file that was there now lies under the temporary name: the
        // one compared, and so gone with it; or another program's, which
        // goes back at once.
        if (inode(von) == alt)
            return {};
        *veraendert = true;
        if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_EXCHANGE) != 0)
            return dateifehler::grund(errno);
        // Should a third version have come in that moment, it is the newest,
        // and takes the place of the one just put back.
        if (inode(von) != eigen.st_ino) {
            if (::rename(von.constData(), nach.constData()) != 0)
                return dateifehler::grund(errno);
            neu.setAutoRemove(false);
        }
        return {};
    } else if (errno != EINVAL && errno != ENOSYS) {
        return dateifehler::grund(errno);
    }
    // No swap here: the look just before stands for the replacement.
    if (inode(nach) != alt) {
        *veraendert = true;
        return {};
    }
    if (::rename(von.constData(), nach.constData()) != 0)
        return dateifehler::grund(errno);
    neu.setAutoRemove(false);
    return {};
}

} // namespace ganzschreiben
