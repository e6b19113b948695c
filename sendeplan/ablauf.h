#pragma once
// The schedule followed along the clock: which rule holds now, each of its
// spans taken once. A span is known by its rule and the day it began, so a
// clock that steps back (NTP, or the hour that comes twice when summer time
// ends) neither ends a span that has begun nor brings back one that ended;
// a clock that steps forward ends a span it passed the end of, and skips
// one that began and ended in the gap. A step back of more than an hour
// before a span's start is a clock being set: what holds is looked up anew.

#include "sendeplan/regeln.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <optional>

namespace sendeplan {

class Ablauf
{
public:
    // The rules from now on; a span that runs goes on when the new plan has
    // the same rule (its line may have moved).
    void setzePlan(const Plan &plan);

    // The clock reads jetzt (local time): true when what holds changed.
    bool schritt(const QDateTime &jetzt);

    // The rule that holds (none: the operator's settings), and until when.
    const Regel *regel() const { return m_laufend ? &m_laufend->regel : nullptr; }
    QDateTime bis() const { return m_laufend ? m_laufend->bis : QDateTime(); }

private:
    struct Spanne
    {
        Regel regel;
        QDate tag; // the day it began on
        QDateTime von, bis;
    };
    struct Erledigt
    {
        int zeile;
        QDate tag;
    };
    bool erledigt(const Regel &r, const QDate &tag) const;
    // The first rule that holds at jetzt and whose span has not ended yet.
    std::optional<Spanne> suchen(const QDateTime &jetzt) const;

    Plan m_plan;
    std::optional<Spanne> m_laufend;
    QList<Erledigt> m_erledigt;
    // The plan took away the rule that held.
    bool m_weg = false;
};

} // namespace sendeplan
