#pragma once
// The list of one folder's matching files (as dateiliste::dateien gives
// it), read again only when the folder changed. A folder's modification
// time moves whenever a file is added, removed or renamed in it, so a picture
// copied in joins the list at the next look; a folder of many thousand
// pictures is not read again at every tick of the picture change.

#include "dateien/ordnerstand.h"

#include <QString>
#include <QStringList>

class Ordnerblick
{
public:
    explicit Ordnerblick(QString muster) : m_muster(std::move(muster)) {}

    const QStringList &dateien(const QString &ordner);
    // Another pattern: the next look reads the folder again.
    void setzeMuster(const QString &muster)
    {
        if (muster != m_muster) {
            m_muster = muster;
            m_ordner.clear();
        }
    }

private:
    QString m_muster;
    QString m_ordner;
    Ordnerstand m_stand;
    QStringList m_dateien;
};
