#pragma once
// The running text's lines changed from afar: read as the ticker reads them,
// with a stand (a hash of the file's bytes) that says which file they came
// from, and written back only onto that same file. What the page does not
// show stays: comment lines in their places, the byte-order mark, the line
// ends, an unchanged line's own bytes, lines past the 25th (so such a file
// takes 25 new lines, or none would be left unseen before them). The file keeps
// its code page; it is replaced whole (written beside it, then renamed), so
// that the ticker's watch takes the new text over at the end of its pass.

#include <QString>
#include <QStringList>

namespace textbearbeitung {

struct Stand
{
    QStringList zeilen;
    QString stand;
    bool utf8 = false;
    QString fehler; // German, when the file cannot be read or changed here
};

Stand lesen(const QString &pfad);

struct Ergebnis
{
    bool ok = false;
    QString fehler;        // German, when !ok
    bool geaendert = false; // refused because the file changed meanwhile
    Stand neu;             // the file as it is now
};

// zeilen: at most 25, each at most 1000 characters, no line end in them and
// none starting with '#' (the file would take it as a comment).
Ergebnis schreiben(const QString &pfad, const QStringList &zeilen, const QString &stand);

} // namespace textbearbeitung
