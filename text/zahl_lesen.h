#pragma once
// Reading the number at the start of an operator's answer, as BASIC's Val
// does: blanks, tabs and line feeds anywhere are skipped, a period is the
// decimal point, an exponent (E or D) may follow, &H and &O read hexadecimal
// and octal digits, and reading stops at the first character that cannot
// continue the number. No number gives 0.

#include <QString>

namespace zahl_lesen {

double val(const QString &text);

} // namespace zahl_lesen
