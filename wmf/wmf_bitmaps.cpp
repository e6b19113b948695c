#include "wmf_spieler.h"

#include "wmf/bildgrenze.h"
#include "wmf/bmp_kopf.h"
#include "wmf/dib_umfang.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace wmf {
namespace {

bool passtInsLimit(qint64 breite, qint64 hoehe)
{
    return breite <= 32767 && hoehe <= 32767 && bildgrenze::passt(breite, hoehe);
}

void schreibe32(QByteArray &b, int offset, quint32 wert)
{
    qToLittleEndian(wert, b.data() + offset);
}

} // namespace

// A device-independent bitmap inside a record: header, colour table, bits.
// Wrapped in a bitmap file header it goes through Qt's bitmap reader.
QImage Spieler::dib(Parameter &p, quint32 ab, int verwendung, bool *vonUnten)
{
    const quint32 kopf = p.u32(ab / 2);
    if (!p.ok() || ab % 2 != 0 || !p.hat(ab, kopf))
        return {};
    const auto k = dib::kopf(QByteArrayView(reinterpret_cast<const char *>(p.roh(ab)), kopf));
    if (!k || k->groesse == 64)
        return {};
    const bool kern = k->groesse == 12;
    const qint64 breite = k->breite;
    const qint64 hoehe = k->hoehe;
    const int bits = k->bits;
    const quint32 benutzt = k->farbenBenutzt;
    if (!passtInsLimit(breite, std::abs(hoehe)) || !arbeit(breite * std::abs(hoehe) / 64))
        return {};
    if (vonUnten)
        *vonUnten = hoehe > 0;

    // The colour table: what the header says, as far as the record holds it.
    quint32 farben = 0;
    if (bits <= 8)
        farben = benutzt > 0 ? std::min<quint32>(benutzt, 1u << bits) : (1u << bits);
    else if (benutzt > 0 && p.hat(quint64(ab) + kopf, quint64(benutzt) * 4))
        farben = benutzt;
    const quint32 masken = quint32(k->maskenBytes());
    const quint32 eintrag = kern ? 3 : verwendung == 1 ? 2 : 4;
    const quint32 tabelle = ab + kopf + masken;
    if (!p.hat(tabelle, quint64(farben) * eintrag) || !arbeit(farben / 16))
        return {};
    const quint32 bitsAb = tabelle + farben * eintrag;
    const quint32 bitsLaenge = p.bytes() - bitsAb;
    // Every row the header promises must be in the record: the reader would
    // hand on the missing ones from memory it never wrote.
    if (!dib::pixelVollstaendig(*k, QByteArrayView(reinterpret_cast<const char *>(p.roh(bitsAb)), bitsLaenge)))
        return {};

    QByteArray datei("BM", 2);
    datei.append(QByteArray(12, '\0'));
    datei += p.bytes(ab, kopf + masken);
    if (verwendung == 1 && !kern) {
        // Indices into the selected palette: the bitmap gets the colours.
        for (quint32 i = 0; i < farben; ++i) {
            const quint16 index = p.u16(tabelle / 2 + i);
            const QColor c = index < m_dc.palette.size() ? m_dc.palette[index] : QColor(index & 0xFF, index & 0xFF, index & 0xFF);
            const char rgbquad[4] = {char(c.blue()), char(c.green()), char(c.red()), 0};
            datei.append(rgbquad, 4);
        }
    } else {
        datei += p.bytes(tabelle, farben * eintrag);
    }
    const quint32 pixelAb = quint32(datei.size());
    datei += p.bytes(bitsAb, bitsLaenge);
    if (!p.ok())
        return {};
    schreibe32(datei, 2, quint32(datei.size()));
    schreibe32(datei, 10, pixelAb);
    if (bmp_kopf::brauchtV4Kopf(datei))
        datei = bmp_kopf::mitV4Kopf(datei);

    QBuffer puffer(&datei);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, "bmp");
    return dib::lesen(leser, *k);
}

