#pragma once
// The window's coordinate unit: 1/1440 inch, 15 to a device-independent pixel
// at 96 dpi. Layout maths stays in twips; widgets convert at their boundary.

#include <QtGlobal>

#include <cmath>

namespace twips {

constexpr double proPixel = 15.0;

constexpr double ausPixel(double pixel) { return pixel * proPixel; }

inline int zuPixel(double twips) { return static_cast<int>(std::lround(twips / proPixel)); }

} // namespace twips
