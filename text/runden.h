#pragma once
// Whole numbers the way the record and the lead-in need them: halves go to the
// even neighbour (10.5 -> 10, 11.5 -> 12), results outside 16 bits are clamped.

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace runden {

inline double halbZuGerade(double wert)
{
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    if (rest > 0.5)
        return unten + 1;
    if (rest < 0.5)
        return unten;
    return std::fmod(unten, 2.0) == 0 ? unten : unten + 1;
}

inline qint16 auf16Bit(double wert)
{
    if (std::isnan(wert))
        return 0;
    const double r = halbZuGerade(wert);
    if (r < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (r > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(r);
}

} // namespace runden
