#include "dateiliste.h"

#include <QDir>

namespace dateiliste {

QStringList dateien(const QString &ordner, const QString &muster)
{
    QDir d(ordner);
    d.setNameFilters(muster.split(u';', Qt::SkipEmptyParts));
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

QStringList ordner(const QString &ordner)
{
    QDir d(ordner);
    d.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

} // namespace dateiliste
