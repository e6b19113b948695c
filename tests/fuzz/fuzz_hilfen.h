#pragma once
// What every fuzz target needs: Qt on its offscreen platform, quiet, and the
// input as bytes.

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

inline void qtEinrichten(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    static QGuiApplication app(*argc, *argv);
}

inline QByteArray alsBytes(const uint8_t *daten, size_t laenge)
{
    return QByteArray(reinterpret_cast<const char *>(daten), qsizetype(laenge));
}

// Every pixel of bild looked at, so that a checker of unwritten memory
// (valgrind's memcheck) sees one that was never written: it reports a value
// only where a decision depends on it.
// Taken as 32-bit pixels, so that the padding of a row is not looked at.
inline void allePixelAnsehen(const QImage &gemalt)
{
    const QImage bild = gemalt.convertToFormat(QImage::Format_ARGB32);
    quint32 summe = 0;
    for (int y = 0; y < bild.height(); ++y) {
        const auto *zeile = reinterpret_cast<const quint32 *>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            summe = summe * 31 + zeile[x];
    }
    static volatile quint32 senke = 0;
    if (summe == 0x5eed)
        senke = senke + 1;
}
