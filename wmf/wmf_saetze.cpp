/*
 * Describes the known metafile record types and finds the description for a function code. The
 * table is written by hand in any order; a directory built from it on the first lookup maps each
 * code to its row. satzart() answers from that directory, and satzName() builds on satzart() to
 * give a readable name even for codes the table does not know.
 */
#include "wmf_saetze.h"

#include <array>
#include <iterator>

namespace wmf {
namespace {

using G = Gruppe;
using S = Satz;

// One row per record: code, group, a flag and the name. The flag is true for records that paint,
// which the group alone does not tell: in the Region group IntersectClipRect has false and
// FillRegion true. The order of rows is free, but a code should appear once, since the directory
// keeps only the last row for it.
constexpr Satzart tabelle[] = {
    {S::Eof, G::Ohne, false, "META_EOF"},
    {S::SetBkColor, G::Zustand, false, "META_SETBKCOLOR"},
    {S::SetBkMode, G::Zustand, false, "META_SETBKMODE"},
    {S::SetRop2, G::Zustand, false, "META_SETROP2"},
    {S::SetPolyFillMode, G::Zustand, false, "META_SETPOLYFILLMODE"},
    {S::SetStretchBltMode, G::Zustand, false, "META_SETSTRETCHBLTMODE"},
    {S::SetTextCharExtra, G::Zustand, false, "META_SETTEXTCHAREXTRA"},
    {S::SetTextColor, G::Zustand, false, "META_SETTEXTCOLOR"},
    {S::SetTextJustification, G::Zustand, false, "META_SETTEXTJUSTIFICATION"},
    {S::SetTextAlign, G::Zustand, false, "META_SETTEXTALIGN"},
    {S::SaveDc, G::Zustand, false, "META_SAVEDC"},
    {S::RestoreDc, G::Zustand, false, "META_RESTOREDC"},
    {S::MoveTo, G::Zustand, false, "META_MOVETO"},
    {S::SetMapMode, G::Abbildung, false, "META_SETMAPMODE"},
    {S::SetWindowOrg, G::Abbildung, false, "META_SETWINDOWORG"},
    {S::SetWindowExt, G::Abbildung, false, "META_SETWINDOWEXT"},
    {S::SetViewportOrg, G::Abbildung, false, "META_SETVIEWPORTORG"},
    {S::SetViewportExt, G::Abbildung, false, "META_SETVIEWPORTEXT"},
    {S::OffsetWindowOrg, G::Abbildung, false, "META_OFFSETWINDOWORG"},
    {S::OffsetViewportOrg, G::Abbildung, false, "META_OFFSETVIEWPORTORG"},
    {S::ScaleWindowExt, G::Abbildung, false, "META_SCALEWINDOWEXT"},
    {S::ScaleViewportExt, G::Abbildung, false, "META_SCALEVIEWPORTEXT"},
    {S::CreatePenIndirect, G::Objekt, false, "META_CREATEPENINDIRECT"},
    {S::CreateBrushIndirect, G::Objekt, false, "META_CREATEBRUSHINDIRECT"},
    {S::CreateFontIndirect, G::Objekt, false, "META_CREATEFONTINDIRECT"},
    {S::CreatePalette, G::Objekt, false, "META_CREATEPALETTE"},
    {S::CreatePatternBrush, G::Objekt, false, "META_CREATEPATTERNBRUSH"},
    {S::DibCreatePatternBrush, G::Objekt, false, "META_DIBCREATEPATTERNBRUSH"},
    {S::CreateRegion, G::Objekt, false, "META_CREATEREGION"},
    {S::SelectObject, G::Objekt, false, "META_SELECTOBJECT"},
    {S::DeleteObject, G::Objekt, false, "META_DELETEOBJECT"},
    {S::SelectPalette, G::Objekt, false, "META_SELECTPALETTE"},
    {S::SetPalEntries, G::Objekt, false, "META_SETPALENTRIES"},
    {S::LineTo, G::Form, true, "META_LINETO"},
    {S::Polyline, G::Form, true, "META_POLYLINE"},
    {S::Polygon, G::Form, true, "META_POLYGON"},
    {S::PolyPolygon, G::Form, true, "META_POLYPOLYGON"},
    {S::Rectangle, G::Form, true, "META_RECTANGLE"},
    {S::RoundRect, G::Form, true, "META_ROUNDRECT"},
    {S::Ellipse, G::Form, true, "META_ELLIPSE"},
    {S::Arc, G::Form, true, "META_ARC"},
    {S::Chord, G::Form, true, "META_CHORD"},
    {S::Pie, G::Form, true, "META_PIE"},
    {S::SetPixel, G::Form, true, "META_SETPIXEL"},
    {S::TextOut, G::Text, true, "META_TEXTOUT"},
    {S::ExtTextOut, G::Text, true, "META_EXTTEXTOUT"},
    {S::PatBlt, G::Bitmap, true, "META_PATBLT"},
    {S::BitBlt, G::Bitmap, true, "META_BITBLT"},
    {S::StretchBlt, G::Bitmap, true, "META_STRETCHBLT"},
    {S::DibBitBlt, G::Bitmap, true, "META_DIBBITBLT"},
    {S::DibStretchBlt, G::Bitmap, true, "META_DIBSTRETCHBLT"},
    {S::StretchDib, G::Bitmap, true, "META_STRETCHDIB"},
    {S::SetDibToDev, G::Bitmap, true, "META_SETDIBTODEV"},
    {S::IntersectClipRect, G::Region, false, "META_INTERSECTCLIPRECT"},
    {S::ExcludeClipRect, G::Region, false, "META_EXCLUDECLIPRECT"},
    {S::OffsetClipRgn, G::Region, false, "META_OFFSETCLIPRGN"},
    {S::SelectClipRegion, G::Region, false, "META_SELECTCLIPREGION"},
    {S::FillRegion, G::Region, true, "META_FILLREGION"},
    {S::PaintRegion, G::Region, true, "META_PAINTREGION"},
    {S::InvertRegion, G::Region, true, "META_INVERTREGION"},
    {S::FrameRegion, G::Region, true, "META_FRAMEREGION"},
    {S::FloodFill, G::Fuellung, true, "META_FLOODFILL"},
    {S::ExtFloodFill, G::Fuellung, true, "META_EXTFLOODFILL"},
    {S::Escape, G::Escape, false, "META_ESCAPE"},
    {S::RealizePalette, G::Ohne, false, "META_REALIZEPALETTE"},
    {S::AnimatePalette, G::Ohne, false, "META_ANIMATEPALETTE"},
    {S::ResizePalette, G::Ohne, false, "META_RESIZEPALETTE"},
    {S::SetMapperFlags, G::Ohne, false, "META_SETMAPPERFLAGS"},
    {S::SetLayout, G::Ohne, false, "META_SETLAYOUT"},
    {S::SetRelAbs, G::Ohne, false, "META_SETRELABS"},
};

// Every code lies below 0x1000: a record is found by one look, not a search.
constexpr size_t codes = 0x1000;

// Maps a function code straight to its row number in the table, at the price of one byte for each
// of the 4096 possible codes.
struct Verzeichnis
{
    // Row numbers are signed bytes, with -1 for codes without a row. That leaves 0 to 127, so the
    // table may grow to 128 rows; beyond that the numbers would turn negative and the records
    // would count as unknown.
    std::array<qint8, codes> stelle{};

