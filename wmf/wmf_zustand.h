#pragma once
// What a metafile's drawing records work with: the objects it creates (pens,
// brushes, fonts, palettes, regions) and the device context that SAVEDC and
// RESTOREDC keep: selected objects, colours, modes, current position, the
// mapping from logical units and the clipping region.

#include <QColor>
#include <QList>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QString>

#include <optional>
#include <vector>

namespace wmf {

struct Stift
{
    int stil = 0;          // PS_SOLID, with end-cap and join flags
    double breite = 0;     // logical units; 0 is one device pixel
    QColor farbe = Qt::black;
    bool keiner() const { return (stil & 0x0F) == 5; }
};

struct Pinsel
{
    int stil = 0;          // BS_SOLID
    QColor farbe = Qt::white;
    int schraffur = 0;
    QImage muster;         // pattern brushes
    bool keiner() const { return stil == 1; }
};

struct Schrift
{
    int hoehe = 0;
    int breite = 0;
    int neigung = 0;       // escapement, tenths of a degree
    int gewicht = 400;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    int zeichensatz = 0;
    QString name;
};

struct Objekt
{
    enum Art { Frei, StiftArt, PinselArt, SchriftArt, PaletteArt, RegionArt };
    Art art = Frei;
    Stift stift;
    Pinsel pinsel;
    Schrift schrift;
    QList<QColor> palette; // shared, not copied, by every saved device context
    QRegion region;        // logical units
};

struct Geraetekontext
{
    Stift stift;
    Pinsel pinsel;
    Schrift schrift;
    QList<QColor> palette; // shared, not copied, by every saved device context

    QColor textfarbe = Qt::black;
    QColor hintergrundfarbe = Qt::white;
    bool hintergrundDeckend = true;   // OPAQUE
    int textausrichtung = 0;
    int rop2 = 13;                    // R2_COPYPEN
    bool windungsregel = false;       // WINDING, else ALTERNATE
    int dehnmodus = 0;
    double zeichenabstand = 0;        // logical units
    double blocksatzExtra = 0;        // logical units
    int blocksatzLuecken = 0;
    std::optional<Qt::PenJoinStyle> verbindung;
    std::optional<Qt::PenCapStyle> enden;
    double gehrungsgrenze = 10;

    QPointF position;                 // current position, logical units

    int abbildungsmodus = 8;          // MM_ANISOTROPIC
    QPointF fensterUrsprung;
    QPointF fensterAusdehnung{1, 1};
    QPointF sichtUrsprung;
    QPointF sichtAusdehnung{1, 1};

    std::optional<QRegion> clip;      // device pixels
};

} // namespace wmf
