#include "bildumfang.h"

#include "wmf/dib_umfang.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace bildumfang {
namespace {

constexpr qsizetype dateiKopf = 14;
constexpr qsizetype verzeichnisKopf = 6;
constexpr qsizetype verzeichnisEintrag = 16;
// Icon readers take 40 bytes of header whatever its size field says.
constexpr qint64 symbolKopf = 40;

quint32 u32(QByteArrayView d, qsizetype i)
{
    return qFromLittleEndian<quint32>(d.data() + i);
}

} // namespace

bool bmpGanz(QByteArrayView datei)
{
    if (datei.size() < dateiKopf || !datei.startsWith("BM"))
        return false;
    const auto k = dib::kopf(datei.sliced(dateiKopf));
    if (!k || datei.size() - dateiKopf < qint64(k->groesse))
        return false;
    // The rows begin where the file header says, but never before the
    // colour table's end: a reader goes on from there when the offset is
    // smaller.
    const qint64 pixelAb = std::max<qint64>(u32(datei, 10), dateiKopf + k->vorDenPixeln());
    return pixelAb <= datei.size() && dib::pixelVollstaendig(*k, datei.sliced(pixelAb));
}

bool icoBildGanz(QByteArrayView datei, int index)
{
    const qint64 eintrag = verzeichnisKopf + qint64(index) * verzeichnisEintrag;
    if (index < 0 || datei.size() < eintrag + verzeichnisEintrag)
        return false;
    const qint64 ab = u32(datei, eintrag + 12);
    if (ab >= datei.size())
        return false;
    const QByteArrayView bild = datei.sliced(ab);
    if (bild.startsWith("\x89PNG\r\n\x1a\n"))
        return true;
    const auto k = dib::kopf(bild);
    if (!k || k->bits <= 0)
        return false;
    // Width and height as the directory gives them (0: 256, or the header's).
    const qint64 breite = quint8(datei[eintrag]) ? quint8(datei[eintrag]) : k->breite;
    const qint64 hoehe = quint8(datei[eintrag + 1]) ? quint8(datei[eintrag + 1]) : k->hoehe / 2;
    if (breite <= 0 || hoehe <= 0 || breite > 256 || hoehe > 256)
        return false;
    const qint64 farben = k->bits <= 8 ? k->farben() : 0;
    const qint64 farbZeile = (breite * k->bits + 31) / 32 * 4;
    // Below 16 bits a one-bit mask follows the colour rows.
    const qint64 maskenZeile = k->bits < 16 ? (breite + 31) / 32 * 4 : 0;
    return symbolKopf + farben * 4 + hoehe * (farbZeile + maskenZeile) <= bild.size();
}

QSize icoBildGroesse(QByteArrayView datei, int index)
{
    const qint64 eintrag = verzeichnisKopf + qint64(index) * verzeichnisEintrag;
    if (index < 0 || datei.size() < eintrag + verzeichnisEintrag)
        return {};
    const qint64 ab = u32(datei, eintrag + 12);
    // Signature, the IHDR chunk's length and type, then width and height.
    if (ab > datei.size() - 24 || !datei.sliced(ab).startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    const quint32 breite = qFromBigEndian<quint32>(datei.data() + ab + 16);
    const quint32 hoehe = qFromBigEndian<quint32>(datei.data() + ab + 20);
    if (breite == 0 || hoehe == 0 || breite > 1u << 30 || hoehe > 1u << 30)
        return {};
    return QSize(int(breite), int(hoehe));
}

bool pngGanz(QByteArrayView datei)
{
    static constexpr char signatur[] = "\x89PNG\r\n\x1a\n";
    if (datei.size() < 8 || QByteArrayView(datei.data(), 8) != QByteArrayView(signatur, 8))
        return false;
    // Each chunk: length, type, data, CRC (12 bytes besides its data).
    for (qint64 i = 8; i + 12 <= datei.size();) {
        const qint64 laenge = qFromBigEndian<quint32>(datei.data() + i);
        if (laenge > datei.size() - i - 12)
            return false;
        if (QByteArrayView(datei.data() + i + 4, 4) == QByteArrayView("IEND", 4))
            return true;
        i += laenge + 12;
    }
    return false;
}

bool jpegGanz(QByteArrayView datei)
{
    if (datei.size() < 4 || quint8(datei[0]) != 0xFF || quint8(datei[1]) != 0xD8)
        return false;
    const qsizetype scan = QByteArrayView(datei).lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return scan >= 0 && QByteArrayView(datei).indexOf(QByteArrayView("\xFF\xD9", 2), scan + 2) >= 0;
}

qsizetype jpegDurchgaenge(QByteArrayView datei)
{
    const auto byte = [&datei](qsizetype i) { return quint8(datei[i]); };
    qsizetype durchgaenge = 0;
    qsizetype i = 2;
    while (i + 1 < datei.size() && byte(i) == 0xFF) {
        while (i + 1 < datei.size() && byte(i + 1) == 0xFF)
            ++i; // fill bytes before a marker
        const quint8 marke = byte(i + 1);
        i += 2;
        if (marke == 0xD9)
            break;
        if (marke == 0x01 || (marke >= 0xD0 && marke <= 0xD7))
            continue; // markers without a segment
        if (i + 2 > datei.size())
            break;
        const qsizetype laenge = (qsizetype(byte(i)) << 8) | byte(i + 1);
        if (laenge < 2)
            break;
        i += laenge;
        if (marke != 0xDA)
            continue;
        ++durchgaenge;
        // The scan's coded data ends at the first marker that is neither a
        // stuffed 0xFF nor a restart.
        while (i + 1 < datei.size()) {
            const void *ff = std::memchr(datei.data() + i, 0xFF, size_t(datei.size() - i - 1));
            if (!ff) {
                i = datei.size();
                break;
            }
            i = static_cast<const char *>(ff) - datei.data();
            const quint8 naechstes = byte(i + 1);
            if (naechstes != 0x00 && naechstes != 0xFF && !(naechstes >= 0xD0 && naechstes <= 0xD7))
                break;
            i += naechstes == 0xFF ? 1 : 2;
        }
    }
    return durchgaenge;
}

} // namespace bildumfang
