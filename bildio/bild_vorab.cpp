/*
 * Finds the path and loads its picture in one async task; the future holds the result for a single
 * taker, and destruction waits for the task.
 */
#include "bild_vorab.h"

#include <QDir>

BildVorab::BildVorab(std::function<QString()> pfad)
    : m_ergebnis(std::async(std::launch::async, [pfad = std::move(pfad)] {
          Ergebnis e;
          e.pfad = pfad();
          if (!e.pfad.isEmpty())
              e.geladen = bilddatei_laden(e.pfad);
          return e;
      }))
{
}

BildVorab::~BildVorab()
{
    if (m_ergebnis.valid())
        m_ergebnis.wait();
}

std::optional<Ladeergebnis> BildVorab::nehmen(const QString &pfad)
{
    if (!m_ergebnis.valid())
        return std::nullopt;
    // get() empties the future, so even a request for another path uses up the picture.
    Ergebnis e = m_ergebnis.get();
    if (e.pfad.isEmpty() || QDir::cleanPath(e.pfad) != QDir::cleanPath(pfad))
        return std::nullopt;
    return std::move(e.geladen);
}
