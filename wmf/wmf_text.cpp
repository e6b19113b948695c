#include "wmf_spieler.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace wmf {
namespace {

// No metafile text record holds more than this; longer strings are cut.
constexpr int maxZeichen = 4096;

} // namespace

QFont Spieler::schriftFuerGeraet(double *quer) const
{
    const Schrift &s = m_dc.schrift;
    QFont f(s.name.isEmpty() ? QStringLiteral("Liberation Sans") : s.name);
    // Symbol fonts arrive here as Unicode characters (Greek, mathematics);
    // a font that covers them draws them, whatever the file asked for.
    if (sonderschrift(s) != Sonderschrift::Keine)
        f.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans")});
    const double dpi = m_maler && m_maler->device() ? m_maler->device()->logicalDpiY() : 96.0;
    const auto setzePixel = [&](double pixel) { f.setPointSizeF(std::clamp(pixel, 0.5, 4096.0) * 72.0 / dpi); };

    // Negative heights give the em size, positive ones the whole cell.
    const double hoehe = s.hoehe == 0 ? hoeheGeraet(16) : hoeheGeraet(s.hoehe);
    setzePixel(hoehe);
    f.setWeight(QFont::Weight(std::clamp(s.gewicht == 0 ? 400 : s.gewicht, 1, 1000)));
    f.setItalic(s.kursiv);
    f.setUnderline(s.unterstrichen);
    f.setStrikeOut(s.durchgestrichen);
    if (s.hoehe > 0) {
        const double zelle = QFontMetricsF(f).height();
        if (zelle > 0)
            setzePixel(hoehe * hoehe / zelle);
    }
    // A given average width is honoured; otherwise the letters are widened or
    // narrowed with the picture, so text keeps its place in a stretched
    // drawing. Either is a plain squeeze of what is drawn, not a narrower
    // face: asked for a condensed face, the font system answers with another
    // family, and glyphs from a fallback font would not narrow at all.
    double faktor = 1;
    if (s.breite != 0) {
        const double mittel = QFontMetricsF(f).averageCharWidth();
        if (mittel > 0)
            faktor = breiteGeraet(s.breite) / mittel;
    } else if (std::abs(m_abbildung.m22()) > 1e-12) {
        faktor = std::abs(m_abbildung.m11() / m_abbildung.m22());
    }
    *quer = std::clamp(faktor, 0.01, 40.0);
    return f;
}

