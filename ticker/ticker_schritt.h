#pragma once
// The ticker's stepping, on the ticker state the main window keeps. Each tick
// drops the first character of what the ticker line shows, so the text moves
// one character to the left; after the last character the line is empty for
// one tick and the next line follows.

#include "gemeinsam/zustand.h"

#include <optional>

// What the ticker line is to show: the last rest characters of an entry.
struct TickerAnzeige
{
    const QString *eintrag;
    int rest;
    int ab() const { return int(eintrag->size()) - rest; }
};

namespace ticker {

// What the callers of a new load reset first: the ticker stands until the
// load succeeds.
void vor_dem_laden(TickerZustand &t);

// Puts the lead-in in front of every line and starts at the first line. A
// file without ticker lines leaves nothing from an earlier file behind.
void uebernehmen(TickerZustand &t, const QStringList &zeilen);

// One tick. Returns what the ticker line is to show now, or nothing when it
// keeps what it shows (stopped, nothing loaded, no lines).
std::optional<TickerAnzeige> text_schritt(TickerZustand &t);

void text_von_vorn(TickerZustand &t);

// The characters still to run in this pass: the current line's rest and the
// lines after it.
qint64 restDesDurchlaufs(const TickerZustand &t);

} // namespace ticker
