/*
 * Widens a short info header by inserting zero bytes behind it, then corrects the fields that the
 * insertion makes wrong. brauchtV4Kopf admits just the sizes 52 and 56, which keeps the difference
 * to 108 positive.
 */
#include "bmp_kopf.h"

#include <QtEndian>

namespace bmp_kopf {
namespace {
constexpr int dateiKopf = 14;
constexpr quint32 v4Groesse = 108;
constexpr quint32 lcsSrgb = 0x73524742; // 'sRGB'
} // namespace

quint32 infoKopfGroesse(const QByteArray &anfang)
{
    if (anfang.size() < dateiKopf + 4 || !anfang.startsWith("BM"))
        return 0;
    return qFromLittleEndian<quint32>(anfang.constData() + dateiKopf);
}

bool brauchtV4Kopf(const QByteArray &anfang)
{
    const quint32 g = infoKopfGroesse(anfang);
    return g == 52 || g == 56;
}

QByteArray mitV4Kopf(const QByteArray &bytes)
{
    if (!brauchtV4Kopf(bytes))
        return {};
    const quint32 alt = infoKopfGroesse(bytes);
    if (quint32(bytes.size()) < dateiKopf + alt)
        return {};
    const quint32 mehr = v4Groesse - alt;

    QByteArray neu;
    neu.reserve(bytes.size() + mehr);
    neu.append(bytes.constData(), dateiKopf + alt);
    // The zeros also serve as the alpha mask that a 52-byte header lacks, meaning no alpha.
    neu.append(QByteArray(mehr, '\0'));
    neu.append(bytes.constData() + dateiKopf + alt, bytes.size() - dateiKopf - alt);

    char *d = neu.data();
    // Everything behind the old header has moved by mehr bytes, 56 or 52, so both fields grow by
    // that.
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(d + 2) + mehr, d + 2);     // file size
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(d + 10) + mehr, d + 10);   // pixel offset
    qToLittleEndian<quint32>(v4Groesse, d + dateiKopf);
    qToLittleEndian<quint32>(lcsSrgb, d + dateiKopf + 56);
    return neu;
}

} // namespace bmp_kopf
