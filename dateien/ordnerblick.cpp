#include "ordnerblick.h"

#include "dateien/dateiliste.h"

#include <QFile>

#include <sys/stat.h>
#include <ctime>

namespace {

// File systems that keep coarse times (whole or even two seconds) cannot
// tell a change from the moment before it: a folder changed that recently
// is read every time.
constexpr qint64 unscharfS = 2;

} // namespace

const QStringList &Ordnerblick::dateien(const QString &ordner)
{
    struct stat st;
    Stand jetzt;
    bool sicher = false;
    if (::stat(QFile::encodeName(ordner).constData(), &st) == 0) {
        jetzt = {st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
        sicher = qint64(std::time(nullptr)) - jetzt.sekunden > unscharfS;
    }
    if (!(sicher && ordner == m_ordner && jetzt == m_stand)) {
        m_dateien = dateiliste::dateien(ordner, m_muster);
        m_ordner = ordner;
        m_stand = sicher ? jetzt : Stand{};
    }
    return m_dateien;
}
