#pragma once
// The program's name and version as its windows show them.

#include <QString>

inline const QString programmVersion = QStringLiteral("1.05");
inline const QString programmTitel = QStringLiteral("ATV-Flimmrix  v") + programmVersion;
