#pragma once
// Things that are no regular file, put where the program expects one: a
// named pipe nobody writes to, a link to one, a link to a device that never
// ends, a folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// art: "fifo", "link-fifo", "geraet" (a link to /dev/zero) or "ordner".
// Whatever was at pfad goes first.
inline bool sonderdatei(const QString &pfad, const QByteArray &art)
{
    QFile::remove(pfad);
    const QByteArray name = QFile::encodeName(pfad);
    if (art == "fifo")
        return ::mkfifo(name.constData(), 0644) == 0;
    if (art == "link-fifo") {
        const QByteArray rohr = name + ".rohr";
        return ::mkfifo(rohr.constData(), 0644) == 0 && ::symlink(rohr.constData(), name.constData()) == 0;
    }
    if (art == "geraet")
        return ::symlink("/dev/zero", name.constData()) == 0;
    if (art == "ordner")
        return QDir().mkpath(pfad);
    return false;
}
