#include "grossbild.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace grossbild {
namespace {

constexpr size_t seite = size_t(2) << 20;

struct Bereich
{
    void *anfang;
    size_t laenge;
};

void freigeben(void *bereich)
{
    auto *b = static_cast<Bereich *>(bereich);
    munmap(b->anfang, b->laenge);
    delete b;
}

} // namespace

QImage neu(QSize groesse, QImage::Format format)
{
    if (groesse.isEmpty() || format == QImage::Format_Invalid)
        return {};
    const int tiefe = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 zeile = (qint64(groesse.width()) * tiefe + 31) / 32 * 4;
    const qint64 bytes = zeile * groesse.height();
    if (bytes < qint64(seite) || zeile > std::numeric_limits<qsizetype>::max() / 2)
        return QImage(groesse, format);
    // One huge page more than needed, so that the image can start at a
    // boundary of one; the kernel hands out huge pages only there.
    const size_t laenge = size_t(bytes) + seite;
    void *anfang = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (anfang == MAP_FAILED)
        return QImage(groesse, format);
    auto *ausgerichtet = reinterpret_cast<uchar *>((reinterpret_cast<std::uintptr_t>(anfang) + seite - 1) & ~(seite - 1));
    madvise(ausgerichtet, size_t(bytes), MADV_HUGEPAGE);
    auto *bereich = new Bereich{anfang, laenge};
    QImage bild(ausgerichtet, groesse.width(), groesse.height(), qsizetype(zeile), format, freigeben, bereich);
    if (bild.isNull()) {
        freigeben(bereich);
        return QImage(groesse, format);
    }
    return bild;
}

} // namespace grossbild
