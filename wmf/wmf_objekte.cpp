/*
 * Keeps the metafile's numbered table of pens, brushes, fonts, palettes and regions. objektSatz()
 * reads a create record into an Objekt, and neuesObjekt() stores it under the lowest free index,
 * by which later records refer to it. Selecting copies the object's value into m_dc, so a later
 * deletion leaves the selected one in use. Deleting empties the slot without moving its neighbours
 * and puts the index into m_frei for reuse. m_musterBytes has to follow each insertion and
 * deletion, as it bounds the memory of pattern brushes.
 */
#include "wmf_spieler.h"

#include "text/zeichensatz.h"

namespace wmf {
namespace {

// Object indices are 16-bit; the table never grows beyond them.
constexpr size_t maxObjekte = 65535;
// Pattern brushes beyond this are cut; together they stay under a bound.
constexpr int maxMusterKante = 1024;
// A pattern of 1024 x 1024 pixels at 4 bytes takes 4 MiB, so 64 of them reach this bound.
constexpr qint64 maxMusterBytes = 256LL * 1024 * 1024;

} // namespace

// Only looks, reserves nothing: with slots 0 to 4 and 1 and 3 freed it gives 1, with none freed 5,
// and -1 once the table is full.
int Spieler::freierPlatz()
{
    if (!m_frei.empty())
        return *m_frei.begin();
    return m_objekte.size() < maxObjekte ? int(m_objekte.size()) : -1;
}

void Spieler::neuesObjekt(Objekt &&o)
{
    // A new object takes the lowest free index, as the recording did.
    const int platz = freierPlatz();
    if (platz < 0)
        return;
    // Counted before the move below, which may leave o without its image.
    m_musterBytes += o.pinsel.muster.sizeInBytes();
    if (size_t(platz) == m_objekte.size())
        m_objekte.push_back(std::move(o));
    else
        m_objekte[size_t(platz)] = std::move(o);
    // Does nothing when the object was appended, as that index was never in m_frei.
    m_frei.erase(platz);
}

// Gives null for an index of another kind too, so a caller never reads a pen as a region. The
// pointer holds only until the table next changes.
const Objekt *Spieler::objekt(int index, Objekt::Art art) const
{
    if (index < 0 || size_t(index) >= m_objekte.size() || m_objekte[size_t(index)].art != art)
        return nullptr;
    return &m_objekte[size_t(index)];
}

std::optional<Pinsel> Spieler::musterPinsel(Parameter &p, quint32 ab, int verwendung, bool altesBitmap)
{
    // DIBCREATEPATTERNBRUSH always carries a DIB, whatever its style says;
    // the old CREATEPATTERNBRUSH a Bitmap16 with 18 reserved bytes.
    QImage bild = altesBitmap ? bitmap16(p, ab, 18) : dib(p, ab, verwendung);
    if (bild.isNull())
        return std::nullopt;
    if (bild.width() > maxMusterKante || bild.height() > maxMusterKante)
        bild = bild.copy(0, 0, std::min(bild.width(), maxMusterKante), std::min(bild.height(), maxMusterKante));
    if (m_musterBytes + bild.sizeInBytes() > maxMusterBytes)
        return std::nullopt;
    Pinsel pinsel;
    pinsel.stil = 5;
    pinsel.muster = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return pinsel;
}

// Create records break out of the switch to be stored at its end; select, delete and unknown
// records return and take no index. u16, s16 and u32 count in words, while u8, hat and bytes count
// in bytes.
void Spieler::objektSatz(quint16 f, Parameter &p)
{
    Objekt o;
    switch (Satz(f)) {
    case Satz::CreatePenIndirect: // CREATEPENINDIRECT
        o.art = Objekt::StiftArt;
        o.stift.stil = p.u16(0);
        o.stift.breite = std::abs(p.s16(1));
        o.stift.farbe = farbe(p.u32(3));
        break;
    case Satz::CreateBrushIndirect: // CREATEBRUSHINDIRECT
        o.art = Objekt::PinselArt;
        o.pinsel.stil = p.u16(0);
        o.pinsel.farbe = farbe(p.u32(1));
        o.pinsel.schraffur = p.u16(3);
        if (o.pinsel.stil != 1 && o.pinsel.stil != 2)
            o.pinsel.stil = 0; // pattern styles need a bitmap this record cannot carry
        break;
    case Satz::CreateFontIndirect: { // CREATEFONTINDIRECT
        o.art = Objekt::SchriftArt;
        Schrift &s = o.schrift;
        s.hoehe = p.s16(0);
        s.breite = p.s16(1);
        s.neigung = p.s16(2);
        s.gewicht = p.s16(4);
        s.kursiv = p.u8(10) != 0;
        s.unterstrichen = p.u8(11) != 0;
        s.durchgestrichen = p.u8(12) != 0;
        s.zeichensatz = p.u8(13);
        // The name takes what is left, up to 32 bytes: a 30-byte record leaves 12. The test keeps
        // the subtraction from going below zero.
        if (p.bytes() > 18) {
            QByteArray name = p.bytes(18, std::min<quint32>(32, p.bytes() - 18));
            const int ende = name.indexOf('\0');
            if (ende >= 0)
                name.truncate(ende);
            s.name = zeichensatz::aus1252(name).trimmed();
        }
        break;
    }
    case Satz::CreatePalette: { // CREATEPALETTE
        o.art = Objekt::PaletteArt;
        const quint16 anzahl = p.u16(1);
        if (!arbeit(anzahl))
            break;
        // Entries are 4 bytes from byte 4 on, so entry 2 starts at byte 12; a cut record keeps the
        // entries before the cut.
        for (quint32 i = 0; i < anzahl && p.hat(4 + quint64(i) * 4, 4); ++i)
            o.palette.push_back(QColor(p.u8(4 + i * 4), p.u8(5 + i * 4), p.u8(6 + i * 4)));
        break;
    }
    case Satz::DibCreatePatternBrush: { // DIBCREATEPATTERNBRUSH
        const int verwendung = p.u16(1);
        o.art = Objekt::PinselArt;
        // Without a usable bitmap the brush turns plain gray instead of being dropped, which would
        // shift later indices.
        if (auto pinsel = musterPinsel(p, 4, verwendung, false))
            o.pinsel = *pinsel;
        else
            o.pinsel.farbe = Qt::gray;
        break;
    }
    case Satz::CreatePatternBrush: // CREATEPATTERNBRUSH: a Bitmap16 with 18 reserved bytes before its bits
        o.art = Objekt::PinselArt;
        if (auto pinsel = musterPinsel(p, 0, 0, true))
            o.pinsel = *pinsel;
        else
            o.pinsel.farbe = Qt::gray;
        break;
    case Satz::CreateRegion: { // CREATEREGION
        o.art = Objekt::RegionArt;
        const qint16 scans = p.s16(5);
        // QRect's corner points are inclusive, hence the -1: edges 0 and 10 give pixels 0 to 9.
        const QRect rahmen(QPoint(p.s16(7), p.s16(8)), QPoint(p.s16(9) - 1, p.s16(10) - 1));
        QVector<QRect> rechtecke;
        quint32 pos = 22;
        for (int s = 0; s < scans && p.hat(pos, 6); ++s) {
            const quint32 anzahl = p.u16(pos / 2);
            const int oben = p.s16(pos / 2 + 1);
            const int unten = p.s16(pos / 2 + 2);
            // A scan reaching past the record ends the loop; the scans read before it stay.
            if (!p.hat(quint64(pos) + 6, quint64(anzahl) * 2 + 2) || !arbeit(anzahl))
                break;
            // Coordinates come in left and right pairs; an odd last one is ignored.
            for (quint32 k = 0; k + 1 < anzahl; k += 2) {
                const int links = p.s16(pos / 2 + 3 + k);
                const int rechts = p.s16(pos / 2 + 4 + k);
                if (rechts > links && unten > oben)
                    rechtecke << QRect(links, oben, rechts - links, unten - oben);
            }
            // Three leading words, the coordinates and one closing word: with 2 coordinates that
            // is 12 bytes, from 22 to 34. The position stays even, so pos / 2 is exact.
            pos += 6 + anzahl * 2 + 2;
        }
        // Only a region that announces no scans falls back to its frame; one whose scans were
        // unusable stays empty.
        if (rechtecke.isEmpty() && scans <= 0 && rahmen.isValid())
            rechtecke << rahmen;
        o.region = vereinigt(rechtecke);
        break;
    }
    case Satz::SelectObject: // SELECTOBJECT
    case Satz::SelectPalette: { // SELECTPALETTE
        const int index = p.u16(0);
        if (!p.ok() || index < 0 || size_t(index) >= m_objekte.size())
            return;
        const Objekt &gewaehlt = m_objekte[size_t(index)];
        switch (gewaehlt.art) {
        case Objekt::StiftArt: m_dc.stift = gewaehlt.stift; break;
        case Objekt::PinselArt: m_dc.pinsel = gewaehlt.pinsel; break;
        case Objekt::SchriftArt: m_dc.schrift = gewaehlt.schrift; break;
        case Objekt::PaletteArt: m_dc.palette = gewaehlt.palette; break;
        case Objekt::RegionArt:
            // Converted with the mapping in force now; a later change of mapping does not move the
            // clip.
            m_dc.clip = regionGeraet(gewaehlt.region);
            clipAnwenden();
            break;
        case Objekt::Frei: break;
        }
        return;
    }
    case Satz::DeleteObject: { // DELETEOBJECT
        const int index = p.u16(0);
        if (!p.ok() || size_t(index) >= m_objekte.size() || m_objekte[size_t(index)].art == Objekt::Frei)
            return;
        // Must come before the slot is overwritten, while its pattern's size can still be read.
        m_musterBytes -= m_objekte[size_t(index)].pinsel.muster.sizeInBytes();
        m_objekte[size_t(index)] = Objekt();
        m_frei.insert(index);
        return;
    }
    default:
        // SETPALENTRIES changes colours of an indexed palette; a true-colour
        // target has nothing to show for it.
        return;
    }
    // Even a damaged create record took its index when it was recorded; the
    // object keeps its defaults so later indices still point where they should.
    neuesObjekt(std::move(o));
}

} // namespace wmf