    Verzeichnis()
    {
        // Has to come first: the array starts out zeroed, and a zero would point each unknown code
        // at row 0, META_EOF.
        stelle.fill(-1);
        for (size_t i = 0; i < std::size(tabelle); ++i)
            stelle[code(tabelle[i].satz)] = qint8(i);
    }
};

} // namespace

// Gives null for an unknown code. Otherwise the pointer leads into the constant table, so it stays
// valid for the whole run and must not be freed.
const Satzart *satzart(quint16 funktion)
{
    // Built once on the first call and only read afterwards; C++ makes this initialisation safe
    // across threads.
    static const Verzeichnis verzeichnis;
    // The range test must stand before the array access, as a 16-bit code can go up to 0xFFFF.
    if (funktion >= codes || verzeichnis.stelle[funktion] < 0)
        return nullptr;
    return &tabelle[size_t(verzeichnis.stelle[funktion])];
}

QString satzName(quint16 funktion)
{
    if (const Satzart *a = satzart(funktion))
        return QLatin1String(a->name);
    // Pads to four hex digits, so 0x1f reads 0x001F. toUpper() also raises the x of the prefix,
    // which the replacement lowers again; hex digits hold no X, so nothing else is touched.
    return QStringLiteral("0x%1").arg(funktion, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x"));
}

} // namespace wmf
