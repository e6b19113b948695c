#pragma once
// The file lists of the choosers: the files of one folder whose names match
// patterns such as "*.bmp;*.WMF;*.ICO" (split at ";", matched without regard
// to letter case), sorted by name without regard to letter case. Only
// regular files (or links to them) are listed: no folders, pipes, devices or
// hidden files.

#include <QString>
#include <QStringList>

namespace dateiliste {

QStringList dateien(const QString &ordner, const QString &muster);

// The folders inside ordner, sorted the same way; hidden ones left out.
QStringList ordner(const QString &ordner);

} // namespace dateiliste
