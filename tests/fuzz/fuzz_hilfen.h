#pragma once
// What every fuzz target needs: Qt on its offscreen platform, quiet, and the
// input as bytes.

#include <QByteArray>
#include <QGuiApplication>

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
