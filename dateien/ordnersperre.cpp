#include "ordnersperre.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Ordnersperre::Ergebnis Ordnersperre::nehmen(QString *fehler)
{
    if (m_fd >= 0)
        return Ergebnis::Genommen;
    const QByteArray pfad = QFile::encodeName(m_pfad);
    const auto misslungen = [&](int fehlernummer) {
        if (fehler)
            *fehler = QString::fromLocal8Bit(std::strerror(fehlernummer));
        return Ergebnis::Fehler;
    };
    // A program that ends removes the file while holding its lock; whoever
    // opened it just before then holds a lock on a file no longer there, and
    // tries the file now in its place.
    for (int versuch = 0; versuch < 100; ++versuch) {
        // Only the station's user may open it: anyone who could would hold a
        // shared lock on it and keep the station from starting.
        const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return misslungen(errno);
        struct stat eigen;
        if (::fstat(fd, &eigen) == 0 && (eigen.st_mode & 077) && ::fchmod(fd, 0600) != 0) {
            const int e = errno;
            ::close(fd);
            return misslungen(e);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            return e == EWOULDBLOCK ? Ergebnis::Belegt : misslungen(e);
        }
        struct stat offen, benannt;
        if (::fstat(fd, &offen) == 0 && ::stat(pfad.constData(), &benannt) == 0 && offen.st_dev == benannt.st_dev
            && offen.st_ino == benannt.st_ino) {
            // Only a note for people: the lock holds without it.
            const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
            [[maybe_unused]] const bool notiert =
                ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
            m_fd = fd;
            return Ergebnis::Genommen;
        }
        ::close(fd);
    }
    return misslungen(EAGAIN);
}

Ordnersperre::~Ordnersperre()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_pfad).constData());
    ::close(m_fd);
}
