#include "dib_umfang.h"

#include "wmf/bildgrenze.h"
#include "wmf/grossbild.h"

#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace dib {
namespace {

quint16 u16(QByteArrayView d, qsizetype i)
{
    return qFromLittleEndian<quint16>(d.data() + i);
}

quint32 u32(QByteArrayView d, qsizetype i)
{
    return qFromLittleEndian<quint32>(d.data() + i);
}

// Walks the run-length data as a reader decodes it: every step must find
// its bytes, and the data must reach the end mark or fill its last row.
bool rleVollstaendig(const Kopf &k, QByteArrayView d)
{
    const bool vierBit = k.kompression == Rle4;
    const qint64 zeilen = k.hoehe < 0 ? -k.hoehe : k.hoehe;
    qint64 y = 0;
    qsizetype pos = 0;
    while (y < zeilen) {
        if (d.size() - pos < 2)
            return false;
        const quint8 anzahl = quint8(d[pos]);
        const quint8 art = quint8(d[pos + 1]);
        pos += 2;
        if (anzahl != 0)
            continue; // a run of one value (or two, four bits each)
        switch (art) {
        case 0: // end of a row
            ++y;
            break;
        case 1: // end of the bitmap
            return true;
        case 2: // a jump: right and up, held inside the bitmap as readers hold it
            if (d.size() - pos < 2)
                return false;
            y = std::min(y + quint8(d[pos + 1]), zeilen - 1);
            pos += 2;
            break;
        default: { // art values as they are, padded to a whole word
            const qsizetype bytes = vierBit ? (art + 1) / 2 : art;
            pos += (bytes + 1) & ~qsizetype(1);
            if (pos > d.size())
                return false;
            break;
        }
        }
    }
    return true;
}

} // namespace

qint64 Kopf::maskenBytes() const
{
    if (groesse != 40)
        return 0;
    return kompression == Bitfelder ? 12 : kompression == AlphaBitfelder ? 16 : 0;
}

qint64 Kopf::farben() const
{
    if (bits > 8)
        return 0;
    return farbenBenutzt > 0 ? qint64(farbenBenutzt) : qint64(1) << bits;
}

std::optional<Kopf> kopf(QByteArrayView daten)
{
    if (daten.size() < 4)
        return std::nullopt;
    Kopf k;
    k.groesse = u32(daten, 0);
    if (k.groesse == 12) {
        if (daten.size() < 12)
            return std::nullopt;
        k.breite = u16(daten, 4);
        k.hoehe = u16(daten, 6);
        k.bits = u16(daten, 10);
        return k;
    }
    const quint32 bekannt[] = {40, 52, 56, 64, 108, 124};
    if (std::find(std::begin(bekannt), std::end(bekannt), k.groesse) == std::end(bekannt) || daten.size() < 36)
        return std::nullopt;
    k.breite = qint32(u32(daten, 4));
    k.hoehe = qint32(u32(daten, 8));
    k.bits = u16(daten, 14);
    k.kompression = u32(daten, 16);
    k.farbenBenutzt = u32(daten, 32);
    return k;
}

bool pixelVollstaendig(const Kopf &k, QByteArrayView pixel)
{
    if (k.breite <= 0 || k.hoehe == 0 || k.bits <= 0 || k.bits > 32)
        return false;
    switch (k.kompression) {
    case Rle8:
    case Rle4:
        return rleVollstaendig(k, pixel);
    case Keine:
    case Bitfelder:
    case AlphaBitfelder: {
        const qint64 zeilen = k.hoehe < 0 ? -k.hoehe : k.hoehe;
        return zeilen <= pixel.size() / k.zeilenBytes();
    }
    default:
        return false;
    }
}

QImage lesen(QImageReader &leser, const Kopf &k)
{
    QImage bild;
    const qint64 zeilen = k.hoehe < 0 ? -k.hoehe : k.hoehe;
    if (!bildgrenze::passt(k.breite, zeilen))
        return leser.read(&bild) ? bild : QImage();
    const QSize groesse(int(k.breite), int(zeilen));
    if (k.kompression == Rle8 || k.kompression == Rle4) {
        bild = QImage(groesse, QImage::Format_Indexed8);
        bild.fill(0);
    } else if (k.bits >= 16) {
        // The image the reader fills a picture of true colours into, made
        // here in huge pages (a reader that wants another format, one with
        // alpha, makes its own).
        bild = grossbild::neu(groesse, QImage::Format_RGB32);
    }
    return leser.read(&bild) ? bild : QImage();
}

} // namespace dib
