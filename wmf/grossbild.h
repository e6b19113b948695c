#pragma once
// Memory for a picture that comes in huge pages. A picture's first read and
// decode touch every page of fresh buffers of many megabytes, and each first
// touch of a 4 KiB page is a fault of its own: for a full-HD picture thousands
// of them, tens of milliseconds of a start. In 2 MiB pages the same buffers
// cost a handful. Below 2 MiB it is ordinary memory.

#include <QByteArray>
#include <QImage>

#include <memory>

namespace grossbild {

struct Bereich;

// An image of this size and format, uninitialised like QImage's own; null
// when the memory is not there.
QImage neu(QSize groesse, QImage::Format format);

// A byte buffer as long as it lives.
class Puffer
{
public:
    explicit Puffer(qint64 groesse);
    ~Puffer();
    Puffer(const Puffer &) = delete;
    Puffer &operator=(const Puffer &) = delete;

    char *daten() const { return m_daten; }
    // The first n bytes, without a copy: valid while the buffer lives.
    QByteArray ansicht(qint64 n) const { return QByteArray::fromRawData(m_daten, n); }

private:
    Bereich *m_bereich = nullptr;
    std::unique_ptr<char[]> m_klein;
    char *m_daten = nullptr;
};

} // namespace grossbild
