#pragma once
// The program's name and version as its windows show them.

#include <QString>

#include "flimmrix_version.h"

inline const QString programmVersion = QStringLiteral(FLIMMRIX_VERSION);
inline const QString programmTitel = QStringLiteral("ATV-Flimmrix  v") + programmVersion;
