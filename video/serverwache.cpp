/*
 * Finds the server connection by comparing the port's descriptors before and after connecting,
 * then weighs its received bytes against its sent bytes.
 */
#include "serverwache.h"

#include "dateien/leitung.h"

#include <algorithm>

void Serverwache::beginnen(quint16 port)
{
    m_port = port;
    m_leitung = -1;
    // Taken after connecting, this list would already hold the new descriptor, and zuViel would
    // never pick it.
    m_vorher = leitung::verbindungenZu(port);
    m_suche.invalidate();
}

bool Serverwache::zuViel()
{
    if (m_leitung < 0) {
        // Looked for now and then while FFmpeg connects.
        if (m_suche.isValid() && m_suche.elapsed() < 10)
            return false;
        m_suche.start();
        for (int fd : leitung::verbindungenZu(m_port))
            if (!m_vorher.contains(fd))
                m_leitung = fd;
        if (m_leitung < 0)
            return false;
    }
    const qint64 empfangen = leitung::empfangeneBytes(m_leitung);
    // After 4 GiB sent the limit is 16 MiB + 1 MiB = 17 MiB; a negative sent count adds nothing.
    if (empfangen <= grundMenge + std::max<qint64>(0, leitung::gesendeteBytes(m_leitung)) / anteil)
        return false;
    m_grund = QStringLiteral("Der Streaming-Server schickt weit mehr, als ein Server einem Sender je schickt "
                             "(%1 MiB); die Verbindung ist beendet.")
                  .arg(empfangen >> 20);
    return true;
}
