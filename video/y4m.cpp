/*
 * Parses a video format and a display shape from text, derives the pixel proportions for the
 * stream header, and converts RGB images into planar 4:2:0 frames. A Format from formatLesen
 * starts with square pixels; mitSeiten can then settle on 4:3 or 16:9, and kopf writes that shape
 * out through pixelSeiten. umwandeln ignores the shape and needs a buffer already sized to
 * Format::bytes().
 */
#include "y4m.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace y4m {
namespace {

// Limited-range coefficients in 1/65536: luma from R, G, B, and the two
// chroma differences, for the matrix of the size.
struct Matrix
{
    // Each luma row sums to 56284, which is 219/255 of 65536, and the chroma rows sum to zero
    // within rounding, so greys land on 128 in both chroma planes.
    int yr, yg, yb;
    int ur, ug, ub;
    int vr, vg, vb;
};

// Y = 16 + 219/255 (Kr R + Kg G + Kb B); Cb = 128 + 224/255 (B - Y')/(2 (1 - Kb));
// Cr = 128 + 224/255 (R - Y')/(2 (1 - Kr)).
constexpr Matrix bt601{16829, 33039, 6416, -9714, -19070, 28784, 28784, -24103, -4681};
constexpr Matrix bt709{11966, 40254, 4064, -6596, -22189, 28784, 28784, -26145, -2639};

// Clamps before the cast, because a bare cast to uchar would wrap 256 to 0.
inline uchar begrenzt(int wert)
{
    return uchar(std::clamp(wert, 0, 255));
}

} // namespace

std::optional<Format> formatLesen(const QString &text, QString *fehler)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,5})x(\\d{1,5})@(\\d{1,3})$"));
    const auto treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch()) {
        if (fehler)
            *fehler = QStringLiteral("Das Videoformat „%1“ ist nicht lesbar; erwartet wird BREITExHÖHE@BILDER, "
                                     "zum Beispiel 720x576@25.")
                          .arg(text);
        return std::nullopt;
    }
    // The pattern admits at most five digits, so toInt cannot overflow; seiten keeps its default,
    // Quadratisch.
    Format f{treffer.captured(1).toInt(), treffer.captured(2).toInt(), treffer.captured(3).toInt()};
    if (f.breite < 16 || f.hoehe < 16 || f.breite > 1920 || f.hoehe > 1080 || f.bilder < 1 || f.bilder > 60) {
        if (fehler)
            *fehler = QStringLiteral("Das Videoformat „%1“ geht nicht: Breite 16 bis 1920, Höhe 16 bis 1080, "
                                     "1 bis 60 Bilder je Sekunde.")
                          .arg(text);
        return std::nullopt;
    }
    return f;
}

std::optional<Seitenverhaeltnis> seitenLesen(const QString &text, QString *fehler)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("4:3"))
        return Seitenverhaeltnis::VierZuDrei;
    if (t == QLatin1String("16:9"))
        return Seitenverhaeltnis::SechzehnZuNeun;
    if (fehler)
        *fehler = QStringLiteral("Das Seitenverhältnis „%1“ geht nicht: 4:3 oder 16:9.").arg(text);
    return std::nullopt;
}

bool Format::rundfunkSd() const
{
    // Width and height are looked up independently, so mixed pairs such as 720 x 240 count too.
    static constexpr int breiten[] = {720, 704, 544, 480, 352, 176};
    static constexpr int hoehen[] = {576, 288, 144, 480, 240};
    return std::find(std::begin(breiten), std::end(breiten), breite) != std::end(breiten)
           && std::find(std::begin(hoehen), std::end(hoehen), hoehe) != std::end(hoehen);
}

std::pair<int, int> Format::pixelSeiten() const
{
    if (seiten == Seitenverhaeltnis::Quadratisch)
        return {1, 1};
    const int dw = seiten == Seitenverhaeltnis::VierZuDrei ? 4 : 16;
    const int dh = seiten == Seitenverhaeltnis::VierZuDrei ? 3 : 9;
    // Shown width over height is dw:dh, so a pixel is (dw * H) : (dh * W).
    const int w = dw * hoehe, h = dh * breite;
    // 720 x 576 shown 4:3 gives 2304:2160, which the divisor 144 reduces to 16:15; shown 16:9 it
    // becomes 64:45.
    const int g = std::gcd(w, h);
    return {w / g, h / g};
}

double Format::anzeigeVerhaeltnis() const
{
    const auto [pw, ph] = pixelSeiten();
    return double(breite) * pw / (double(hoehe) * ph);
}