// The old device-dependent bitmap: rows top-down, WidthBytes each.
QImage Spieler::bitmap16(Parameter &p, quint32 ab, quint32 reserve)
{
    const int breite = p.s16(ab / 2 + 1);
    const int hoehe = p.s16(ab / 2 + 2);
    const int zeilenBytes = p.s16(ab / 2 + 3);
    const int ebenen = p.u8(ab + 8);
    const int bits = p.u8(ab + 9) * std::max(ebenen, 1);
    const quint32 bitsAb = ab + 10 + reserve;
    if (!p.ok() || ab % 2 != 0 || !passtInsLimit(breite, hoehe) || zeilenBytes <= 0
        || qint64(zeilenBytes) * 8 < qint64(breite) * bits || !p.hat(bitsAb, quint64(zeilenBytes) * quint64(hoehe))
        || !arbeit(qint64(breite) * hoehe / 64))
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return {};
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull())
        return {};
    const QRgb vorne = m_dc.textfarbe.rgb();
    const QRgb hinten = m_dc.hintergrundfarbe.rgb();
    for (int y = 0; y < hoehe; ++y) {
        const uchar *z = p.roh(bitsAb + quint32(y * zeilenBytes));
        auto *ziel = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < breite; ++x) {
            switch (bits) {
            case 1: ziel[x] = (z[x / 8] >> (7 - x % 8)) & 1 ? hinten : vorne; break;
            case 4: { const int g = ((z[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F) * 17; ziel[x] = qRgb(g, g, g); break; }
            case 8: ziel[x] = qRgb(z[x], z[x], z[x]); break;
            case 16: {
                const int w = z[2 * x] | z[2 * x + 1] << 8;
                ziel[x] = qRgb(((w >> 10) & 31) * 255 / 31, ((w >> 5) & 31) * 255 / 31, (w & 31) * 255 / 31);
                break;
            }
            case 24: ziel[x] = qRgb(z[3 * x + 2], z[3 * x + 1], z[3 * x]); break;
            default: ziel[x] = qRgb(z[4 * x + 2], z[4 * x + 1], z[4 * x]); break;
            }
        }
    }
    return bild;
}

void Spieler::blt(const QImage &bild, QRectF quelle, const QRectF &zielLogisch, quint32 rop, bool vonUnten)
{
    if (bild.isNull())
        return;
    int tafel = rop3TafelOhneMuster(rop);
    if (tafel < 0) {
        if (rop3TafelOhneQuelle(rop) >= 0) {
            patblt(zielLogisch, rop);
            return;
        }
        tafel = 12; // pattern and source together: shown as a plain copy
    }
    // Source rows counted from the bottom for bottom-up bitmaps.
    if (vonUnten)
        quelle.moveTop(bild.height() - quelle.top() - quelle.height());
    const QPointF a = geraet(zielLogisch.topLeft());
    const QPointF b = geraet(zielLogisch.bottomRight());
    const bool waagrecht = (b.x() < a.x()) != (quelle.width() < 0);
    const bool senkrecht = (b.y() < a.y()) != (quelle.height() < 0);
    // Whole pixels: bitmaps laid side by side in bands meet without a seam.
    const QRectF genau = QRectF(a, b).normalized();
    const QRectF ziel(QPointF(std::round(genau.left()), std::round(genau.top())),
                      QPointF(std::round(genau.right()), std::round(genau.bottom())));
    grenzenErweitern(ziel);
    const QRectF sichtbar = ziel.intersected(m_ziel);
    if (!m_maler || tafel == 10 || ziel.isEmpty() || !arbeit(flaechenArbeit(sichtbar)))
        return;
    quelle = quelle.normalized().intersected(QRectF(bild.rect()));
    if (quelle.isEmpty())
        return;
    QImage teil = bild.copy(quelle.toAlignedRect());
    if (waagrecht || senkrecht)
        teil = teil.mirrored(waagrecht, senkrecht);
    malerVorbereiten(tafel);
    m_maler->setRenderHint(QPainter::Antialiasing, false);
    // HALFTONE, and no mode set, smooth; the others pick whole pixels.
    m_maler->setRenderHint(QPainter::SmoothPixmapTransform, m_dc.dehnmodus == 0 || m_dc.dehnmodus == 4);
    m_maler->drawImage(ziel, teil);
}

