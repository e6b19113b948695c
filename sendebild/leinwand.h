#pragma once
// The air picture drawn once for every output of one size. The video stream
// draws its frames here; an air screen of the stream's size (a transmitter
// screen fed the same picture as the modulator) copies its pixels from here
// instead of drawing them again, so that a ticker step is drawn once, not
// once per output. Whichever output comes first after a change brings the
// picture up to date; the other finds it done.

#include "sendebild/sendemaler.h"

#include <QImage>

#include <memory>

class Leinwand
{
public:
    Leinwand(const QSize &groesse, std::unique_ptr<Sendemaler> maler);

    const QImage &bild() const { return m_bild; }

    // What changed in the air picture since: everything, or the ticker line.
    void allesNeu() { m_allesNeu = true; }
    void zeileNeu() { m_zeileNeu = true; }

    // Nothing changed, and the clock shows zeit's second.
    bool aktuell(const QDateTime &zeit) const
    {
        return !m_allesNeu && !m_zeileNeu && zeit.toSecsSinceEpoch() == m_uhrSekunde;
    }
    // Draws what changed into the picture, with the clock as at s.zeit (each
    // output asks for its own moment: a frame's, or now). Returns what was
    // drawn now.
    QRect auffrischen(const Sendestand &s);
    // What was drawn since the last call: for the one output that works on
    // the changed pixels themselves (the stream converts them to video).
    QRect abholen() { return std::exchange(m_seitAbgeholt, QRect()); }

private:
    QImage m_bild;
    std::unique_ptr<Sendemaler> m_maler;
    bool m_allesNeu = true;
    bool m_zeileNeu = false;
    qint64 m_uhrSekunde = -1; // the second the clock in the picture shows
    QRect m_seitAbgeholt;
};
