/*
 * Admits a connection only when its range's bucket and the shared one both hold a whole token,
 * refilled by elapsed time.
 */
#include "andrang.h"

#include <algorithm>

void Andrang::Eimer::fuellen(double rate, qint64 jetztMs)
{
    // At rate 10, 250 ms add 2.5, up to 20; a clock set back adds nothing.
    marken = std::min(2 * rate, marken + double(std::max<qint64>(0, jetztMs - stand)) * rate / 1000.0);
    stand = jetztMs;
}

bool Andrang::zulassen(const QString &bereich, bool belastet, qint64 jetztMs)
{
    m_alle.fuellen(insgesamt, jetztMs);
    // With 51 needed, a burdened address cannot draw the total below 50.
    if (m_alle.marken < (belastet ? insgesamt + 1 : 1))
        return false;
    auto e = m_bereiche.find(bereich);
    if (e == m_bereiche.end()) {
        // Full buckets say nothing a new one would not: they go first.
        if (m_bereiche.size() >= hoechstensBereiche)
            for (auto it = m_bereiche.begin(); it != m_bereiche.end();) {
                it->fuellen(jeBereich, jetztMs);
                it = it->marken >= 2 * jeBereich ? m_bereiche.erase(it) : std::next(it);
            }
        if (m_bereiche.size() >= hoechstensBereiche)
            return false;
        e = m_bereiche.insert(bereich, Eimer{2 * jeBereich, jetztMs});
    }
    e->fuellen(jeBereich, jetztMs);
    if (e->marken < 1)
        return false;
    // Taken only after both checks, so a refusal costs neither bucket.
    e->marken -= 1;
    m_alle.marken -= 1;
    return true;
}
