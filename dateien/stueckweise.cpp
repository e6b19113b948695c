/*
 * Collects pieces in a hidden temporary file; the first failure's reason stays in m_fehler and
 * turns later calls away.
 */
#include "stueckweise.h"

#include "dateien/dateifehler.h"

#include <QDir>

#include <cerrno>
#include <unistd.h>

Stueckweise::Stueckweise(const QString &ordner)
    : m_datei(QDir(ordner).filePath(QStringLiteral(".flimmrix-empfang-XXXXXX")))
{
    if (!m_datei.open())
        m_fehler = dateifehler::grund(m_datei.error(), m_datei.errorString());
}

bool Stueckweise::anhaengen(const QByteArray &stueck)
{
    if (!m_fehler.isEmpty())
        return false;
    // A full disk may show only at the flush, so each piece leaves Qt's buffer here; the later
    // fsync reaches only what has left it.
    if (m_datei.write(stueck) != stueck.size() || !m_datei.flush())
        m_fehler = dateifehler::grund(m_datei.error(), m_datei.errorString());
    return m_fehler.isEmpty();
}

bool Stueckweise::abschliessen()
{
    if (!m_fehler.isEmpty())
        return false;
    if (::fsync(m_datei.handle()) != 0)
        m_fehler = dateifehler::grund(errno);
    m_datei.close();
    return m_fehler.isEmpty();
}
