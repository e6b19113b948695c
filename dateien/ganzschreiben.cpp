#include "ganzschreiben.h"

#include "dateien/dateifehler.h"
#include "dateien/regulaer.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace ganzschreiben {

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

} // namespace ganzschreiben
