#include "wmf_spieler.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

namespace wmf {

// Unites rectangles pairwise, level by level, so that many small rectangles
// cost n log n region operations rather than n squared.
QRegion vereinigt(const QVector<QRect> &rechtecke)
{
    std::vector<QRegion> stufe;
    stufe.reserve(size_t(rechtecke.size()));
    for (const QRect &r : rechtecke)
        stufe.emplace_back(r);
    while (stufe.size() > 1) {
        std::vector<QRegion> naechste;
        naechste.reserve((stufe.size() + 1) / 2);
        for (size_t i = 0; i + 1 < stufe.size(); i += 2)
            naechste.push_back(stufe[i].united(stufe[i + 1]));
        if (stufe.size() % 2)
            naechste.push_back(stufe.back());
        stufe.swap(naechste);
    }
    return stufe.empty() ? QRegion() : stufe.front();
}

QRegion Spieler::regionGeraet(const QRegion &logisch)
{
    if (!arbeit(logisch.rectCount()))
        return {};
    QVector<QRect> rechtecke;
    for (const QRect &r : logisch) {
        const QRectF g = geraet(QRectF(r));
        const QRect pixel(QPoint(ganz(g.left()), ganz(g.top())), QPoint(ganz(g.right()) - 1, ganz(g.bottom()) - 1));
        if (pixel.isValid())
            rechtecke << pixel;
    }
    return vereinigt(rechtecke);
}

void Spieler::regionSatz(quint16 f, Parameter &p)
{
    Geraetekontext &dc = m_dc;
    // Region operations cost in proportion to the rectangles involved.
    if (dc.clip && !arbeit(dc.clip->rectCount()))
        return;
    const auto rechteck = [&] {
        const QRectF g = geraet(QRectF(QPointF(p.s16(3), p.s16(2)), QPointF(p.s16(1), p.s16(0))));
        return QRegion(g.toAlignedRect());
    };
    switch (Satz(f)) {
    case Satz::IntersectClipRect: { // INTERSECTCLIPRECT
        const QRegion r = rechteck();
        if (!p.ok())
            return;
        dc.clip = dc.clip ? dc.clip->intersected(r) : r;
        clipAnwenden();
        return;
    }
    case Satz::ExcludeClipRect: { // EXCLUDECLIPRECT
        const QRegion r = rechteck();
        if (!p.ok())
            return;
        dc.clip = (dc.clip ? *dc.clip : QRegion(m_erlaubt.toAlignedRect())).subtracted(r);
        clipAnwenden();
        return;
    }
    case Satz::OffsetClipRgn: { // OFFSETCLIPRGN: y, x
        const double y = p.s16(0), x = p.s16(1);
        if (!p.ok() || !dc.clip)
            return;
        dc.clip->translate(ganz(x * m_abbildung.m11()), ganz(y * m_abbildung.m22()));
        clipAnwenden();
        return;
    }
    case Satz::SelectClipRegion: { // SELECTCLIPREGION
        const Objekt *o = objekt(p.u16(0), Objekt::RegionArt);
        dc.clip = o ? std::optional<QRegion>(regionGeraet(o->region)) : std::nullopt;
        clipAnwenden();
        return;
    }
    default:
        break;
    }

    // Painting regions: fill, paint, invert, frame.
    const Objekt *region = objekt(p.u16(0), Objekt::RegionArt);
    if (!p.ok() || !region)
        return;
    QRegion geraetRegion = regionGeraet(region->region);
    Pinsel pinsel = dc.pinsel;
    int tafel = rop2Tafel(dc.rop2);
    if (f == code(Satz::FillRegion) || f == code(Satz::FrameRegion)) { // FILLREGION, FRAMEREGION: with their own brush
        const Objekt *b = objekt(p.u16(1), Objekt::PinselArt);
        if (!b)
            return;
        pinsel = b->pinsel;
    }
    if (f == code(Satz::InvertRegion)) { // INVERTREGION
        tafel = 5;
        pinsel.stil = 0;
    }
    if (f == code(Satz::FrameRegion)) {
        const int h = ganz(std::ceil(hoeheGeraet(p.s16(2))));
        const int w = ganz(std::ceil(breiteGeraet(p.s16(3))));
        if (!p.ok())
            return;
        const QRegion innen = geraetRegion.intersected(geraetRegion.translated(w, 0))
                                  .intersected(geraetRegion.translated(-w, 0))
                                  .intersected(geraetRegion.translated(0, h))
                                  .intersected(geraetRegion.translated(0, -h));
        geraetRegion -= innen;
    }
    QPainterPath pfad;
    pfad.addRegion(geraetRegion);
    fuelle(pfad, pinsel, tafel);
}

void Spieler::fuelle(const QPainterPath &pfad, const Pinsel &p, int tafel)
{
    const QRectF grenze = pfad.boundingRect();
    grenzenErweitern(grenze);
    if (!m_maler || tafel == 10 || p.keiner() || !arbeit(flaechenArbeit(grenze)))
        return;
    malerVorbereiten(tafel);
    m_maler->setRenderHint(QPainter::Antialiasing, false);
    m_maler->fillPath(pfad, pinsel(p));
}

// Flood fill works on the pixels already painted, so it needs the target
// image; without one it cannot be decided and is left out. It looks at the
// exact copy, where edges are not smoothed: a border there has the very
// colour the file gave it, so the fill finds it as GDI does and cannot leak
// through the blended pixels of a smoothed edge.
void Spieler::fuellen(QPointF logisch, QColor farbe, bool bisRand)
{
    const QPointF start = geraet(logisch);
    grenzenErweitern(QRectF(start, QSizeF(1, 1)));
    if (!m_maler || !m_bild || m_bild->isNull())
        return;
    const QImage &genau = m_genau.isNull() ? *m_bild : m_genau;
    const int breite = genau.width();
    const int hoehe = genau.height();
    const qreal dpr = m_bild->devicePixelRatio();
    const int sx = ganz(std::floor(start.x() * dpr));
    const int sy = ganz(std::floor(start.y() * dpr));
    if (sx < 0 || sy < 0 || sx >= breite || sy >= hoehe)
        return;
    if (m_dc.clip && !m_dc.clip->contains(QPoint(ganz(std::floor(start.x())), ganz(std::floor(start.y())))))
        return;

    const QRgb ziel = farbe.rgb() & 0xFFFFFF;
    const auto passt = [&](int x, int y) {
        const QRgb pixel = genau.pixel(x, y) & 0xFFFFFF;
        return bisRand ? pixel != ziel : pixel == ziel;
    };
    if (!passt(sx, sy))
        return;

    // Scan-line fill: every pixel is looked at a bounded number of times.
    std::vector<bool> besucht(size_t(breite) * size_t(hoehe), false);
    std::vector<QPoint> stapel{{sx, sy}};
    QVector<QRect> spannen;
    qint64 gesehen = 0;
    while (!stapel.empty()) {
        const QPoint q = stapel.back();
        stapel.pop_back();
        int links = q.x();
        const int y = q.y();
        if (besucht[size_t(y) * size_t(breite) + size_t(links)])
            continue;
        while (links > 0 && !besucht[size_t(y) * size_t(breite) + size_t(links - 1)] && passt(links - 1, y))
            --links;
        int rechts = links;
        while (rechts < breite && !besucht[size_t(y) * size_t(breite) + size_t(rechts)] && passt(rechts, y)) {
            besucht[size_t(y) * size_t(breite) + size_t(rechts)] = true;
            ++rechts;
        }
        gesehen += rechts - links + 2;
        if (rechts == links)
            continue;
        spannen << QRect(links, y, rechts - links, 1);
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= hoehe)
                continue;
            bool drin = false;
            for (int x = links; x < rechts; ++x) {
                const bool frei = !besucht[size_t(ny) * size_t(breite) + size_t(x)] && passt(x, ny);
                if (frei && !drin)
                    stapel.push_back({x, ny});
                drin = frei;
            }
            gesehen += rechts - links;
        }
    }
    if (!arbeit(gesehen / 4))
        return;
    QRegion flaeche;
    flaeche.setRects(spannen.constData(), int(spannen.size()));
    if (m_genau.isNull()) {
        QPainterPath pfad;
        pfad.addRegion(flaeche);
        fuelle(QTransform::fromScale(1 / dpr, 1 / dpr).map(pfad), m_dc.pinsel, 12);
        return;
    }
    // Into the smooth picture first, while the exact copy still shows what
    // was there; then into the exact copy with hard edges.
    if (m_dc.clip)
        flaeche &= QTransform::fromScale(dpr, dpr).map(*m_dc.clip);
    const QImage vorher = m_genau.copy(flaeche.boundingRect());
    fuellungEinlegen(flaeche, vorher, pinsel(m_dc.pinsel));
    QPainterPath pfad;
    pfad.addRegion(flaeche);
    m_genauMaler.save();
    m_genauMaler.setRenderHint(QPainter::Antialiasing, false);
    m_genauMaler.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_genauMaler.fillPath(QTransform::fromScale(1 / dpr, 1 / dpr).map(pfad), pinsel(m_dc.pinsel));
    m_genauMaler.restore();
}

