/*
 * Turns the raster operation codes of a metafile into Qt composition modes by way of a four-bit
 * truth table. Bit j of it is the result for source or pattern j >> 1 and destination j & 1.
 */
#include "wmf_spieler.h"

namespace wmf {
namespace {

bool bit(int b, int k)
{
    return (b >> k) & 1;
}

} // namespace

int rop2Tafel(int rop2)
{
    // Code 13 gives 12, the plain copy, which also stands in for codes out of range.
    return rop2 >= 1 && rop2 <= 16 ? rop2 - 1 : 12;
}

// A ternary ROP code carries its truth table in bits 16..23: bit k is the
// result for pattern = k>>2, source = (k>>1)&1, destination = k&1.
int rop3TafelOhneQuelle(quint32 rop3)
{
    // Flipping the source bit must change nothing, else the code needs a source: -1.
    const int b = (rop3 >> 16) & 0xFF;
    for (int k = 0; k < 8; ++k)
        if (bit(b, k) != bit(b, k ^ 2))
            return -1;
    int tafel = 0;
    // Picks k = 0, 1, 4, 5: 0x5A becomes 6, pattern xor destination.
    for (int j = 0; j < 4; ++j)
        tafel |= bit(b, ((j >> 1) << 2) | (j & 1)) << j;
    return tafel;
}

int rop3TafelOhneMuster(quint32 rop3)
{
    const int b = (rop3 >> 16) & 0xFF;
    for (int k = 0; k < 8; ++k)
        if (bit(b, k) != bit(b, k ^ 4))
            return -1;
    // Both halves are equal here: 0xCC gives 12.
    return b & 0x0F;
}

std::optional<QPainter::CompositionMode> kompositionFuer(int tafel)
{
    switch (tafel) {
    case 0: return QPainter::RasterOp_ClearDestination;
    case 1: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 2: return QPainter::RasterOp_NotSourceAndDestination;
    case 3: return QPainter::RasterOp_NotSource;
    case 4: return QPainter::RasterOp_SourceAndNotDestination;
    case 5: return QPainter::RasterOp_NotDestination;
    case 6: return QPainter::RasterOp_SourceXorDestination;
    case 7: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 8: return QPainter::RasterOp_SourceAndDestination;
    case 9: return QPainter::RasterOp_NotSourceXorDestination;
    // The destination stays as it is, so there is nothing to draw.
    case 10: return std::nullopt;
    case 11: return QPainter::RasterOp_NotSourceOrDestination;
    case 13: return QPainter::RasterOp_SourceOrNotDestination;
    case 14: return QPainter::RasterOp_SourceOrDestination;
    case 15: return QPainter::RasterOp_SetDestination;
    // Takes 12, but also -1, so callers must sort that out first.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace wmf
