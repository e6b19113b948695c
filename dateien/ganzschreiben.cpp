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
    const auto liesGanz = [](const QString &name) -> std::optional<QByteArray> {
        QFile f;
        if (regulaer::oeffnen(f, name) != regulaer::Oeffnung::Offen)
            return std::nullopt;
        const QByteArray bytes = f.readAll();
        return f.error() == QFileDevice::NoError ? std::optional(bytes) : std::nullopt;
    };
    if (!regulaer::ersetzbar(pfad))
        return QStringLiteral("An dieser Stelle liegt keine gewöhnliche Datei dieses Namens.");
    const QFileInfo ziel(pfad);
    const QString echt = ziel.isSymLink() ? ziel.canonicalFilePath() : ziel.absoluteFilePath();
    QTemporaryFile neu(echt + QStringLiteral(".XXXXXX"));
    if (!neu.open())
        return dateifehler::grund(neu.error(), neu.errorString());
    const bool da = QFileInfo::exists(echt);
    if (da)
        neu.setPermissions(QFile::permissions(echt));
    else
        ::fchmod(neu.handle(), 0666 & ~umaske());
    if (neu.write(inhalt) != inhalt.size() || !neu.flush())
        return dateifehler::grund(neu.error(), neu.errorString());
    if (::fsync(neu.handle()) != 0)
        return dateifehler::grund(errno);
    const QByteArray von = QFile::encodeName(neu.fileName());
    const QByteArray nach = QFile::encodeName(echt);
    if (!da) {
        // Read as missing: made only if nobody made it meanwhile.
        if (!bisher.isEmpty()) {
            *veraendert = true;
            return {};
        }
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
        // The old file now lies where the new one was written.
        const std::optional<QByteArray> alt = liesGanz(neu.fileName());
        if (alt && *alt == bisher)
            return {};
        *veraendert = true;
        if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_EXCHANGE) != 0)
            return dateifehler::grund(errno);
        return {};
    }
    else if (errno != EINVAL && errno != ENOSYS)
        return dateifehler::grund(errno);
    // No swap here: compared just before, and replaced.
    if (liesGanz(echt) != std::optional(bisher)) {
        *veraendert = true;
        return {};
    }
    if (::rename(von.constData(), nach.constData()) != 0)
        return dateifehler::grund(errno);
    neu.setAutoRemove(false);
    return {};
}

} // namespace ganzschreiben
