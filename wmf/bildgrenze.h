#pragma once
// How large a decoded picture may be: a bitmap, an icon image or a bitmap
// inside a metafile beyond this is refused before anything is decoded, so
// that no file, however its header lies, can fill the memory. 128 MiB hold
// 32 million pixels, a photograph of 6000 x 4000 among them.

#include <QtGlobal>

namespace bildgrenze {

constexpr int mebibytes = 128;
constexpr qint64 bytes = qint64(mebibytes) * 1024 * 1024;

// Whether a picture of breite x hoehe pixels at 4 bytes each stays within it
// (or within a smaller grenze).
constexpr bool passt(qint64 breite, qint64 hoehe, qint64 grenze = bytes)
{
    return breite > 0 && hoehe > 0 && breite <= grenze / 4 / hoehe;
}

} // namespace bildgrenze
