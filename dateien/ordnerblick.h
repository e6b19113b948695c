#pragma once
// The list of one folder's matching files (as dateiliste::dateien gives
// it), read again only when the folder changed. A folder's modification
// time moves whenever a file is added, removed or renamed in it, so a picture
// copied in joins the list at the next look; a folder of many thousand
// pictures is not read again at every tick of the picture change.

#include <QString>
#include <QStringList>

#include <sys/types.h>

class Ordnerblick
{
public:
    explicit Ordnerblick(QString muster) : m_muster(std::move(muster)) {}

    const QStringList &dateien(const QString &ordner);

private:
    struct Stand
    {
        dev_t geraet = 0;
        ino_t knoten = 0;
        qint64 sekunden = -1;
        qint64 nanosekunden = 0;
        bool operator==(const Stand &o) const
        {
            return geraet == o.geraet && knoten == o.knoten && sekunden == o.sekunden && nanosekunden == o.nanosekunden;
        }
    };

    QString m_muster;
    QString m_ordner;
    Stand m_stand;
    QStringList m_dateien;
};
