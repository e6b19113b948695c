#include "grossbild.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace grossbild {

constexpr size_t seite = size_t(2) << 20;

struct Bereich
{
    void *anfang;
    size_t laenge;
    uchar *daten; // at a huge page's boundary
};

namespace {

// gcc tells AddressSanitizer by __SANITIZE_ADDRESS__, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define MIT_ADRESSPRUEFUNG 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIT_ADRESSPRUEFUNG 1
#endif
#endif
#ifdef MIT_ADRESSPRUEFUNG
constexpr bool mitAdressPruefung = true;
#else
constexpr bool mitAdressPruefung = false;
#endif

// bytes in huge pages; null below a huge page or without memory. Under
// AddressSanitizer always null: its checks of every access beyond a buffer
// see only ordinary allocations, not the slack of a mapping.
Bereich *abbilden(qint64 bytes)
{
    if (mitAdressPruefung || bytes < qint64(seite) || bytes > std::numeric_limits<qsizetype>::max() / 2)
        return nullptr;
    // Whole huge pages: the kernel hands them out only for a whole aligned
    // 2 MiB, and a last piece in small pages would cost as many faults as
    // it has 4 KiB (a full-HD picture's last 2 MiB: about 500). One huge
    // page more than that, so that the memory can start at a boundary.
    const size_t ganz = (size_t(bytes) + seite - 1) & ~(seite - 1);
    const size_t laenge = ganz + seite;
    void *anfang = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (anfang == MAP_FAILED)
        return nullptr;
    auto *daten = reinterpret_cast<uchar *>((reinterpret_cast<std::uintptr_t>(anfang) + seite - 1) & ~(seite - 1));
    madvise(daten, ganz, MADV_HUGEPAGE);
    return new Bereich{anfang, laenge, daten};
}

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
    Bereich *b = abbilden(zeile * groesse.height());
    if (!b)
        return QImage(groesse, format);
    QImage bild(b->daten, groesse.width(), groesse.height(), qsizetype(zeile), format, freigeben, b);
    if (bild.isNull()) {
        freigeben(b);
        return QImage(groesse, format);
    }
    return bild;
}

Puffer::Puffer(qint64 groesse) : m_bereich(abbilden(groesse))
{
    if (m_bereich) {
        m_daten = reinterpret_cast<char *>(m_bereich->daten);
    } else {
        m_klein.reset(new char[size_t(std::max<qint64>(groesse, 1))]);
        m_daten = m_klein.get();
    }
}

Puffer::~Puffer()
{
    if (m_bereich)
        freigeben(m_bereich);
}

} // namespace grossbild
