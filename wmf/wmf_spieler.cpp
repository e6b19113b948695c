#include "wmf_spieler.h"

#include <algorithm>
#include <cmath>

namespace wmf {
namespace {

constexpr size_t maxStapel = 4096;

} // namespace

Spieler::Spieler(const QByteArray &daten, const Datei &datei, QPainter *maler, const QRectF &rahmen,
                 const QRectF &ziel, QImage *bild)
    : m_daten(daten), m_datei(datei), m_rahmen(rahmen), m_ziel(ziel), m_bild(bild)
{
    if (maler) {
        // The exact copy costs a second drawing of everything: only for
        // metafiles that flood-fill.
        const bool flut = std::any_of(datei.datensaetze.begin(), datei.datensaetze.end(), [](const Datensatz &d) {
            return d.funktion == 0x0419 || d.funktion == 0x0548;
        });
        if (flut && bild && !bild->isNull()) {
            m_genau = bild->copy();
            m_genauMaler.begin(&m_genau);
            m_genauMaler.setTransform(maler->worldTransform());
        }
        m_malerPaar.emplace(*maler, m_genauMaler.isActive() ? &m_genauMaler : nullptr);
        m_maler = &*m_malerPaar;
    }
    m_dc.fensterUrsprung = rahmen.topLeft();
    m_dc.fensterAusdehnung = {rahmen.width(), rahmen.height()};
    m_dc.sichtAusdehnung = m_dc.fensterAusdehnung;
    // Geometry far outside the target is invisible; holding coordinates to a
    // range around it keeps absurd values from reaching the rasteriser.
    // When only measuring, the range is wide, yet whole numbers of it still
    // fit an int with room to spare for widths and sums.
    const double rand = m_maler ? 16 * std::max(ziel.width(), ziel.height()) + 1e4 : 1e8;
    m_erlaubt = ziel.adjusted(-rand, -rand, rand, rand);
    abbildungNeu();
}

Spieler::~Spieler()
{
    if (m_genauMaler.isActive())
        m_genauMaler.end();
}

void Spieler::abspielen()
{
    if (m_maler) {
        m_maler->save();
        m_maler->setRenderHint(QPainter::Antialiasing);
        m_maler->setRenderHint(QPainter::SmoothPixmapTransform);
        clipAnwenden();
    }
    for (const Datensatz &d : m_datei.datensaetze) {
        if (m_abbruch || !arbeit(1))
            break;
        Parameter p(m_daten, d);
        const quint16 f = d.funktion;
        switch (f) {
        case 0x0201: case 0x0102: case 0x0104: case 0x0106: case 0x0107: case 0x0108: case 0x0209:
        case 0x020A: case 0x012E: case 0x001E: case 0x0127: case 0x0214:
            zustandsSatz(f, p);
            break;
        case 0x0103: case 0x020B: case 0x020C: case 0x020D: case 0x020E: case 0x020F: case 0x0211:
        case 0x0410: case 0x0412:
            abbildungsSatz(f, p);
            break;
        case 0x02FA: case 0x02FC: case 0x02FB: case 0x00F7: case 0x01F9: case 0x0142: case 0x06FF:
        case 0x012D: case 0x01F0: case 0x0234: case 0x0037:
            objektSatz(f, p);
            break;
        case 0x0213: case 0x0325: case 0x0324: case 0x0538: case 0x041B: case 0x061C: case 0x0418:
        case 0x0817: case 0x0830: case 0x081A: case 0x041F:
            formSatz(f, p);
            break;
        case 0x0521: case 0x0A32:
            textSatz(f, p);
            break;
        case 0x061D: case 0x0922: case 0x0B23: case 0x0940: case 0x0B41: case 0x0F43: case 0x0D33:
            bitmapSatz(f, p);
            break;
        case 0x0416: case 0x0415: case 0x0220: case 0x012C: case 0x0228: case 0x012B: case 0x012A:
        case 0x0429:
            regionSatz(f, p);
            break;
        case 0x0419: case 0x0548:
            fuellSatz(f, p);
            break;
        case 0x0626:
            escapeSatz(p);
            break;
        default:
            // Palette realisation and animation, mapper flags, layout and
            // relative/absolute mode have no visible effect on a true-colour
            // target; unknown records are skipped.
            break;
        }
    }
    if (m_maler)
        m_maler->restore();
}

int Spieler::ganz(double wert)
{
    if (std::isnan(wert))
        return 0;
    return int(std::lround(std::clamp(wert, -1e9, 1e9)));
}

bool Spieler::arbeit(qint64 einheiten)
{
    m_arbeit += std::max<qint64>(einheiten, 0);
    if (m_arbeit > arbeitsbudget)
        m_abbruch = true;
    return !m_abbruch;
}

void Spieler::grenzenErweitern(const QRectF &geraet)
{
    if (!m_maler)
        m_grenzen = m_grenzen.isNull() ? geraet.normalized() : m_grenzen.united(geraet.normalized());
}

QColor Spieler::farbe(quint32 colorref) const
{
    if ((colorref >> 24) == 0x01) { // an index into the selected palette
        const quint32 index = colorref & 0xFFFF;
        if (index < m_dc.palette.size())
            return m_dc.palette[index];
        return Qt::black;
    }
    return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

void Spieler::zustandsSatz(quint16 f, Parameter &p)
{
    Geraetekontext &dc = m_dc;
    switch (f) {
    case 0x0201: dc.hintergrundfarbe = farbe(p.u32(0)); break;
    case 0x0209: dc.textfarbe = farbe(p.u32(0)); break;
    case 0x0102: dc.hintergrundDeckend = p.u16(0) == 2; break;
    case 0x0104: dc.rop2 = p.u16(0); break;
    case 0x0106: dc.windungsregel = p.u16(0) == 2; break;
    case 0x0107: dc.dehnmodus = p.u16(0); break;
    case 0x0108: dc.zeichenabstand = p.s16(0); break;
    case 0x020A:
        dc.blocksatzLuecken = p.s16(0);
        dc.blocksatzExtra = p.s16(1);
        break;
    case 0x012E: dc.textausrichtung = p.u16(0); break;
    case 0x0214: dc.position = QPointF(p.s16(1), p.s16(0)); break;
    case 0x001E:
        if (m_stapel.size() < maxStapel)
            m_stapel.push_back(dc);
        break;
    case 0x0127: {
        const int n = p.s16(0);
        const int anzahl = int(m_stapel.size());
        // Negative: that many levels back; positive: the n-th saved state.
        const int ziel = n < 0 ? anzahl + n : n - 1;
        if (n == 0 || ziel < 0 || ziel >= anzahl || !p.ok())
            break;
        dc = m_stapel[size_t(ziel)];
        m_stapel.resize(size_t(ziel));
        abbildungNeu();
        clipAnwenden();
        break;
    }
    default:
        break;
    }
}

void Spieler::abbildungsSatz(quint16 f, Parameter &p)
{
    Geraetekontext &dc = m_dc;
    const double y = p.s16(0);
    const double x = p.s16(1);
    if (!p.ok() && f != 0x0103)
        return;
    switch (f) {
    case 0x0103: dc.abbildungsmodus = p.u16(0); break;
    case 0x020B: dc.fensterUrsprung = {x, y}; break;
    case 0x020C: dc.fensterAusdehnung = {x, y}; break;
    case 0x020D: dc.sichtUrsprung = {x, y}; break;
    case 0x020E: dc.sichtAusdehnung = {x, y}; break;
    case 0x020F: dc.fensterUrsprung += QPointF(x, y); break;
    case 0x0211: dc.sichtUrsprung += QPointF(x, y); break;
    case 0x0410:
    case 0x0412: {
        // yDenom, yNum, xDenom, xNum
        const double yNenner = p.s16(0), yZaehler = p.s16(1), xNenner = p.s16(2), xZaehler = p.s16(3);
        if (!p.ok() || xNenner == 0 || yNenner == 0)
            return;
        QPointF &aus = f == 0x0410 ? dc.fensterAusdehnung : dc.sichtAusdehnung;
        aus = {aus.x() * xZaehler / xNenner, aus.y() * yZaehler / yNenner};
        break;
    }
    default:
        break;
    }
    abbildungNeu();
}

void Spieler::escapeSatz(Parameter &p)
{
    const quint16 funktion = p.u16(0);
    const quint16 laenge = p.u16(1);
    if (!p.ok() || laenge < 4 || !p.hat(4, 4))
        return;
    const qint32 wert = qint32(p.u32(2));
    switch (funktion) {
    case 0x0015: // SETLINECAP
        m_dc.enden = wert == 1 ? Qt::RoundCap : wert == 2 ? Qt::SquareCap : Qt::FlatCap;
        break;
    case 0x0016: // SETLINEJOIN
        m_dc.verbindung = wert == 1 ? Qt::RoundJoin : wert == 2 ? Qt::BevelJoin : Qt::MiterJoin;
        break;
    case 0x0017: // SETMITERLIMIT
        m_dc.gehrungsgrenze = std::clamp(double(wert), 1.0, 100.0);
        break;
    default:
        // Comments and printer escapes draw nothing.
        break;
    }
}

} // namespace wmf