void Spieler::patblt(const QRectF &zielLogisch, quint32 rop)
{
    int tafel = rop3TafelOhneQuelle(rop);
    if (tafel < 0)
        tafel = 12;
    const QRectF ziel = geraet(zielLogisch);
    grenzenErweitern(ziel);
    const QRectF sichtbar = ziel.intersected(m_ziel);
    if (!m_maler || tafel == 10 || (m_dc.pinsel.keiner() && tafel == 12)
        || !arbeit(flaechenArbeit(sichtbar)))
        return;
    malerVorbereiten(tafel);
    m_maler->setRenderHint(QPainter::Antialiasing, false);
    m_maler->fillRect(ziel, pinsel(m_dc.pinsel));
}

void Spieler::bitmapSatz(quint16 f, Parameter &p)
{
    const quint32 rop = p.u32(0);
    const bool ohneBitmap = p.worte() == quint32(f >> 8);
    // A DIB in DIB coordinates: rows of a bottom-up bitmap count from its foot.
    const auto dibBlt = [&](quint32 ab, int verwendung, const QRectF &quelle, const QRectF &ziel, quint32 op) {
        bool vonUnten = false;
        const QImage bild = dib(p, ab, verwendung, &vonUnten);
        blt(bild, quelle, ziel, op, vonUnten);
    };
    switch (Satz(f)) {
    case Satz::PatBlt: // PATBLT: rop, height, width, y, x
        if (p.ok() && p.worte() >= 6)
            patblt(QRectF(p.s16(5), p.s16(4), p.s16(3), p.s16(2)), rop);
        return;
    case Satz::DibBitBlt: // DIBBITBLT
    case Satz::BitBlt: { // BITBLT
        if (ohneBitmap) { // rop, ySrc, xSrc, reserved, height, width, yDest, xDest
            if (p.ok())
                patblt(QRectF(p.s16(8), p.s16(7), p.s16(6), p.s16(5)), rop);
            return;
        }
        const QRectF ziel = QRectF(p.s16(7), p.s16(6), p.s16(5), p.s16(4));
        const QRectF quelle(p.s16(3), p.s16(2), p.s16(5), p.s16(4));
        if (!p.ok())
            return;
        blt(f == code(Satz::DibBitBlt) ? dib(p, 16, 0) : bitmap16(p, 16), quelle, ziel, rop, false);
        return;
    }
    case Satz::DibStretchBlt: // DIBSTRETCHBLT
    case Satz::StretchBlt: { // STRETCHBLT
        if (ohneBitmap) { // rop, srcH, srcW, ySrc, xSrc, reserved, destH, destW, yDest, xDest
            if (p.ok())
                patblt(QRectF(p.s16(10), p.s16(9), p.s16(8), p.s16(7)), rop);
            return;
        }
        const QRectF quelle(p.s16(5), p.s16(4), p.s16(3), p.s16(2));
        const QRectF ziel = QRectF(p.s16(9), p.s16(8), p.s16(7), p.s16(6));
        if (!p.ok())
            return;
        blt(f == code(Satz::DibStretchBlt) ? dib(p, 20, 0) : bitmap16(p, 20), quelle, ziel, rop, false);
        return;
    }
    case Satz::StretchDib: { // STRETCHDIB: rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
        const int verwendung = p.u16(2);
        const QRectF quelle(p.s16(6), p.s16(5), p.s16(4), p.s16(3));
        const QRectF ziel = QRectF(p.s16(10), p.s16(9), p.s16(8), p.s16(7));
        if (p.ok())
            dibBlt(22, verwendung, quelle, ziel, rop);
        return;
    }
    case Satz::SetDibToDev: { // SETDIBTODEV: usage, scans, startScan, yDib, xDib, height, width, yDest, xDest, DIB
        const int verwendung = p.u16(0);
        const QRectF quelle(p.s16(4), p.s16(3), p.s16(6), p.s16(5));
        const QRectF ziel = QRectF(p.s16(8), p.s16(7), p.s16(6), p.s16(5));
        if (p.ok())
            dibBlt(18, verwendung, quelle, ziel, 0x00CC0020); // SRCCOPY
        return;
    }
    default:
        return;
    }
}

} // namespace wmf
