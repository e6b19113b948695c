// Draws the station's default picture, an ATV test card: grid, colour bars,
// grey steps and a circle, written as a 24-bit BMP (or as the ending says:
// .png, .jpg for the further formats' tests). With --symbole it writes
// the program icon as PNG files of the usual sizes instead.
//
//   testbild OUT.bmp [WIDTH HEIGHT]
//   testbild --symbole DIR

#include "bildio/programmsymbol.h"
#include "bildio/testkarte.h"
#include "tools/werkzeugaufruf.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

int fehler(const char *text)
{
    std::fprintf(stderr, "testbild: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (const auto ende = werkzeugAufruf(args, "Aufruf: testbild AUSGABE.bmp [BREITE HOEHE] | testbild --symbole ORDNER",
                                         {QStringLiteral("--symbole")}))
        return *ende;
    if (args.size() == 2 && args[0] == QLatin1String("--symbole")) {
        QDir ziel(args[1]);
        if (!ziel.mkpath(QStringLiteral(".")))
            return fehler("Zielordner lässt sich nicht anlegen");
        for (int kante : symbolKanten)
            if (!programmsymbolBild(kante).save(ziel.filePath(QStringLiteral("flimmrix-%1.png").arg(kante))))
                return fehler("Symbol lässt sich nicht schreiben");
        return 0;
    }
    if (args.size() != 1 && args.size() != 3)
        return fehler("Aufruf: testbild AUSGABE.bmp [BREITE HOEHE] | testbild --symbole ORDNER");
    const int breite = args.size() == 3 ? args[1].toInt() : 1920;
    const int hoehe = args.size() == 3 ? args[2].toInt() : 1080;
    if (breite < 16 || hoehe < 16 || breite > 8192 || hoehe > 8192)
        return fehler("Größe zwischen 16 und 8192 Bildpunkten");
    // 24 bits per pixel, as the station's pictures are; the format from the ending.
    if (!testkarte(breite, hoehe).convertToFormat(QImage::Format_RGB888).save(args[0]))
        return fehler("das Bild lässt sich nicht schreiben");
    return 0;
}
