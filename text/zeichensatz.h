#pragma once
// Windows-1252, the 8-bit code page of every file the program reads or writes.
// Own table instead of a converter library: the five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same number, so any byte string survives a decode/encode round trip.

#include <QByteArray>
#include <QString>

namespace zeichensatz {

QString aus1252(const QByteArray &bytes);

// Characters the code page cannot hold become '?'.
QByteArray nach1252(const QString &text);

// True when every character of text has a byte in the code page.
bool passtIn1252(const QString &text);

// The characters of text that the code page cannot hold, each once.
QString nichtIn1252(const QString &text);

// Text that is valid UTF-8 and holds non-ASCII bytes was saved by a Linux
// editor; everything else is taken as Windows-1252.
bool istUtf8MitUmlauten(const QByteArray &bytes);

inline const QByteArray utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace zeichensatz
