#pragma once
// Reading a ticker text file: lines end with CR LF, CR or LF; a line whose
// first character is '#' is a comment; the first 25 other lines, empty ones
// included, are the ticker lines.

#include <QString>

class QIODevice;
#include <QStringList>

namespace textdatei {

constexpr int maxZeilen = 25;
// A ticker line is cut here: at "Schrift langsam" (600 ms a character) 1000
// characters already take ten minutes on air, longer than anybody watches
// one line, and a file rewritten more often than its pass lasts would never
// be seen whole.
constexpr int maxZeichen = 1000;
// Reading stops here when 25 ticker lines have not come together by then,
// so that no file, however large, can hold up the program or fill its
// memory: 25 lines of the longest cost at most 100 KiB, and a megabyte is
// read in a millisecond.
constexpr qint64 maxBytes = 1024 * 1024;

struct Ergebnis
{
    bool ok = false;
    QStringList zeilen;   // the ticker lines, at most 25
    bool abgeschnitten = false; // the read stopped at maxBytes
    bool gekuerzt = false;      // a line was cut at maxZeichen
    QString fehler;       // German, when !ok
};

Ergebnis lesen(const QString &pfad);
// The same from an open device; name is the file's name for messages.
Ergebnis lesenAus(QIODevice &datei, const QString &name);

} // namespace textdatei
