/*
 * Reads a folder's identity and modification time with a single stat.
 */
#include "ordnerstand.h"

#include <QFile>

#include <ctime>
#include <sys/stat.h>

namespace {
constexpr qint64 unscharfS = 2;
}

Ordnerstand Ordnerstand::von(const QString &ordner)
{
    struct stat st;
    if (::stat(QFile::encodeName(ordner).constData(), &st) != 0)
        return {};
    Ordnerstand s{st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), false};
    // An age of 2 s is still too fresh, 3 s will do; a time in the future is refused too.
    s.sicher = qint64(std::time(nullptr)) - s.sekunden > unscharfS;
    return s;
}
