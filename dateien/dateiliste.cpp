#include "dateiliste.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace dateiliste {
namespace {

// By name without regard to letter case; names that differ only in case in
// a fixed order all the same.
void sortieren(QStringList &namen)
{
    std::vector<std::pair<QString, QString>> paare;
    paare.reserve(size_t(namen.size()));
    for (QString &n : namen)
        paare.emplace_back(n.toLower(), std::move(n));
    std::sort(paare.begin(), paare.end());
    namen.clear();
    for (auto &p : paare)
        namen << std::move(p.second);
}

} // namespace

QStringList dateien(const QString &ordner, const QString &muster)
{
    // A link passes the filter whatever it points to: only those that lead
    // to a regular file are listed.
    QStringList namen;
    QDirIterator it(ordner, muster.split(u';', Qt::SkipEmptyParts), QDir::Files);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isFile())
            namen << it.fileName();
    }
    sortieren(namen);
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
