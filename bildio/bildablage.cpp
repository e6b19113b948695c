/*
 * Checks a received picture by decoding it, then moves it to its final name in the station folder.
 * Each step that fails returns at once with a German message and an empty path. The rename comes
 * last, so a refusal leaves the received file under its old name. Helpers report failure through
 * errno, which the caller turns into the message.
 */
#include "bildablage.h"

#include "bildio/bild.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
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
    // EINVAL and ENOSYS mean the flag or the call is not supported here; other errors, EEXIST
    // among them, are final and stay in errno for ablegen.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(von.constData(), ziel.constData()) == 0) {
        ::unlink(von.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (::access(ziel.constData(), F_OK) == 0) {
        // A successful access() sets no errno, yet ablegen picks its message by it.
        errno = EEXIST;
        return false;
    }
    return ::rename(von.constData(), ziel.constData()) == 0;
}

} // namespace

Ergebnis ablegen(const QString &ordner, const QString &name, const QString &empfangen, bool ersetzen, Ladeart art)
{
    const QString ziel = QDir(ordner).filePath(name);
    {
        QFile datei(empfangen);
        if (!datei.open(QIODevice::ReadOnly))
            return fehler(QStringLiteral("Das empfangene Bild ist verschwunden."));
        if (datei.size() > groessteDatei)
            return fehler(QStringLiteral("Das Bild ist größer als %1 MiB.").arg(groessteDatei >> 20));
        // Only ever lowers the limit: a station's smaller one stays.
        art.grenze = std::min(art.grenze, grenze);
        // Decoded only for the verdict; the pixels are dropped at the end of this block.
        const Ladeergebnis e = bild_aus(datei, name, art);
        if (!e.ok())
            return fehler(e.fehler);
    }
    if (!ersetzen && QFileInfo::exists(ziel))
        return fehler(QStringLiteral("„%1“ gibt es im Stationsordner schon.").arg(name));
    // Set before the rename, so the picture never appears under its final name with the old
    // permissions.
    QFile::setPermissions(empfangen, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther);
    const QByteArray von = QFile::encodeName(empfangen);
    const QByteArray nach = QFile::encodeName(ziel);
    // With ersetzen false this decides, even if a file came after the look above.
    const bool ok = ersetzen ? ::rename(von.constData(), nach.constData()) == 0 : umbenennenOhneErsetzen(von, nach);
    if (!ok)
        return fehler(errno == EEXIST ? QStringLiteral("„%1“ gibt es im Stationsordner schon.").arg(name)
                                      : QStringLiteral("Das Bild lässt sich nicht als „%1“ ablegen: %2.")
                                            .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    return {ziel, {}};
}

} // namespace bildablage