void Spieler::fuellungEinlegen(const QRegion &flaeche, const QImage &vorher, const QBrush &pinsel)
{
    const QRect kasten = flaeche.boundingRect();
    if (kasten.isEmpty())
        return;
    const qreal dpr = m_bild->devicePixelRatio();
    const int b = kasten.width();
    const int h = kasten.height();
    // The fill's colour at each pixel, patterns aligned as on the picture.
    QImage fuellung(kasten.size(), QImage::Format_ARGB32);
    fuellung.fill(Qt::transparent);
    {
        QPainter p(&fuellung);
        p.translate(-kasten.topLeft());
        p.fillRect(kasten, pinsel);
    }
    const QImage jetzt = m_bild->copy(kasten).convertToFormat(QImage::Format_ARGB32);
    const QImage vorherArgb = vorher.convertToFormat(QImage::Format_ARGB32);
    // Which pixels of the box the region holds, and what lies just outside it.
    std::vector<uchar> drin(size_t(b) * size_t(h), 0);
    for (const QRect &r : flaeche)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(drin.begin() + std::ptrdiff_t(size_t(y - kasten.top()) * size_t(b) + size_t(r.left() - kasten.left())),
                        r.width(), uchar(1));
    const auto aussen = [&](int x, int y) -> std::optional<QRgb> {
        const int gx = x + kasten.left();
        const int gy = y + kasten.top();
        if (!m_genau.rect().contains(gx, gy))
            return std::nullopt;
        if (x >= 0 && y >= 0 && x < b && y < h && drin[size_t(y) * size_t(b) + size_t(x)])
            return std::nullopt;
        return m_genau.pixel(gx, gy);
    };

    QImage neu(kasten.size(), QImage::Format_ARGB32);
    neu.fill(Qt::transparent);
    for (int y = 0; y < h; ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(vorherArgb.constScanLine(y));
        const auto *p = reinterpret_cast<const QRgb *>(jetzt.constScanLine(y));
        const auto *f = reinterpret_cast<const QRgb *>(fuellung.constScanLine(y));
        auto *n = reinterpret_cast<QRgb *>(neu.scanLine(y));
        for (int x = 0; x < b; ++x) {
            if (!drin[size_t(y) * size_t(b) + size_t(x)])
                continue;
            // Where the smooth picture shows what the exact copy has, the fill
            // replaces it. Elsewhere the pixel is a blend P = a N + (1 - a) S
            // of the region's colour S and its neighbour N outside; it becomes
            // a N + (1 - a) F, the smooth edge kept.
            double anteil = 0;
            if ((p[x] & 0xFFFFFF) != (s[x] & 0xFFFFFF)) {
                std::optional<QRgb> nachbar;
                for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    if ((nachbar = aussen(x + d.x(), y + d.y())))
                        break;
                if (nachbar) {
                    const int nr = qRed(*nachbar) - qRed(s[x]), ng = qGreen(*nachbar) - qGreen(s[x]),
                              nb = qBlue(*nachbar) - qBlue(s[x]);
                    const int laenge = nr * nr + ng * ng + nb * nb;
                    if (laenge > 0)
                        anteil = std::clamp(double((qRed(p[x]) - qRed(s[x])) * nr + (qGreen(p[x]) - qGreen(s[x])) * ng
                                                   + (qBlue(p[x]) - qBlue(s[x])) * nb)
                                                / laenge,
                                            0.0, 1.0);
                }
            }
            const auto kanal = [&](int pk, int sk, int fk) {
                return std::clamp(int(std::lround(pk + (1 - anteil) * (fk - sk))), 0, 255);
            };
            n[x] = qRgb(kanal(qRed(p[x]), qRed(s[x]), qRed(f[x])), kanal(qGreen(p[x]), qGreen(s[x]), qGreen(f[x])),
                        kanal(qBlue(p[x]), qBlue(s[x]), qBlue(f[x])));
        }
    }
    QPainter &haupt = m_maler->haupt();
    haupt.save();
    haupt.setRenderHint(QPainter::SmoothPixmapTransform, false);
    haupt.setCompositionMode(QPainter::CompositionMode_SourceOver);
    haupt.drawImage(QRectF(QPointF(kasten.topLeft()) / dpr, QSizeF(kasten.size()) / dpr), neu);
    haupt.restore();
}

void Spieler::fuellSatz(quint16 f, Parameter &p)
{
    if (f == code(Satz::FloodFill)) { // FLOODFILL: colour, y, x (up to a border of that colour)
        const QColor c = farbe(p.u32(0));
        const QPointF punkt(p.s16(3), p.s16(2));
        if (p.ok())
            fuellen(punkt, c, true);
        return;
    }
    // EXTFLOODFILL: mode, colour, y, x
    const int modus = p.u16(0);
    const QColor c = farbe(p.u32(1));
    const QPointF punkt(p.s16(4), p.s16(3));
    if (p.ok())
        fuellen(punkt, c, modus == 0);
}

} // namespace wmf
