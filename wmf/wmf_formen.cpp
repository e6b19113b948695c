#include "wmf_spieler.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace wmf {
namespace {

Qt::BrushStyle schraffur(int hs)
{
    switch (hs) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;   // HS_FDIAGONAL: down from left to right
    case 3: return Qt::BDiagPattern;   // HS_BDIAGONAL: up from left to right
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// Qt's angle of a point on the ellipse inside r: degrees, counter-clockwise
// as seen on the target.
double winkel(const QRectF &r, QPointF p)
{
    const QPointF m = r.center();
    return std::atan2(-(p.y() - m.y()) / (r.height() / 2), (p.x() - m.x()) / (r.width() / 2)) * 180.0 / M_PI;
}

} // namespace

QPen Spieler::stift() const
{
    const Stift &s = m_dc.stift;
    if (s.keiner())
        return Qt::NoPen;
    QPen pen(s.farbe);
    pen.setWidthF(s.breite == 0 ? 1.0 : std::max(1.0, breiteGeraet(s.breite)));
    switch (s.stil & 0x0F) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: case 8: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    const int kappe = s.stil & 0x0F00;
    pen.setCapStyle(m_dc.enden.value_or(kappe == 0x0100 ? Qt::SquareCap : kappe == 0x0200 ? Qt::FlatCap : Qt::RoundCap));
    const int fuge = s.stil & 0xF000;
    pen.setJoinStyle(
        m_dc.verbindung.value_or(fuge == 0x1000 ? Qt::BevelJoin : fuge == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin));
    pen.setMiterLimit(m_dc.gehrungsgrenze);
    return pen;
}

QBrush Spieler::pinsel(const Pinsel &p) const
{
    switch (p.stil) {
    case 1: return Qt::NoBrush;
    case 2: return QBrush(p.farbe, schraffur(p.schraffur));
    case 3: case 5: case 6:
        if (!p.muster.isNull())
            return QBrush(p.muster);
        return QBrush(p.farbe);
    default: return QBrush(p.farbe);
    }
}

void Spieler::malerVorbereiten(int tafel)
{
    const auto modus = kompositionFuer(tafel);
    m_maler->setCompositionMode(modus.value_or(QPainter::CompositionMode_SourceOver));
    // Raster operations combine whole pixels; blending edges would mix them.
    m_maler->setRenderHint(QPainter::Antialiasing, tafel == 12);
    m_maler->setBackgroundMode(m_dc.hintergrundDeckend ? Qt::OpaqueMode : Qt::TransparentMode);
    m_maler->setBackground(m_dc.hintergrundfarbe);
}

namespace {

// Qt's rasteriser for smooth edges splits the picture into bands when a
// shape has many edges, and walks every edge whole for every band: a polygon
// of a few dozen long edges across the picture takes seconds. Cut into short
// pieces, an edge outside a band is passed over at once. Beyond this many
// rows crossed in all a shape is drawn with hard edges, which costs in
// proportion to them.
constexpr double stueckZeilen = 32;
constexpr double maxGlatteZeilen = 40000;

// The path as polygons whose edges cross at most stueckZeilen rows each, and
// the rows of the target that its edges cross, summed.
QPainterPath zerteilt(const QPainterPath &pfad, const QRectF &ziel, double *zeilen)
{
    QPainterPath ergebnis;
    ergebnis.setFillRule(pfad.fillRule());
    for (const QPolygonF &teil : pfad.toSubpathPolygons()) {
        QPolygonF stuecke;
        for (qsizetype i = 0; i < teil.size(); ++i) {
            const QPointF a = teil[i];
            const QPointF b = teil[(i + 1) % teil.size()];
            *zeilen += std::abs(std::clamp(a.y(), ziel.top(), ziel.bottom()) - std::clamp(b.y(), ziel.top(), ziel.bottom()));
            const int n = int(std::clamp(std::ceil(std::abs(b.y() - a.y()) / stueckZeilen), 1.0, 4096.0));
            for (int k = 0; k < n; ++k)
                stuecke << a + (b - a) * (double(k) / n);
        }
        ergebnis.addPolygon(stuecke);
        ergebnis.closeSubpath();
    }
    return ergebnis;
}

} // namespace

void Spieler::zeichne(const QPainterPath &pfad, bool fuellen, bool umranden)
{
    const QPen pen = umranden ? stift() : QPen(Qt::NoPen);
    const double rand = pen.style() == Qt::NoPen ? 0 : pen.widthF();
    grenzenErweitern(pfad.boundingRect().adjusted(-rand, -rand, rand, rand));
    const int tafel = rop2Tafel(m_dc.rop2);
    const QRectF flaeche = pfad.boundingRect().adjusted(-rand, -rand, rand, rand).intersected(m_ziel);
    if (!m_maler || tafel == 10) // R2_NOP
        return;
    // Filling costs what it covers on the target; an outline also what its
    // length asks of the stroker: a dash every few pen widths along it.
    qint64 kosten = grundkosten + qint64(pfad.elementCount()) + flaechenArbeit(flaeche);
    if (rand > 0) {
        const double laenge = std::min(pfad.length(), 1e12);
        kosten += qint64(laenge / 64);
        if (pen.style() != Qt::SolidLine)
            kosten += qint64(laenge / std::max(1.0, pen.widthF()));
    }
    if (!arbeit(kosten))
        return;

    // What the rasteriser gets, cut into short edges: the shape itself, and
    // for a wide pen the outline the stroker makes of it, which may reach far
    // beyond the path. Thin pens are drawn as lines.
    QPainterPath form = pfad;
    form.setFillRule(m_dc.windungsregel ? Qt::WindingFill : Qt::OddEvenFill);
    double zeilen = 0;
    if (fuellen)
        form = zerteilt(form, m_ziel, &zeilen);
    const bool breit = rand > 1.5;
    QPainterPath umriss;
    QPainterPath luecken; // under the dashes of an opaque background
    if (breit) {
        umriss = zerteilt(QPainterPathStroker(pen).createStroke(pfad), m_ziel, &zeilen);
        if (pen.style() != Qt::SolidLine && m_dc.hintergrundDeckend) {
            QPen voll = pen;
            voll.setStyle(Qt::SolidLine);
            luecken = zerteilt(QPainterPathStroker(voll).createStroke(pfad), m_ziel, &zeilen);
        }
    } else if (rand > 0) {
        zeilen += 2 * pfad.boundingRect().intersected(m_ziel).height();
    }
    zeilen = std::min(zeilen, 1e9);
    const bool glatt = tafel == 12 && zeilen <= maxGlatteZeilen;
    if (!arbeit(glatt ? qint64(zeilen * 11) : qint64(zeilen / 16)))
        return;

    malerVorbereiten(tafel);
    m_maler->setRenderHint(QPainter::Antialiasing, glatt);
    if (fuellen)
        m_maler->fillPath(form, pinsel(m_dc.pinsel));
    if (breit) {
        if (!luecken.isEmpty())
            m_maler->fillPath(luecken, m_dc.hintergrundfarbe);
        m_maler->fillPath(umriss, pen.brush());
    } else if (rand > 0) {
        m_maler->strokePath(pfad, pen);
    }
}

QPolygonF Spieler::punkte(Parameter &p, quint32 ab, int anzahl)
{
    QPolygonF poly;
    if (anzahl <= 0 || !p.hat(quint64(ab) * 2, quint64(anzahl) * 4) || !arbeit(anzahl))
        return poly;
    poly.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        poly << geraet(p.s16(ab + 2 * i), p.s16(ab + 2 * i + 1));
    return poly;
}

void Spieler::bogen(Parameter &p, int art)
{
    const QPointF ende(p.s16(1), p.s16(0));
    const QPointF anfang(p.s16(3), p.s16(2));
    const QRectF r = geraet(QRectF(QPointF(p.s16(7), p.s16(6)), QPointF(p.s16(5), p.s16(4))));
    if (!p.ok() || r.width() < 1e-6 || r.height() < 1e-6)
        return;
    const double von = winkel(r, geraet(anfang));
    double bis = winkel(r, geraet(ende));
    // Counter-clockwise in logical units, which a flipped axis turns round.
    double spanne = std::fmod(bis - von + 720.0, 360.0);
    if (spanne <= 1e-9)
        spanne = 360.0;
    if (spiegelt())
        spanne -= 360.0;
    QPainterPath pfad;
    if (art == 2) { // PIE
        pfad.moveTo(r.center());
        pfad.arcTo(r, von, spanne);
        pfad.closeSubpath();
    } else {
        pfad.arcMoveTo(r, von);
        pfad.arcTo(r, von, spanne);
        if (art == 1) // CHORD
            pfad.closeSubpath();
    }
    zeichne(pfad, art != 0, true);
}

void Spieler::formSatz(quint16 f, Parameter &p)
{
    QPainterPath pfad;
    const auto rechteck = [&](int ab) {
        const QRectF r = geraet(QRectF(QPointF(p.s16(ab + 3), p.s16(ab + 2)), QPointF(p.s16(ab + 1), p.s16(ab))));
        // An inside-frame pen stays within the shape's bounds.
        if ((m_dc.stift.stil & 0x0F) == 6 && m_dc.stift.breite > 0) {
            const double h = std::min({breiteGeraet(m_dc.stift.breite) / 2, r.width() / 2, r.height() / 2});
            return r.adjusted(h, h, -h, -h);
        }
        return r;
    };
    switch (Satz(f)) {
    case Satz::LineTo: { // LINETO
        const QPointF ziel(p.s16(1), p.s16(0));
        if (!p.ok())
            return;
        pfad.moveTo(geraet(m_dc.position));
        pfad.lineTo(geraet(ziel));
        m_dc.position = ziel;
        zeichne(pfad, false, true);
        return;
    }
    case Satz::Polyline: // POLYLINE
    case Satz::Polygon: { // POLYGON
        const QPolygonF poly = punkte(p, 1, p.s16(0));
        if (poly.size() < 2)
            return;
        pfad.addPolygon(poly);
        if (f == code(Satz::Polygon))
            pfad.closeSubpath();
        zeichne(pfad, f == code(Satz::Polygon), true);
        return;
    }
    case Satz::PolyPolygon: { // POLYPOLYGON
        const int anzahl = p.u16(0);
        quint32 ab = 1 + quint32(anzahl);
        if (!p.hat(2, quint64(anzahl) * 2))
            return;
        for (int i = 0; i < anzahl; ++i) {
            const int n = p.s16(1 + i);
            const QPolygonF poly = punkte(p, ab, n);
            if (poly.isEmpty())
                return;
            pfad.addPolygon(poly);
            pfad.closeSubpath();
            ab += quint32(n) * 2;
        }
        zeichne(pfad, true, true);
        return;
    }
    case Satz::Rectangle: // RECTANGLE
        pfad.addRect(rechteck(0));
        break;
    case Satz::Ellipse: // ELLIPSE
        pfad.addEllipse(rechteck(0));
        break;
    case Satz::RoundRect: { // ROUNDRECT
        const QRectF r = rechteck(2);
        const double rx = std::min(breiteGeraet(p.s16(1)) / 2, r.width() / 2);
        const double ry = std::min(hoeheGeraet(p.s16(0)) / 2, r.height() / 2);
        pfad.addRoundedRect(r, rx, ry);
        break;
    }
    case Satz::Arc: bogen(p, 0); return; // ARC
    case Satz::Chord: bogen(p, 1); return; // CHORD
    case Satz::Pie: bogen(p, 2); return; // PIE
    case Satz::SetPixel: { // SETPIXEL: one logical unit, at least one pixel
        const QColor c = farbe(p.u32(0));
        const QPointF punkt = geraet(p.s16(3), p.s16(2));
        if (!p.ok())
            return;
        const QRectF r(punkt, QSizeF(std::max(1.0, breiteGeraet(1)), std::max(1.0, hoeheGeraet(1))));
        grenzenErweitern(r);
        if (m_maler) {
            m_maler->setCompositionMode(QPainter::CompositionMode_SourceOver);
            m_maler->fillRect(r, c);
        }
        return;
    }
    default:
        return;
    }
    if (p.ok())
        zeichne(pfad, true, true);
}

QRegion malbarerClip(const QRegion &clip, const QRect &ziel)
{
    const QRegion r = clip.intersected(ziel);
    if (qint64(r.rectCount()) * r.boundingRect().height() > maxClipSpannen)
        return QRegion(r.boundingRect());
    return r;
}

// The picture ends at its frame: nothing of it reaches beyond the target.
void Spieler::clipAnwenden()
{
    if (!m_maler)
        return;
    const QRect ziel = m_ziel.toAlignedRect();
    m_clipSpannenJeZeile = 0;
    if (!m_dc.clip) {
        m_maler->setClipRegion(QRegion(ziel));
        return;
    }
    // Every application works through all of the region's rectangles again,
    // and lays them out over the rows they cover.
    if (!arbeit(m_dc.clip->rectCount() + m_dc.clip->boundingRect().height()))
        return;
    // With an opaque background Qt's raster engine takes a region by way of a
    // path, whose cost grows with the square of its rectangles; with a
    // transparent one as a list of spans. Every drawing sets the background
    // it needs again (malerVorbereiten).
    m_maler->setBackgroundMode(Qt::TransparentMode);
    const QRegion gemalt = malbarerClip(*m_dc.clip, ziel);
    m_maler->setClipRegion(gemalt);
    if (gemalt.rectCount() > 1) {
        qint64 spannen = 0;
        for (const QRect &r : gemalt)
            spannen += r.height();
        m_clipSpannenJeZeile = double(spannen) / gemalt.boundingRect().height();
    }
}

qint64 Spieler::flaechenArbeit(const QRectF &flaeche) const
{
    // A clip span costs the rasteriser a twentieth of a unit of work or more
    // (measured: a comb of a thousand teeth over 1920 x 1080); charged at a
    // quarter, so that a file of nothing but such fills stops well before
    // the budget's time.
    return qint64(flaeche.width()) * qint64(flaeche.height()) / 256 + qint64(flaeche.height() * m_clipSpannenJeZeile / 4);
}

} // namespace wmf
