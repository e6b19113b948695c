#pragma once
// The values the operator can choose for the ticker's speed and the picture
// change, as the menu offers them; the remote control, the side file and the
// command line take exactly these.

#include <array>

namespace takte {

// The ticker's interval in ms: "Schrift schnell", "mittelschnell", "langsam".
constexpr int schnell = 100;
constexpr int mittel = 300;
constexpr int langsam = 600;
constexpr std::array<int, 3> laufschrift{schnell, mittel, langsam};

// The automatic picture change in seconds: the 1 s test value and the three
// options of its panel.
constexpr std::array<int, 4> bildwechsel{1, 10, 30, 60};

template <typename Tafel> constexpr bool enthaelt(const Tafel &tafel, int wert)
{
    for (int w : tafel)
        if (w == wert)
            return true;
    return false;
}

} // namespace takte
