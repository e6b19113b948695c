/*
 * Keeps one picture current by redrawing only what is marked as changed or, for the clock, what a
 * new second asks for. auffrischen clears the marks and adds the drawn area to what abholen later
 * hands out.
 */
#include "leinwand.h"

#include <QPainter>

Leinwand::Leinwand(const QSize &groesse, std::unique_ptr<Sendemaler> maler)
    : m_bild(groesse, QImage::Format_RGB32), m_maler(std::move(maler))
{
}

QRect Leinwand::auffrischen(const Sendestand &s)
{
    if (aktuell(s.zeit))
        return {};
    const qint64 sekunde = s.zeit.toSecsSinceEpoch();
    const bool uhrNeu = sekunde != m_uhrSekunde;
    QPainter p(&m_bild);
    QRect neu;
    if (m_allesNeu) {
        neu = m_maler->malen(p, s, m_bild.size(), Sendemaler::Teil::Alles);
    } else {
        if (m_zeileNeu)
            neu = m_maler->malen(p, s, m_bild.size(), Sendemaler::Teil::Zeile);
        // With the clock hidden malen returns an empty rectangle, and united leaves neu unchanged.
        if (uhrNeu)
            neu = neu.united(m_maler->malen(p, s, m_bild.size(), Sendemaler::Teil::Uhr));
    }
    m_allesNeu = m_zeileNeu = false;
    m_uhrSekunde = sekunde;
    m_seitAbgeholt = m_seitAbgeholt.united(neu);
    return neu;
}
