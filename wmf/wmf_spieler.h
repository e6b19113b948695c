#pragma once
// Plays the records of a metafile onto a QPainter. Every record is read
// through a checked parameter reader; a record whose counts, sizes or object
// indices do not fit is skipped. Work per file is bounded: a budget of
// drawing work, a bounded DC stack and object table, capped text and
// pattern sizes, and coordinates held to a range around the target.

#include "wmf/wmf_datei.h"
#include "wmf/wmf_maler.h"
#include "wmf/wmf_saetze.h"
#include "wmf/wmf_zustand.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <optional>
#include <set>
#include <vector>

namespace wmf {

class Spieler
{
public:
    // rahmen: the frame in logical units, mapped onto ziel. Without a painter
    // nothing is drawn and the bounds of what would be drawn are collected.
    // bild, when given, is the image maler paints on: flood fills work on its
    // pixels.
    Spieler(const QByteArray &daten, const Datei &datei, QPainter *maler, const QRectF &rahmen,
            const QRectF &ziel, QImage *bild);
    ~Spieler();
    Spieler(const Spieler &) = delete;
    Spieler &operator=(const Spieler &) = delete;

    void abspielen();
    // Whether the work budget stopped the drawing before its end.
    bool abgebrochen() const { return m_abbruch; }

    // In measuring mode: what the records would draw, in logical units.
    QRectF grenzen() const { return m_grenzen; }

    // Work units a file may use up: records, points, characters, and the
    // painted area in units of 256 pixels.
    static constexpr qint64 arbeitsbudget = 20'000'000;
    // What one shape costs the painter at the least, however small it is
    // (about a microsecond): a file of millions of tiny shapes is bounded by
    // their number.
    static constexpr qint64 grundkosten = 16;

    // Every drawing in every thread stops at its next unit of work: the
    // program is ending (safe in a signal handler).
    static void alleAnhalten();
    // A device coordinate as a whole number, held far inside the range of int.
    static int ganz(double wert);

private:
    // Records, by group (wmf_spieler.cpp dispatches).
    void zustandsSatz(quint16 f, Parameter &p);
    void abbildungsSatz(quint16 f, Parameter &p);
    void objektSatz(quint16 f, Parameter &p);
    void formSatz(quint16 f, Parameter &p);
    void textSatz(quint16 f, Parameter &p);
    void bitmapSatz(quint16 f, Parameter &p);
    void regionSatz(quint16 f, Parameter &p);
    void fuellSatz(quint16 f, Parameter &p);
    void escapeSatz(Parameter &p);

    // Objects (wmf_objekte.cpp).
    int freierPlatz();
    void neuesObjekt(Objekt &&o);
    const Objekt *objekt(int index, Objekt::Art art) const;
    std::optional<Pinsel> musterPinsel(Parameter &p, quint32 ab, int verwendung, bool altesBitmap);

    // Mapping (wmf_abbildung.cpp).
    void abbildungNeu();
    QPointF geraet(QPointF logisch) const;
    QPointF geraet(double x, double y) const { return geraet(QPointF(x, y)); }
    QRectF geraet(const QRectF &logisch) const;
    double breiteGeraet(double logisch) const;
    double hoeheGeraet(double logisch) const;
    bool spiegelt() const;

    // Drawing (wmf_formen.cpp).
    QPen stift() const;
    QBrush pinsel(const Pinsel &p) const;
    void zeichne(const QPainterPath &pfad, bool fuellen, bool umranden);
    void fuelle(const QPainterPath &pfad, const Pinsel &p, int rop3Binaer);
    void bogen(Parameter &p, int art);
    QPolygonF punkte(Parameter &p, quint32 ab, int anzahl);
    void malerVorbereiten(int wahrheitstafel);
    void clipAnwenden();

    // Text (wmf_text.cpp).
    // abstaende: the record's own advances; hochSchritte: its vertical steps
    // (ETO_PDY); one of each per byte of the string.
    void text(QPointF logisch, const QByteArray &bytes, int optionen, const QRectF *rechteck,
              const std::vector<double> *abstaende, const std::vector<double> *hochSchritte = nullptr);
    // The font for the device, and how much wider (> 1) or narrower than
    // its own proportions the picture's mapping draws it.
    QFont schriftFuerGeraet(double *quer) const;

