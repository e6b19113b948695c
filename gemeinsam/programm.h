#pragma once
// The program's name and version as its windows show them.

#include <QString>

inline const QString programmTitel = QStringLiteral("ATV-Flimmrix  v1.05");
