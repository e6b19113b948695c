/*
 * Sorts a failed write into one of four German sentences and puts the system's own text behind it;
 * an errno is first mapped to Qt's error kind, so both ways in give the same wording.
 */
#include "dateifehler.h"

#include <cerrno>
#include <cstring>

namespace dateifehler {

QString grund(QFileDevice::FileError fehler, const QString &system)
{
    QString text;
    switch (fehler) {
    case QFileDevice::ResourceError:
        text = QStringLiteral("Der Datenträger ist voll.");
        break;
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        text = QStringLiteral("Im Ordner darf nicht geschrieben werden, oder der Name ist belegt.");
        break;
    case QFileDevice::RenameError:
        text = QStringLiteral("Die neue Datei konnte nicht an die Stelle der alten treten.");
        break;
    default:
        text = QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
        break;
    }
    // Without a system text the sentence stands alone, with no empty brackets.
    return system.isEmpty() ? text : text + QStringLiteral(" (") + system + u')';
}

QString grund(int fehlernummer)
{
    QFileDevice::FileError art = QFileDevice::WriteError;
    // A used-up quota counts as a full disk. A number in neither list, such as EIO, stays
    // WriteError and gets the default sentence.
    if (fehlernummer == ENOSPC || fehlernummer == EDQUOT)
        art = QFileDevice::ResourceError;
    else if (fehlernummer == EACCES || fehlernummer == EPERM || fehlernummer == EROFS)
        art = QFileDevice::PermissionsError;
    return grund(art, QString::fromLocal8Bit(std::strerror(fehlernummer)));
}

} // namespace dateifehler
