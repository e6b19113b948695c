/*
 * Answers from the kept list while folder and stamp still match.
 */
#include "ordnerblick.h"

#include "dateien/dateiliste.h"

const QStringList &Ordnerblick::dateien(const QString &ordner)
{
    // Taken before the listing, so a change during the reading can still show next time.
    const Ordnerstand jetzt = Ordnerstand::von(ordner);
    if (!(ordner == m_ordner && m_stand.gilt(jetzt))) {
        m_dateien = dateiliste::dateien(ordner, m_muster);
        m_ordner = ordner;
        m_stand = jetzt;
    }
    return m_dateien;
}