void Spieler::text(QPointF logisch, const QByteArray &bytes, int optionen, const QRectF *rechteck,
                   const std::vector<double> *abstaende, const std::vector<double> *hochSchritte)
{
    if (!arbeit(bytes.size() * 8))
        return;
    const Geraetekontext &dc = m_dc;
    const std::vector<Textstueck> stuecke = textstuecke(bytes, dc.schrift);
    const QString zeichen = zusammen(stuecke);
    double quer = 1;
    const QFont schrift = schriftFuerGeraet(&quer);
    const QFontMetricsF metrik(schrift);
    // A letter costs what it covers: a huge font draws slowly however few
    // bytes the record holds.
    const double zeile = std::min(metrik.height(), 1e5);
    if (!arbeit(qint64(zeichen.size()) * qint64(zeile * zeile / 64)))
        return;
    const bool aktuellePosition = dc.textausrichtung & 1;
    const QPointF bezug = geraet(aktuellePosition ? dc.position : logisch);

    // Advances: the record's own (one per byte, summed over each piece's
    // bytes), else the font's, plus extra spacing.
    std::vector<double> schritte;
    const bool eigene = abstaende && abstaende->size() == size_t(bytes.size());
    const double extra = breiteGeraet(dc.zeichenabstand);
    const double luecke = dc.blocksatzLuecken > 0 ? breiteGeraet(dc.blocksatzExtra) / dc.blocksatzLuecken : 0;
    // With ETO_PDY each letter also moves along the font's vertical: a
    // positive step goes up, as the logical y axis has it.
    const bool mitHoch = eigene && hochSchritte && hochSchritte->size() == size_t(bytes.size());
    std::vector<double> hoch;
    double hochSumme = 0;
    const bool einzeln = eigene || extra != 0 || luecke != 0;
    double breite = 0;
    if (einzeln) {
        size_t byte = 0;
        for (const Textstueck &t : stuecke) {
            double dx = 0, dy = 0;
            for (int i = 0; i < t.bytes && eigene; ++i, ++byte) {
                dx += (*abstaende)[byte];
                if (mitHoch)
                    dy += (*hochSchritte)[byte];
            }
            double s = eigene ? breiteGeraet(dx) : metrik.horizontalAdvance(t.text) * quer + extra;
            if (!eigene && t.text == QLatin1String(" "))
                s += luecke;
            schritte.push_back(s);
            breite += s;
            if (mitHoch) {
                hoch.push_back(-dy * m_abbildung.m22());
                hochSumme += hoch.back();
            }
        }
    } else {
        breite = metrik.horizontalAdvance(zeichen) * quer;
    }

    const int waagrecht = dc.textausrichtung & 6;
    const int senkrecht = dc.textausrichtung & 24;
    const double x0 = waagrecht == 2 ? -breite : waagrecht == 6 ? -breite / 2 : 0;
    const double grundlinie = senkrecht == 8 ? -metrik.descent() : senkrecht == 24 ? 0 : metrik.ascent();
    const double winkel = -dc.schrift.neigung / 10.0;
    QTransform lage;
    lage.translate(bezug.x(), bezug.y());
    lage.rotate(winkel);
    const QRectF kasten = QRectF(x0, grundlinie - metrik.ascent(), breite, metrik.ascent() + metrik.descent())
                              .united(QRectF(x0, grundlinie - metrik.ascent() + hochSumme, breite,
                                             metrik.ascent() + metrik.descent()));
    grenzenErweitern(lage.mapRect(kasten));

    if (aktuellePosition && waagrecht != 6) {
        const double m11 = m_abbildung.m11();
        const double logischBreite = std::abs(m11) > 1e-12 ? breite / m11 : 0;
        m_dc.position.rx() += waagrecht == 2 ? -logischBreite : logischBreite;
        if (std::abs(m_abbildung.m22()) > 1e-12)
            m_dc.position.ry() += hochSumme / m_abbildung.m22();
    }
    if (!m_maler)
        return;

    m_maler->save();
    m_maler->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_maler->setBackgroundMode(Qt::TransparentMode);
    if (rechteck) {
        const QRectF r = geraet(*rechteck);
        if (optionen & 0x0002) // ETO_OPAQUE
            m_maler->fillRect(r, dc.hintergrundfarbe);
        if (optionen & 0x0004) // ETO_CLIPPED
            m_maler->setClipRect(r, m_maler->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_maler->setTransform(lage, true);
    if (dc.hintergrundDeckend && !(optionen & 0x0002))
        m_maler->fillRect(kasten, dc.hintergrundfarbe);
    m_maler->setFont(schrift);
    m_maler->setPen(dc.textfarbe);
    // Each piece from its place, squeezed there.
    const QTransform basis = m_maler->transform();
    const auto setzen = [&](double x, double y, const QString &text) {
        m_maler->setTransform(QTransform::fromTranslate(-x, -y) * QTransform::fromScale(quer, 1)
                              * QTransform::fromTranslate(x, y) * basis);
        m_maler->drawText(QPointF(x, y), text);
    };
    if (einzeln) {
        double x = x0;
        double y = grundlinie;
        for (size_t i = 0; i < stuecke.size(); ++i) {
            setzen(x, y, stuecke[i].text);
            x += schritte[i];
            if (!hoch.empty())
                y += hoch[i];
        }
    } else {
        setzen(x0, grundlinie, zeichen);
    }
    m_maler->restore();
}

void Spieler::textSatz(quint16 f, Parameter &p)
{
    if (f == code(Satz::TextOut)) { // TEXTOUT: length, string (padded to a word), y, x
        const int laenge = p.s16(0);
        if (laenge <= 0 || !p.hat(2, quint32(laenge)))
            return;
        const quint32 nach = 1 + (quint32(laenge) + 1) / 2;
        const QPointF punkt(p.s16(nach + 1), p.s16(nach));
        if (!p.ok())
            return;
        text(punkt, p.bytes(2, quint32(std::min(laenge, maxZeichen))), 0, nullptr, nullptr);
        return;
    }
    // EXTTEXTOUT: y, x, length, options, [rectangle], string, [advances]
    const QPointF punkt(p.s16(1), p.s16(0));
    const int laenge = p.s16(2);
    const int optionen = p.u16(3);
    if (!p.ok() || laenge < 0)
        return;
    quint32 ab = 8;
    QRectF rechteck;
    const bool mitRechteck = optionen & 0x0006;
    if (mitRechteck) {
        rechteck = QRectF(QPointF(p.s16(4), p.s16(5)), QPointF(p.s16(6), p.s16(7)));
        ab = 16;
    }
    if (!p.ok())
        return;
    if (laenge == 0) {
        // Only the opaque rectangle, as ExtTextOut does for an empty string.
        if (mitRechteck && (optionen & 0x0002) && m_maler) {
            m_maler->save();
            m_maler->setCompositionMode(QPainter::CompositionMode_SourceOver);
            m_maler->fillRect(geraet(rechteck), m_dc.hintergrundfarbe);
            m_maler->restore();
        }
        return;
    }
    if (!p.hat(ab, quint32(laenge)))
        return;
    const int genutzt = std::min(laenge, maxZeichen);
    const QByteArray bytes = p.bytes(ab, quint32(genutzt));
    // The advances; with ETO_PDY pairs of (dx, dy).
    std::vector<double> abstaende, senkrecht;
    const quint32 dxAb = ab + ((quint32(laenge) + 1) & ~1u);
    const bool paare = optionen & 0x2000;
    if (p.hat(dxAb, quint64(laenge) * (paare ? 4 : 2)))
        for (int i = 0; i < genutzt; ++i) {
            if (paare) {
                abstaende.push_back(p.s16(dxAb / 2 + 2 * quint32(i)));
                senkrecht.push_back(p.s16(dxAb / 2 + 2 * quint32(i) + 1));
            } else {
                abstaende.push_back(p.s16(dxAb / 2 + quint32(i)));
            }
        }
    text(punkt, bytes, optionen, mitRechteck ? &rechteck : nullptr, abstaende.empty() ? nullptr : &abstaende,
         senkrecht.empty() ? nullptr : &senkrecht);
}

} // namespace wmf