Format mitSeiten(Format f, double verhaeltnis)
{
    // Written as !(verhaeltnis > 0) so that NaN is turned away along with zero and negatives,
    // before the logarithm.
    if (!f.rundfunkSd() || f.seiten != Seitenverhaeltnis::Quadratisch || !(verhaeltnis > 0))
        return f;
    // Logarithms compare by ratio, not by difference: the two shapes meet at about 1.54, so 1.5
    // becomes 4:3 and 1.6 becomes 16:9. A tie goes to 4:3.
    const double zuVier = std::abs(std::log(verhaeltnis / (4.0 / 3.0)));
    const double zuSechzehn = std::abs(std::log(verhaeltnis / (16.0 / 9.0)));
    f.seiten = zuVier <= zuSechzehn ? Seitenverhaeltnis::VierZuDrei : Seitenverhaeltnis::SechzehnZuNeun;
    return f;
}

QByteArray kopf(const Format &f)
{
    // C420jpeg: chroma sited between the pixels it covers, as averaged here.
    const auto [pw, ph] = f.pixelSeiten();
    return QStringLiteral("YUV4MPEG2 W%1 H%2 F%3:1 Ip A%4:%5 C420jpeg XCOLORRANGE=LIMITED\n")
        .arg(f.breite)
        .arg(f.hoehe)
        .arg(f.bilder)
        .arg(pw)
        .arg(ph)
        .toLatin1();
}

void umwandeln(const QImage &quelle, const Format &f, QByteArray &rahmen, int von, int bis)
{
    // Opaque pixels read the same in all three 32-bit formats.
    const QImage bild = quelle.format() == QImage::Format_RGB32 || quelle.format() == QImage::Format_ARGB32
                                || quelle.format() == QImage::Format_ARGB32_Premultiplied
                            ? quelle
                            : quelle.convertToFormat(QImage::Format_RGB32);
    // On a mismatch rahmen stays as it was and the caller is not told; the pointer arithmetic
    // below relies on these sizes.
    if (bild.width() != f.breite || bild.height() != f.hoehe || rahmen.size() != f.bytes())
        return;
    const Matrix &m = f.hd() ? bt709 : bt601;
    // Rows 5 to 9 become 4 to 10, so that no chroma row is averaged from half its pixels.
    von = std::max(0, von & ~1);
    bis = std::min(f.hoehe, (bis + 1) & ~1);
    auto *y = reinterpret_cast<uchar *>(rahmen.data());
    // The planes follow one another without gaps: at 720 x 576, Cb begins at byte 414720 and Cr at
    // 518400.
    auto *cb = y + qsizetype(f.breite) * f.hoehe;
    auto *cr = cb + qsizetype(f.chromaBreite()) * f.chromaHoehe();
    for (int zeile = von; zeile < bis; zeile += 2) {
        const auto *oben = reinterpret_cast<const QRgb *>(bild.constScanLine(zeile));
        // With an odd height the last row stands in for its missing partner, as the last column
        // does for an odd width.
        const auto *unten = reinterpret_cast<const QRgb *>(bild.constScanLine(std::min(zeile + 1, f.hoehe - 1)));
        uchar *yOben = y + qsizetype(zeile) * f.breite;
        uchar *yUnten = y + qsizetype(std::min(zeile + 1, f.hoehe - 1)) * f.breite;
        uchar *u = cb + qsizetype(zeile / 2) * f.chromaBreite();
        uchar *v = cr + qsizetype(zeile / 2) * f.chromaBreite();
        for (int x = 0; x < f.breite; x += 2) {
            const int x2 = std::min(x + 1, f.breite - 1);
            const QRgb p[4] = {oben[x], oben[x2], unten[x], unten[x2]};
            int r = 0, g = 0, b = 0;
            for (const QRgb q : p) {
                r += qRed(q);
                g += qGreen(q);
                b += qBlue(q);
            }
            const auto luma = [&m](QRgb q) {
                // 32768 is half a unit, for rounding; white reaches 16 + 219 = 235.
                return begrenzt(16 + ((m.yr * qRed(q) + m.yg * qGreen(q) + m.yb * qBlue(q) + 32768) >> 16));
            };
            yOben[x] = luma(p[0]);
            yOben[x2] = luma(p[1]);
            if (zeile + 1 < f.hoehe) {
                yUnten[x] = luma(p[2]);
                yUnten[x2] = luma(p[3]);
            }
            // The four pixels' average, in quarters.
            u[x / 2] = begrenzt(128 + ((m.ur * r + m.ug * g + m.ub * b + 131072) >> 18));
            // r, g and b are sums of four pixels, hence a shift of 18 instead of 16; pure red in
            // BT.601 gives 128 + 112 = 240.
            v[x / 2] = begrenzt(128 + ((m.vr * r + m.vg * g + m.vb * b + 131072) >> 18));
        }
    }
}

} // namespace y4m
