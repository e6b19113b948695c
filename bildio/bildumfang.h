#pragma once
// Whether a bitmap or icon file holds every pixel its headers promise. A
// picture copied into the station folder while the change reads it, or cut
// short on its way, would otherwise go on air with rows the reader never
// wrote; such a file is refused instead, as a broken one is.

#include <QByteArrayView>
#include <QSize>

namespace bildumfang {

// A bitmap file ("BM"): header, masks, colour table and every pixel row.
bool bmpGanz(QByteArrayView datei);

// Image index of an icon file: its directory entry, and for a bitmap image
// its header, colour table, colour rows and mask rows, as icon readers
// take them. An image in PNG form is checked by its own reader.
bool icoBildGanz(QByteArrayView datei, int index);

// Image index's size as the image itself says, for an image in PNG form (by
// its IHDR, which the directory entry may belie: an entry can say 16 x 16 of
// a PNG of thousands); invalid for one in bitmap form (at most 256 x 256, as
// icoBildGanz takes them) or one that cannot be read.
QSize icoBildGroesse(QByteArrayView datei, int index);

// A PNG file: its chunks walked from the signature to IEND, each whole.
bool pngGanz(QByteArrayView datei);

// A JPEG file: an end-of-image mark after the last start of scan (an
// embedded thumbnail's own end does not count).
bool jpegGanz(QByteArrayView datei);

// A JPEG file's scans, its segments walked from the start (what stands
// inside a segment, a thumbnail's scans among it, does not count). Every
// scan costs a pass over all of the picture's blocks: real encoders write
// at most a dozen or two, a hostile file thousands.
qsizetype jpegDurchgaenge(QByteArrayView datei);
constexpr qsizetype jpegDurchgaengeGrenze = 100;

} // namespace bildumfang
