#include "ablauf.h"

#include <utility>

namespace sendeplan {
namespace {

// A rule as the operator sees it: its line may move, it stays the same rule.
bool gleich(Regel a, const Regel &b)
{
    a.zeile = b.zeile;
    return a == b;
}

// Summer time's hour, and the most a clock may be stepped back without
// being set anew.
constexpr qint64 rueckschritt = 3600;

} // namespace

void Ablauf::setzePlan(const Plan &plan)
{
    m_plan = plan;
    if (!m_laufend)
        return;
    // Where the running rule stands now, and what became of the ended ones.
    const Regel *bleibt = nullptr;
    for (const Regel &r : m_plan.regeln)
        if (gleich(r, m_laufend->regel)) {
            bleibt = &r;
            break;
        }
    if (bleibt)
        m_laufend->regel = *bleibt;
    else {
        m_laufend.reset();
        m_weg = true;
    }
    m_erledigt.clear();
}

bool Ablauf::erledigt(const Regel &r, const QDate &tag) const
{
    for (const Erledigt &e : m_erledigt)
        if (e.zeile == r.zeile && e.tag == tag)
            return true;
    return false;
}

std::optional<Ablauf::Spanne> Ablauf::suchen(const QDateTime &jetzt) const
{
    for (const Regel &r : m_plan.regeln) {
        const QDateTime von = beginn(r, jetzt);
        if (!von.isValid())
            continue;
        // Known by the day it began on (a span across midnight began the day before).
        if (!erledigt(r, von.date()))
            return Spanne{r, von.date(), von, ende(r, jetzt)};
    }
    return std::nullopt;
}

bool Ablauf::schritt(const QDateTime &jetzt)
{
    if (!jetzt.isValid())
        return false;
    // Ended spans older than two days are no longer met.
    m_erledigt.removeIf([&jetzt](const Erledigt &e) { return e.tag < jetzt.date().addDays(-2); });
    std::optional<Spanne> vorher = m_laufend;
    if (m_laufend && jetzt >= m_laufend->bis) {
        m_erledigt.append({m_laufend->regel.zeile, m_laufend->tag});
        m_laufend.reset();
    }
    std::optional<Spanne> neu = suchen(jetzt);
    // A clock stepped back a little keeps the span it had begun.
    if (m_laufend && jetzt < m_laufend->von && m_laufend->von.secsTo(jetzt) >= -rueckschritt
        && (!neu || neu->regel.zeile != m_laufend->regel.zeile))
        neu = m_laufend;
    m_laufend = neu;
    const auto kennung = [](const std::optional<Spanne> &s) {
        return s ? std::pair(s->regel.zeile, s->tag) : std::pair(0, QDate());
    };
    return std::exchange(m_weg, false) || kennung(vorher) != kennung(m_laufend);
}

} // namespace sendeplan