    // Bitmaps (wmf_bitmaps.cpp).
    // vonUnten: the bitmap's rows are stored bottom-up (its y runs upwards).
    QImage dib(Parameter &p, quint32 ab, int verwendung, bool *vonUnten = nullptr);
    // reserve: bytes between the header and the bits.
    QImage bitmap16(Parameter &p, quint32 ab, quint32 reserve = 0);
    void blt(const QImage &bild, QRectF quelle, const QRectF &zielLogisch, quint32 rop, bool vonUnten);
    void patblt(const QRectF &zielLogisch, quint32 rop);

    // Regions and flood fill (wmf_regionen.cpp).
    QRegion regionGeraet(const QRegion &logisch);
    void fuellen(QPointF logisch, QColor farbe, bool bisRand);
    // Lays the filled pixels into the smooth picture: where a pixel there is
    // a blend of the region's own colour and its neighbour outside, the fill
    // takes the place of the region's share only.
    void fuellungEinlegen(const QRegion &flaeche, const QImage &vorher, const QBrush &pinsel);

    bool arbeit(qint64 einheiten);
    // What painting flaeche (device pixels) costs: its area, and under a clip
    // of many rectangles every clip span of every row it covers, which the
    // rasteriser walks one by one.
    qint64 flaechenArbeit(const QRectF &flaeche) const;
    void grenzenErweitern(const QRectF &geraet);
    QColor farbe(quint32 colorref) const;

    const QByteArray &m_daten;
    const Datei &m_datei;
    QImage m_genau;           // the exact copy, for flood fills only
    QPainter m_genauMaler;
    std::optional<Maler> m_malerPaar;
    Maler *m_maler = nullptr; // none when only measuring
    QRectF m_rahmen;
    QRectF m_ziel;
    QImage *m_bild;

    Geraetekontext m_dc;
    std::vector<Geraetekontext> m_stapel;
    std::vector<Objekt> m_objekte;
    std::set<int> m_frei;
    QTransform m_abbildung;
    QRectF m_erlaubt;     // device coordinates are held inside this
    QRectF m_grenzen;
    qint64 m_arbeit = 0;
    double m_clipSpannenJeZeile = 0; // of the clip as painted
    bool m_abbruch = false;
    qint64 m_musterBytes = 0;
};

// Raster operations: the binary truth table (over source/pattern S and
// destination D, encoded with S = 1100b, D = 1010b) of a ROP2 code or of a
// ternary ROP that does not depend on one of its inputs; -1 when it depends
// on pattern and source together.
int rop2Tafel(int rop2);
int rop3TafelOhneQuelle(quint32 rop3);   // pattern and destination
int rop3TafelOhneMuster(quint32 rop3);   // source and destination

// The composition mode that computes a truth table; nothing for "leave the
// destination as it is".
std::optional<QPainter::CompositionMode> kompositionFuer(int tafel);

// The clip handed to the painter: clip within ziel. The rasteriser sets
// aside room for every rectangle of a region on every row it spans, so a
// region that would need more than maxClipSpannen such entries is replaced
// by its bounding rectangle.
constexpr qint64 maxClipSpannen = 1 << 20;
QRegion malbarerClip(const QRegion &clip, const QRect &ziel);

// The union of many rectangles, built in n log n steps.
QRegion vereinigt(const QVector<QRect> &rechtecke);

// The faces whose codes stand for other characters than their code page's:
// the Symbol font and MathType's "MT Extra", whatever character set the
// record names.
enum class Sonderschrift { Keine, Symbol, MtExtra };
Sonderschrift sonderschrift(const Schrift &s);
// A text record's bytes as Unicode, for the font that draws them, in the
// pieces that are drawn one by one: a character with the number of the
// record's bytes it came from (two for a double-byte character; an accent
// set on an inserted base is one piece with that base). The record's
// advances come one per byte; a piece moves on by the sum of its bytes'.
struct Textstueck
{
    QString text;
    int bytes = 1;
};
std::vector<Textstueck> textstuecke(const QByteArray &bytes, const Schrift &schrift);
// The pieces' text in one.
QString zusammen(const std::vector<Textstueck> &stuecke);
QString textImZeichensatz(const QByteArray &bytes, const Schrift &schrift);

} // namespace wmf
