#pragma once
// How much a device-independent bitmap promises: its info header names the
// size, depth and compression, and from those follow the masks, the colour
// table and the pixel rows that must be there. Qt's bitmap reader stops
// quietly where a short file ends and hands on rows it never wrote, so every
// bitmap (a file, an icon's image, one inside a metafile) is measured here
// first, and one whose pixels are not all there is refused.

#include <QByteArrayView>
#include <QImage>
#include <QtGlobal>

#include <optional>

class QImageReader;

namespace dib {

// Compression values of the info header.
enum Kompression : quint32 { Keine = 0, Rle8 = 1, Rle4 = 2, Bitfelder = 3, AlphaBitfelder = 6 };

struct Kopf
{
    quint32 groesse = 0; // the info header's own size: 12 (OS/2) or 40 and more
    qint64 breite = 0;
    qint64 hoehe = 0;    // below zero: rows top-down
    int bits = 0;
    quint32 kompression = Keine;
    quint32 farbenBenutzt = 0;

    // Bytes of one row of pixels, padded to four.
    qint64 zeilenBytes() const { return (breite * bits + 31) / 32 * 4; }
    // The masks a 40-byte header has after it (larger headers hold them).
    qint64 maskenBytes() const;
    // The colour table's entries as a reader takes them (bits up to 8).
    qint64 farben() const;
    // An entry: 3 bytes after an OS/2 header, else 4.
    int eintragBytes() const { return groesse == 12 ? 3 : 4; }
    // Header, masks and colour table: where the pixels begin at the earliest.
    qint64 vorDenPixeln() const { return groesse + maskenBytes() + farben() * eintragBytes(); }
};

// The info header at the start of daten; nothing when it is too short or of
// no known size.
std::optional<Kopf> kopf(QByteArrayView daten);

// Whether pixel, the bytes from the first pixel row on, holds every row the
// header promises: whole rows uncompressed; for run-length data, a stream
// that stays within pixel and reaches its end mark or its last row.
bool pixelVollstaendig(const Kopf &k, QByteArrayView pixel);

// The image a bitmap reader makes of a bitmap file with header k, but for
// run-length data in an image cleared beforehand: the reader leaves the
// pixels a jump passes over as they were, which is then the first colour,
// never stray memory. Null when the reader refuses it.
QImage lesen(QImageReader &leser, const Kopf &k);

} // namespace dib
