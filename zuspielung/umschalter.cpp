#include "umschalter.h"

#include <algorithm>

Umschalter::Umschalter(const Zuspielangaben &angaben) : m_angaben(angaben)
{
}

bool Umschalter::stehtStill(qint64 jetzt) const
{
    return m_angaben.standbildMs > 0 && m_gleichSeit >= 0 && jetzt - m_gleichSeit >= m_angaben.standbildMs;
}

void Umschalter::bild(qint64 jetzt, quint64 kennung)
{
    if (m_gleichSeit < 0 || kennung != m_kennung) {
        m_kennung = kennung;
        m_gleichSeit = jetzt;
    }
    m_letztes = jetzt;
    if (m_gueltigSeit < 0 && !stehtStill(jetzt))
        m_gueltigSeit = jetzt;
}

void Umschalter::verloren(qint64)
{
    m_gueltigSeit = -1;
    m_letztes = -1;
    m_gleichSeit = -1;
}

bool Umschalter::gueltig(qint64 jetzt) const
{
    return m_gueltigSeit >= 0 && m_letztes >= 0 && jetzt < frist() && (m_vorrang == Vorrang::Immer || !stehtStill(jetzt));
}

qint64 Umschalter::frist() const
{
    return m_letztes < 0 ? -1 : m_letztes + std::max(0, m_angaben.abfallMs - anzeigeMs);
}

bool Umschalter::aufSendung(qint64 jetzt)
{
    const bool gut = gueltig(jetzt);
    if (!gut) {
        // Dropped: a run that comes next starts its hold anew, and the
        // time-out is spent.
        m_gueltigSeit = -1;
        m_gesperrt = false;
    }
    bool auf = false;
    switch (m_vorrang) {
    case Vorrang::Testbild:
        break;
    case Vorrang::Immer:
        auf = gut;
        break;
    case Vorrang::WennGueltig:
        if (m_auf && gut && m_angaben.zeitlimitMin > 0 && jetzt - m_seit >= qint64(m_angaben.zeitlimitMin) * 60000)
            m_gesperrt = true;
        // Held by the pictures themselves: a signal that stopped just before
        // the hold ran out is not on air for the drop time.
        auf = gut && !m_gesperrt && m_letztes - m_gueltigSeit >= m_angaben.haltenMs;
        break;
    }
    if (auf != m_auf) {
        m_auf = auf;
        m_seit = jetzt;
    }
    return auf;
}
