/*
 * Walks a metafile's records in file order and hands each one to the handler of its group.
 * Handlers share the device context m_dc: state and mapping records change it, and the drawing
 * groups work from what earlier records left there. Changes to the mapping values are followed by
 * abbildungNeu(), since m_abbildung is derived from them. Work is counted through arbeit(), which
 * can end the run early, and without a painter the same walk only collects bounds.
 */
#include "wmf_spieler.h"

#include <atomic>

#include <algorithm>
#include <cmath>

namespace wmf {
namespace {

// A SAVEDC beyond this depth stores nothing, so a file made of saves cannot grow the stack without
// limit.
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
            const Satzart *art = satzart(d.funktion);
            return art && art->gruppe == Gruppe::Fuellung;
        });
        if (flut && bild && !bild->isNull()) {
            // Copied before any record is played, so both pictures start from the same pixels; the
            // shared transform keeps their coordinates equal.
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
    // For a target of 800 by 600 at the origin the margin is 16 * 800 + 10000 = 22800, so x may
    // run from -22800 to 23600.
    m_erlaubt = ziel.adjusted(-rand, -rand, rand, rand);
    abbildungNeu();
}

Spieler::~Spieler()
{
    if (m_genauMaler.isActive())
        m_genauMaler.end();
}

// Neither the device context nor the work count is reset here, so a second call would go on from
// the state the first one left.
void Spieler::abspielen()
{
    if (m_maler) {
        m_maler->save();
        m_maler->setRenderHint(QPainter::Antialiasing);
        m_maler->setRenderHint(QPainter::SmoothPixmapTransform);
        clipAnwenden();
    }
    for (const Datensatz &d : m_datei.datensaetze) {
        // Each record costs a unit before its type is looked up, so skipped and unknown records
        // use up the budget too.
        if (m_abbruch || !arbeit(1))
            break;
        Parameter p(m_daten, d);
        const quint16 f = d.funktion;
        const Satzart *art = satzart(f);
        // Palette realisation and animation, mapper flags, layout and
        // relative/absolute mode have no visible effect on a true-colour
        // target; unknown records are skipped.
        switch (art ? art->gruppe : Gruppe::Ohne) {
        case Gruppe::Zustand: zustandsSatz(f, p); break;
        case Gruppe::Abbildung: abbildungsSatz(f, p); break;
        case Gruppe::Objekt: objektSatz(f, p); break;
        case Gruppe::Form: formSatz(f, p); break;
        case Gruppe::Text: textSatz(f, p); break;
        case Gruppe::Bitmap: bitmapSatz(f, p); break;
        case Gruppe::Region: regionSatz(f, p); break;
        case Gruppe::Fuellung: fuellSatz(f, p); break;
        case Gruppe::Escape: escapeSatz(p); break;
        case Gruppe::Ohne: break;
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

namespace {
std::atomic<bool> angehalten{false};
// An atomic that takes a lock could deadlock inside a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
} // namespace

void Spieler::alleAnhalten()
{
    // Relaxed order is enough, as no other data is published with the flag. Nothing sets it back,
    // so a player started later stops at its first record.
    angehalten.store(true, std::memory_order_relaxed);
}

// Once false, the answer stays false for this player. Using the budget up exactly is still
// allowed, and negative amounts count as zero so that they cannot win budget back.
bool Spieler::arbeit(qint64 einheiten)
{
    m_arbeit += std::max<qint64>(einheiten, 0);
    if (m_arbeit > arbeitsbudget || angehalten.load(std::memory_order_relaxed))
        m_abbruch = true;
    return !m_abbruch;
}

void Spieler::grenzenErweitern(const QRectF &geraet)
{
    // A mirrored mapping can yield negative widths or heights, hence the normalising before
    // rectangles are joined.
    if (!m_maler)
        m_grenzen = m_grenzen.isNull() ? geraet.normalized() : m_grenzen.united(geraet.normalized());
}

QColor Spieler::farbe(quint32 colorref) const
{
    // The low byte is red: 0x000000FF is pure red, while 0x01000003 is palette entry 3. An index
    // past the palette's end gives black.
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
    switch (Satz(f)) {
    // Palette indices are resolved now, so selecting another palette later leaves this colour
    // alone.
    case Satz::SetBkColor: dc.hintergrundfarbe = farbe(p.u32(0)); break;
    case Satz::SetTextColor: dc.textfarbe = farbe(p.u32(0)); break;
    case Satz::SetBkMode: dc.hintergrundDeckend = p.u16(0) == 2; break;
    case Satz::SetRop2: dc.rop2 = p.u16(0); break;
    case Satz::SetPolyFillMode: dc.windungsregel = p.u16(0) == 2; break;
    case Satz::SetStretchBltMode: dc.dehnmodus = p.u16(0); break;
    case Satz::SetTextCharExtra: dc.zeichenabstand = p.s16(0); break;
    case Satz::SetTextJustification:
        dc.blocksatzLuecken = p.s16(0);
        dc.blocksatzExtra = p.s16(1);
        break;
    case Satz::SetTextAlign: dc.textausrichtung = p.u16(0); break;
    // The record stores y before x.
    case Satz::MoveTo: dc.position = QPointF(p.s16(1), p.s16(0)); break;
    case Satz::SaveDc:
        if (m_stapel.size() < maxStapel)
            m_stapel.push_back(dc);
        break;
    case Satz::RestoreDc: {
        const int n = p.s16(0);
        const int anzahl = int(m_stapel.size());
        // Negative: that many levels back; positive: the n-th saved state.
        const int ziel = n < 0 ? anzahl + n : n - 1;
        if (n == 0 || ziel < 0 || ziel >= anzahl || !p.ok())
            break;
        dc = m_stapel[size_t(ziel)];
        // The restored state leaves the stack along with all newer ones, so it has to be copied
        // out first.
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
    // SETMAPMODE carries one parameter only, so the read of x above may fail without making the
    // record invalid.
    if (!p.ok() && f != code(Satz::SetMapMode))
        return;
    switch (Satz(f)) {
    case Satz::SetMapMode: dc.abbildungsmodus = p.u16(0); break;
    case Satz::SetWindowOrg: dc.fensterUrsprung = {x, y}; break;
    case Satz::SetWindowExt: dc.fensterAusdehnung = {x, y}; break;
    case Satz::SetViewportOrg: dc.sichtUrsprung = {x, y}; break;
    case Satz::SetViewportExt: dc.sichtAusdehnung = {x, y}; break;
    case Satz::OffsetWindowOrg: dc.fensterUrsprung += QPointF(x, y); break;
    case Satz::OffsetViewportOrg: dc.sichtUrsprung += QPointF(x, y); break;
    case Satz::ScaleWindowExt:
    case Satz::ScaleViewportExt: {
        // yDenom, yNum, xDenom, xNum
        const double yNenner = p.s16(0), yZaehler = p.s16(1), xNenner = p.s16(2), xZaehler = p.s16(3);
        if (!p.ok() || xNenner == 0 || yNenner == 0)
            return;
        QPointF &aus = f == code(Satz::ScaleWindowExt) ? dc.fensterAusdehnung : dc.sichtAusdehnung;
        // An extent of (1000, 800) scaled by 1/2 in x and 3/4 in y becomes (500, 600); fractions
        // are kept, as the extents are floating point.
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
    // The value is 32 bits wide and starts at byte 4, behind the function and the byte count, so
    // both the stated length and the record itself must cover it.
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
        // A limit of 0 becomes 1 and one of 250 becomes 100.
        m_dc.gehrungsgrenze = std::clamp(double(wert), 1.0, 100.0);
        break;
    default:
        // Comments and printer escapes draw nothing.
        break;
    }
}

} // namespace wmf
