#pragma once
// The metafile's record types: one list of codes, and one table that says of
// each which part of the player handles it, whether it draws (which decides
// where a file's drawing begins when its frame is measured) and its name.
// Everything that asks about a record asks here.

#include <QString>
#include <QtGlobal>

namespace wmf {

enum class Satz : quint16 {
    Eof = 0x0000,
    // State of the device context
    SetBkColor = 0x0201, SetBkMode = 0x0102, SetRop2 = 0x0104, SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107, SetTextCharExtra = 0x0108, SetTextColor = 0x0209,
    SetTextJustification = 0x020A, SetTextAlign = 0x012E, SaveDc = 0x001E, RestoreDc = 0x0127,
    MoveTo = 0x0214,
    // Mapping
    SetMapMode = 0x0103, SetWindowOrg = 0x020B, SetWindowExt = 0x020C, SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E, OffsetWindowOrg = 0x020F, OffsetViewportOrg = 0x0211,
    ScaleWindowExt = 0x0410, ScaleViewportExt = 0x0412,
    // Objects
    CreatePenIndirect = 0x02FA, CreateBrushIndirect = 0x02FC, CreateFontIndirect = 0x02FB,
    CreatePalette = 0x00F7, CreatePatternBrush = 0x01F9, DibCreatePatternBrush = 0x0142,
    CreateRegion = 0x06FF, SelectObject = 0x012D, DeleteObject = 0x01F0, SelectPalette = 0x0234,
    SetPalEntries = 0x0037,
    // Shapes
    LineTo = 0x0213, Polyline = 0x0325, Polygon = 0x0324, PolyPolygon = 0x0538, Rectangle = 0x041B,
    RoundRect = 0x061C, Ellipse = 0x0418, Arc = 0x0817, Chord = 0x0830, Pie = 0x081A, SetPixel = 0x041F,
    // Text
    TextOut = 0x0521, ExtTextOut = 0x0A32,
    // Bitmaps
    PatBlt = 0x061D, BitBlt = 0x0922, StretchBlt = 0x0B23, DibBitBlt = 0x0940, DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43, SetDibToDev = 0x0D33,
    // Clipping and regions
    IntersectClipRect = 0x0416, ExcludeClipRect = 0x0415, OffsetClipRgn = 0x0220,
    SelectClipRegion = 0x012C, FillRegion = 0x0228, PaintRegion = 0x012B, InvertRegion = 0x012A,
    FrameRegion = 0x0429,
    // Flood fills
    FloodFill = 0x0419, ExtFloodFill = 0x0548,
    Escape = 0x0626,
    // Known, without a visible effect on a true-colour target
    RealizePalette = 0x0035, AnimatePalette = 0x0436, ResizePalette = 0x0139, SetMapperFlags = 0x0231,
    SetLayout = 0x0149, SetRelAbs = 0x0105,
};

// Which part of the player handles a record.
enum class Gruppe { Zustand, Abbildung, Objekt, Form, Text, Bitmap, Region, Fuellung, Escape, Ohne };

struct Satzart
{
    Satz satz;
    Gruppe gruppe;
    bool zeichnet; // puts something on the page
    const char *name;
};

// The record type of a function code; nullptr for one the player does not know.
const Satzart *satzart(quint16 funktion);
// "META_LINETO", or the code in hex for an unknown one.
QString satzName(quint16 funktion);

constexpr quint16 code(Satz s)
{
    return quint16(s);
}

} // namespace wmf
