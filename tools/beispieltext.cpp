// Writes the sample ticker text "melde.txt" in Windows-1252 with CR LF line
// ends, as a station's text editor would have saved it.
//
//   beispieltext OUT.txt

#include "text/zeichensatz.h"
#include "tools/werkzeugaufruf.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

// Encodes the fixed lines one by one and puts the file in place only at the end. Exit code 1
// covers a wrong number of arguments and a file that cannot be opened or committed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    static const char aufruf[] = "Aufruf: beispieltext AUSGABE.txt";
    if (const auto ende = werkzeugAufruf(app.arguments().mid(1), aufruf))
        return *ende;
    // The program's own name is the first argument, so one path makes two.
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "%s\n", aufruf);
        return 1;
    }
    const QStringList zeilen = {
        QStringLiteral("# Laufschrift der ATV-Station"),
        QStringLiteral("# Zeilen mit # am Anfang werden übersprungen, höchstens 25 Zeilen laufen durch."),
        QStringLiteral("Hier sendet die ATV-Station mit ihrem Testbild."),
        QStringLiteral("Empfangsberichte über Bild und Ton sind jederzeit willkommen."),
        QStringLiteral("# Die nächste Zeile ist leer und läuft als Pause durch."),
        QString(),
        QStringLiteral("Grüße an alle Funkfreunde – 73 und gute Verbindungen!"),
    };
    QSaveFile datei(app.arguments()[1]);
    if (!datei.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "beispieltext: Datei lässt sich nicht anlegen\n");
        return 1;
    }
    for (const QString &z : zeilen)
        datei.write(zeichensatz::nach1252(z) + "\r\n");
    // The writes above need no check of their own: QSaveFile remembers a failed one, and commit
    // then fails and leaves an existing file at that path as it was.
    return datei.commit() ? 0 : 1;
}
