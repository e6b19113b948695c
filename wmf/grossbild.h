#pragma once
// Images of a picture's size whose memory comes in huge pages. A picture's
// first decode touches every page of a fresh buffer of many megabytes, and
// each first touch of a 4 KiB page is a fault of its own: for a full-HD
// picture two thousand of them, tens of milliseconds of a start. In 2 MiB
// pages the same buffer costs four faults. Small images are ordinary ones.

#include <QImage>

namespace grossbild {

// An image of this size and format, uninitialised like QImage's own; null
// when the memory is not there.
QImage neu(QSize groesse, QImage::Format format);

} // namespace grossbild
