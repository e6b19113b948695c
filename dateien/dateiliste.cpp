#include "dateiliste.h"

#include <QDir>

namespace dateiliste {

QStringList dateien(const QString &ordner, const QString &muster)
{
    QDir d(ordner);
    d.setNameFilters(muster.split(u';', Qt::SkipEmptyParts));
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    // A link passes the filter whatever it points to: only those that lead
    // to a regular file are listed.
    QStringList namen;
    for (const QFileInfo &info : d.entryInfoList())
        if (info.isFile())
            namen << info.fileName();
    return namen;
}

QStringList ordner(const QString &ordner)
{
    QDir d(ordner);
    d.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

} // namespace dateiliste
