#pragma once
// Reading a ticker text file: lines end with CR LF, CR or LF; a line whose
// first character is '#' is a comment; the first 25 other lines, empty ones
// included, are the ticker lines.

#include <QString>

class QIODevice;
#include <QStringList>

namespace textdatei {

constexpr int maxZeilen = 25;
// Reading stops here when 25 ticker lines have not come together by then,
// so that no file, however large, can hold up the program or fill its memory.
constexpr qint64 maxBytes = 16 * 1024 * 1024;

struct Ergebnis
{
    bool ok = false;
    QStringList zeilen;   // the ticker lines, at most 25
    bool abgeschnitten = false; // the read stopped at maxBytes
    QString fehler;       // German, when !ok
};

Ergebnis lesen(const QString &pfad);
// The same from an open device; name is the file's name for messages.
Ergebnis lesenAus(QIODevice &datei, const QString &name);

} // namespace textdatei
