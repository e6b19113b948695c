#pragma once
// The values the operator can choose for the ticker's speed and the picture
// change, as the menu offers them; the remote control, the side file and the
// command line take exactly these, and name them from here in their messages.

#include "text/aufzaehlung.h"

#include <QString>
#include <QStringList>

#include <array>

namespace takte {

// The ticker's interval in ms: "Schrift schnell", "mittelschnell", "langsam".
constexpr int schnell = 100;
constexpr int mittel = 300;
constexpr int langsam = 600;
constexpr std::array<int, 3> laufschrift{schnell, mittel, langsam};

// The automatic picture change in seconds: the test value of "Automatischer
// Bildwechsel", then the three options of its panel.
constexpr int test = 1;
constexpr std::array<int, 4> bildwechsel{test, 10, 30, 60};
// Where the change can also be switched off: 0.
constexpr int aus = 0;
constexpr std::array<int, 5> bildwechselOderAus{aus, bildwechsel[0], bildwechsel[1], bildwechsel[2], bildwechsel[3]};

template <typename Tafel> constexpr bool enthaelt(const Tafel &tafel, int wert)
{
    for (int w : tafel)
        if (w == wert)
            return true;
    return false;
}

// A choice as the remote page names it (the page builds its controls from
// these, sent with the server's greeting).
struct Wahl
{
    int wert;
    const char *name;
};
// The speeds in the menu's order.
constexpr std::array<Wahl, 3> laufschriftWahl{{{langsam, "langsam"}, {mittel, "mittelschnell"}, {schnell, "schnell"}}};
constexpr std::array<Wahl, 5> bildwechselWahl{{{aus, "aus"},
                                               {bildwechsel[0], "jede Sekunde"},
                                               {bildwechsel[1], "alle 10 Sekunden"},
                                               {bildwechsel[2], "alle 30 Sekunden"},
                                               {bildwechsel[3], "jede Minute"}}};

template <typename Tafel, std::size_t N> constexpr bool dieselben(const Tafel &werte, const std::array<Wahl, N> &wahl)
{
    if (werte.size() != N)
        return false;
    for (const Wahl &w : wahl)
        if (!enthaelt(werte, w.wert))
            return false;
    return true;
}
static_assert(dieselben(laufschrift, laufschriftWahl) && dieselben(bildwechselOderAus, bildwechselWahl));

// The values joined by trenner, the last one by letzter: "100, 300 oder 600".
template <typename Tafel>
QString aufzaehlung(const Tafel &tafel, const QString &trenner = QStringLiteral(", "),
                    const QString &letzter = QStringLiteral(" oder "))
{
    QStringList teile;
    for (int w : tafel)
        teile << QString::number(w);
    return text::aufzaehlung(teile, trenner, letzter);
}

} // namespace takte
