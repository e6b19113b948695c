#pragma once
// Colour values 0x00BBGGRR (red in the lowest byte), as the record and the
// chooser keep them, to and from QColor.

#include <QColor>

namespace farbe {

inline QColor alsQColor(qint32 wert)
{
    const auto w = static_cast<quint32>(wert);
    return QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

inline qint32 alsWert(const QColor &c)
{
    return static_cast<qint32>(quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16);
}

} // namespace farbe
