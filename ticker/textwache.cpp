/*
 * Decides whether the watched file differs from the state last taken over. Two sources feed that
 * answer: watcher signals raise m_gemeldet, and geaendert compares a fresh stat with m_stand.
 * uebernommen settles both, so its caller must take the state with standVon before reading the
 * file, or a write during the read goes unseen.
 */
#include "textwache.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

Textwache::Textwache(QObject *eltern) : QObject(eltern)
{
    connect(&m_waechter, &QFileSystemWatcher::fileChanged, this, [this] {
        m_gemeldet = true;
        // An editor that saves by renaming leaves the watch on the old file.
        scharfMachen();
    });
    // The folder tells when a file of that name appears again.
    connect(&m_waechter, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Any entry changing in the folder can fire this, so it counts only while the file itself
        // has no watch.
        if (!m_waechter.files().contains(m_pfad)) {
            m_gemeldet = true;
            scharfMachen();
        }
    });
}

Textwache::Stand Textwache::standVon(const QString &pfad)
{
    // A failed stat gives the default state with size -1, so vanishing and reappearing both count
    // as changes.
    struct stat st;
    if (pfad.isEmpty() || ::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    return {qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size), qint64(st.st_ino)};
}

void Textwache::scharfMachen()
{
    if (m_pfad.isEmpty())
        return;
    if (!m_waechter.files().contains(m_pfad) && QFileInfo::exists(m_pfad))
        m_waechter.addPath(m_pfad);
    const QString ordner = QFileInfo(m_pfad).absolutePath();
    if (!m_waechter.directories().contains(ordner))
        m_waechter.addPath(ordner);
}

void Textwache::beobachten(const QString &pfad)
{
    if (!m_waechter.files().isEmpty())
        m_waechter.removePaths(m_waechter.files());
    if (!m_waechter.directories().isEmpty())
        m_waechter.removePaths(m_waechter.directories());
    m_pfad = pfad;
    m_gemeldet = false;
    m_stand = standVon(pfad);
    scharfMachen();
}

bool Textwache::geaendert()
{
    return !m_pfad.isEmpty() && (m_gemeldet || standVon(m_pfad) != m_stand);
}

void Textwache::uebernommen(const Stand &gelesen)
{
    m_gemeldet = false;
    m_stand = gelesen;
    scharfMachen();
}
