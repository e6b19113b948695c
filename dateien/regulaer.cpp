#include "regulaer.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regulaer {

bool ersetzbar(const QString &pfad)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(pfad);
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return errno == ENOENT; // a link to nothing: the new file goes where it points
    return S_ISREG(st.st_mode);
}

Oeffnung oeffnen(QFile &datei, const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    // A look first, so that a device is never opened at all; then the open
    // itself cannot wait for a pipe's writer (O_NONBLOCK), and what it
    // opened is checked again, in case the name changed in between.
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return errno == EACCES ? Oeffnung::NichtLesbar : Oeffnung::Fehlt;
    if (!S_ISREG(st.st_mode))
        return Oeffnung::Fehlt;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Oeffnung::Fehlt : Oeffnung::NichtLesbar;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Oeffnung::Fehlt;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Oeffnung::NichtLesbar;
    }
    return Oeffnung::Offen;
}

} // namespace regulaer
