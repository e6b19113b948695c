#include "wmf_spieler.h"

#include <algorithm>
#include <cmath>

namespace wmf {
namespace {

// Logical units per inch of the fixed map modes MM_LOMETRIC .. MM_TWIPS.
double einheitenProZoll(int modus)
{
    switch (modus) {
    case 2: return 254;
    case 3: return 2540;
    case 4: return 100;
    case 5: return 1000;
    case 6: return 1440;
    default: return 0;
    }
}

double verhaeltnis(double zaehler, double nenner)
{
    return std::abs(nenner) < 1e-9 ? 1.0 : zaehler / nenner;
}

} // namespace

// Logical units go through the metafile's own window and viewport into the
// frame's units; the frame is stretched over the target.
void Spieler::abbildungNeu()
{
    const Geraetekontext &dc = m_dc;
    double sx = 1;
    double sy = 1;
    if (dc.abbildungsmodus == 7 || dc.abbildungsmodus == 8) {
        sx = verhaeltnis(dc.sichtAusdehnung.x(), dc.fensterAusdehnung.x());
        sy = verhaeltnis(dc.sichtAusdehnung.y(), dc.fensterAusdehnung.y());
        if (dc.abbildungsmodus == 7) { // isotropic: equal units along both axes
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    } else if (const double proZoll = einheitenProZoll(dc.abbildungsmodus); proZoll > 0) {
        const double rahmenProZoll = m_datei.einheitenProZoll > 0 ? m_datei.einheitenProZoll : 96.0;
        sx = rahmenProZoll / proZoll;
        sy = -sx; // y grows upwards in the fixed modes
    }
    const double kx = verhaeltnis(m_ziel.width(), m_rahmen.width());
    const double ky = verhaeltnis(m_ziel.height(), m_rahmen.height());
    const double dx = (dc.sichtUrsprung.x() - dc.fensterUrsprung.x() * sx) * kx + m_ziel.left();
    const double dy = (dc.sichtUrsprung.y() - dc.fensterUrsprung.y() * sy) * ky + m_ziel.top();
    m_abbildung = QTransform(sx * kx, 0, 0, sy * ky, dx, dy);
}

QPointF Spieler::geraet(QPointF logisch) const
{
    const QPointF p = m_abbildung.map(logisch);
    return {std::clamp(p.x(), m_erlaubt.left(), m_erlaubt.right()),
            std::clamp(p.y(), m_erlaubt.top(), m_erlaubt.bottom())};
}

QRectF Spieler::geraet(const QRectF &logisch) const
{
    return QRectF(geraet(logisch.topLeft()), geraet(logisch.bottomRight())).normalized();
}

double Spieler::breiteGeraet(double logisch) const
{
    return std::min(std::abs(logisch * m_abbildung.m11()), m_erlaubt.width());
}

double Spieler::hoeheGeraet(double logisch) const
{
    return std::min(std::abs(logisch * m_abbildung.m22()), m_erlaubt.height());
}

bool Spieler::spiegelt() const
{
    return m_abbildung.m11() * m_abbildung.m22() < 0;
}

} // namespace wmf
