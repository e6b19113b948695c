#pragma once
// Bitmaps whose info header is the 52- or 56-byte kind (colour masks inside
// the header, as some image editors write them) are rewritten with the
// 108-byte header that Qt's reader knows; the masks carry over, the pixels
// are untouched.

#include <QByteArray>

namespace bmp_kopf {

// Size of the info header when bytes is a bitmap file, else 0.
quint32 infoKopfGroesse(const QByteArray &anfang);

bool brauchtV4Kopf(const QByteArray &anfang);

// The same bitmap with a 108-byte header; empty when bytes is no such file.
QByteArray mitV4Kopf(const QByteArray &bytes);

} // namespace bmp_kopf
