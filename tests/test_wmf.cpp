// The metafile player: every real file of the corpus plays within its frame,
// small metafiles made here check the primitives pixel by pixel, and broken
// or hostile files end cleanly.

#include "testpfade.h"
#include "bildio/bild.h"
#include "bytes.h"
#include "korpus.h"
#include "wmf/metafile.h"
#include "wmf/wmf_spieler.h"
#include "wmf_bauer.h"

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using wmf::code;
using wmf::Satz;

bool fuelltFlaechen(quint16 f)
{
    const wmf::Satzart *art = wmf::satzart(f);
    return art && art->gruppe == wmf::Gruppe::Fuellung;
}

const QString korpusOrdner = testpfad(KORPUS "/wmf");
constexpr QRgb rot = 0xFFFF0000;
constexpr QRgb blau = 0xFF0000FF;
constexpr QRgb weiss = 0xFFFFFFFF;

QImage male(const QByteArray &wmf, QSize groesse = QSize(100, 100))
{
    QString fehler;
    auto m = Metafile::laden(wmf, &fehler);
    if (!m)
        return {};
    return Bild::ausMetafile(wmf, m).zeichnen(groesse);
}

QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A bottom-up 24-bit DIB of 2 x 2 pixels: bottom row blue, white; top row red, green.
QByteArray dib2x2()
{
    QByteArray d = bytes::infoKopf(40, 2, 2, 24, 0, 16);
    d.append("\xFF\x00\x00" "\xFF\xFF\xFF" "\x00\x00", 8); // bottom: blue, white
    d.append("\x00\x00\xFF" "\x00\xFF\x00" "\x00\x00", 8); // top: red, green
    return d;
}

using bytes::worte;

// A 200 x 200 picture with a bold 40-unit font selected, transparent text
// background and the given text alignment.
WmfBauer mitSchrift(int ausrichtung)
{
    WmfBauer b(QRect(0, 0, 200, 200));
    b.fenster(0, 0, 200, 200);
    QByteArray schrift = worte({-40, 0, 0, 0, 700, 0, 0, 0, 0});
    schrift += QByteArray("Liberation Sans").leftJustified(32, '\0');
    b.satzBytes(Satz::CreateFontIndirect, schrift).waehle(0).satz(Satz::SetBkMode, {1}).satz(Satz::SetTextAlign, {ausrichtung});
    return b;
}

} // namespace

class TestWmf : public QObject
{
    Q_OBJECT
private slots:
    void korpus_data();
    void korpus();
    void grundformen_data();
    void grundformen();
    void schraffur_data();
    void schraffur();
    void textausrichtung_data();
    void textausrichtung();
    void textPositionen_data();
    void textPositionen();
    void satzTabelle();
    void formelschriften_data();
    void formelschriften();
    void textMitSenkrechtenSchritten_data();
    void textMitSenkrechtenSchritten();
    void vorschubJeByte_data();
    void vorschubJeByte();
    void formelakzenteMitVorschub();
    void gestauchteSchrift_data();
    void gestauchteSchrift();
    void kopfEigenheiten_data();
    void kopfEigenheiten();
    void kammAlsClip_data();
    void kammAlsClip();
    void kammFuellungNachGroesse_data();
    void kammFuellungNachGroesse();
    void abgeschnitten_data();
    void abgeschnitten();
    void gefundeneFehler_data();
    void gefundeneFehler();
    void flutfuellung_data();
    void flutfuellung();
    void flutfuellungImKorpus();
    void glatteKantenNurWoBezahlbar_data();
    void glatteKantenNurWoBezahlbar();
    void feindselig_data();
    void feindselig();
    void clipRegionTeuer_data();
    void clipRegionTeuer();
    void kopieGleicheBytes();
};

void TestWmf::korpus_data()
{
    QTest::addColumn<QString>("datei");
    const QStringList dateien = QDir(korpusOrdner).entryList({QStringLiteral("*.wmf")}, QDir::Files, QDir::Name);
    if (dateien.isEmpty())
        QTest::newRow("fehlt") << QString();
    for (const QString &d : dateien)
        QTest::newRow(qPrintable(d)) << d;
}

void TestWmf::korpus()
{
    QFETCH(QString, datei);
    KORPUS_PRUEFEN(!datei.isEmpty());
    const QByteArray daten = lies(korpusOrdner + u'/' + datei);
    QString fehler;
    const auto m = Metafile::laden(daten, &fehler);
    QVERIFY2(m, qPrintable(fehler));
    QVERIFY(m->rahmen().width() > 0 && m->rahmen().height() > 0);

    // Played into the middle of a larger image: nothing outside the target.
    const QRgb grund = qRgb(255, 0, 255);
    QImage bild(240, 150, QImage::Format_ARGB32_Premultiplied);
    bild.fill(grund);
    const QRect ziel(20, 20, 200, 110);
    {
        QPainter maler(&bild);
        m->abspielen(maler, ziel, &bild);
    }
    int aussen = 0;
    int innen = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != grund)
                ++(ziel.contains(x, y) ? innen : aussen);
    QCOMPARE(aussen, 0);
    if (datei == QLatin1String("wmfjs-empty.wmf"))
        QCOMPARE(innen, 0); // setup records only
    else
        QVERIFY2(innen > 50, qPrintable(QString::number(innen)));

    // And through the program's own loading: the picture box gets exactly
    // the drawing played onto white paper, at the size it asks for.
    const Ladeergebnis e = bilddatei_laden(korpusOrdner + u'/' + datei);
    QVERIFY2(e.ok(), qPrintable(e.fehler));
    QCOMPARE(e.bild.art(), Bild::Art::Metafile);
    QImage papier(200, 110, QImage::Format_ARGB32_Premultiplied);
    papier.fill(weiss);
    {
        QPainter maler(&papier);
        m->abspielen(maler, papier.rect(), &papier);
    }
    QCOMPARE(e.bild.zeichnen(papier.size()), papier);
}

void TestWmf::grundformen_data()
{
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<QRgb>("farbe");
    QTest::addColumn<QList<QPoint>>("innen");  // in that colour
    QTest::addColumn<QList<QPoint>>("aussen"); // still white

    const auto roteFlaeche = [] {
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(5, 0, 0).pinsel(0, rot);
        return b;
    };
    using P = QList<QPoint>;

    QTest::newRow("Rechteck") << roteFlaeche().rechteck(20, 20, 80, 80).fertig() << rot
                              << P{{50, 50}, {22, 22}, {77, 77}} << P{{10, 10}, {90, 50}, {50, 90}};
    QTest::newRow("Ellipse") << roteFlaeche().ellipse(0, 0, 100, 100).fertig() << rot
                             << P{{50, 50}, {50, 3}, {97, 50}} << P{{5, 5}, {95, 95}, {5, 95}};
    QTest::newRow("Rundrechteck-Ecken") << roteFlaeche().satz(Satz::RoundRect, {60, 60, 100, 100, 0, 0}).fertig() << rot
                                        << P{{50, 2}, {2, 50}, {50, 50}} << P{{2, 2}, {97, 97}, {97, 2}};
    QTest::newRow("Torte gegen den Uhrzeigersinn")
        << roteFlaeche().bogen(Satz::Pie, QRect(0, 0, 100, 100), {100, 50}, {50, 0}).fertig() << rot << P{{75, 25}}
        << P{{25, 25}, {25, 75}, {75, 75}};
    QTest::newRow("Torte drei Viertel")
        << roteFlaeche().bogen(Satz::Pie, QRect(0, 0, 100, 100), {50, 0}, {100, 50}).fertig() << rot
        << P{{25, 25}, {25, 75}, {75, 75}} << P{{75, 25}};
    QTest::newRow("Sehne") << roteFlaeche().bogen(Satz::Chord, QRect(0, 0, 100, 100), {100, 50}, {0, 50}).fertig() << rot
                           << P{{50, 25}, {15, 40}} << P{{50, 75}, {15, 60}};
    {
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(0, 4, rot).pinsel(1, 0);
        QTest::newRow("Bogen") << b.bogen(Satz::Arc, QRect(0, 0, 100, 100), {100, 50}, {50, 0}).fertig() << rot
                               << P{{85, 15}} << P{{15, 85}, {50, 50}, {15, 15}};
    }
    {
        // y grows upwards in this window: the same record turns the other way
        // as seen on the target.
        WmfBauer b;
        b.fenster(0, 100, 100, -100).stift(5, 0, 0).pinsel(0, rot);
        QTest::newRow("Torte mit gespiegelter Achse")
            << b.bogen(Satz::Pie, QRect(0, 0, 100, 100), {100, 50}, {50, 0}).fertig() << rot << P{{75, 75}}
            << P{{75, 25}, {25, 25}, {25, 75}};
    }
    const QByteArray zweiQuadrate = worte({2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70});
    QTest::newRow("Füllmodus abwechselnd")
        << roteFlaeche().satz(Satz::SetPolyFillMode, {1}).satzBytes(Satz::PolyPolygon, zweiQuadrate).fertig() << rot << P{{20, 20}}
        << P{{50, 50}};
    QTest::newRow("Füllmodus Windung")
        << roteFlaeche().satz(Satz::SetPolyFillMode, {2}).satzBytes(Satz::PolyPolygon, zweiQuadrate).fertig() << rot << P{{20, 20}, {50, 50}}
        << P{{5, 5}};
    {
        WmfBauer b;
        b.fenster(1000, 1000, 200, 200).stift(5, 0, 0).pinsel(0, rot);
        QTest::newRow("Fenster") << b.rechteck(1050, 1050, 1150, 1150).fertig() << rot << P{{50, 50}, {27, 27}}
                                 << P{{20, 20}, {80, 80}};
    }
    QTest::newRow("Sichtfenster")
        << roteFlaeche().satz(Satz::SetViewportOrg, {0, 50}).satz(Satz::SetViewportExt, {100, 50}).rechteck(0, 0, 100, 100).fertig() << rot
        << P{{75, 50}, {52, 5}} << P{{25, 50}, {48, 5}};
    {
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(5, 0, 0).pinsel(0, rot);
        b.satz(Satz::SaveDc, {}).pinsel(0, blau).satz(Satz::RestoreDc, {-1});
        QTest::newRow("SAVEDC und RESTOREDC relativ") << b.rechteck(0, 0, 100, 100).fertig() << rot << P{{50, 50}}
                                                       << P{};
    }
    {
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(5, 0, 0).pinsel(0, rot);
        b.satz(Satz::SaveDc, {}).pinsel(0, blau).satz(Satz::SaveDc, {}).satz(Satz::IntersectClipRect, {100, 50, 0, 0}).satz(Satz::RestoreDc, {1});
        QTest::newRow("RESTOREDC absolut mit Ausschnitt") << b.rechteck(0, 0, 100, 100).fertig() << rot
                                                          << P{{25, 50}, {75, 50}} << P{};
    }
    QTest::newRow("INTERSECTCLIPRECT") << roteFlaeche().satz(Satz::IntersectClipRect, {100, 50, 0, 0}).rechteck(0, 0, 100, 100).fertig()
                                       << rot << P{{25, 50}} << P{{75, 50}};
    QTest::newRow("EXCLUDECLIPRECT") << roteFlaeche().satz(Satz::ExcludeClipRect, {60, 60, 40, 40}).rechteck(0, 0, 100, 100).fertig()
                                     << rot << P{{20, 20}, {80, 80}} << P{{50, 50}};
    QTest::newRow("R2_XORPEN") << roteFlaeche().satz(Satz::SetRop2, {7}).rechteck(0, 0, 100, 100).fertig() << 0xFF00FFFFu
                               << P{{50, 50}} << P{};
    QTest::newRow("R2_NOP") << roteFlaeche().satz(Satz::SetRop2, {11}).rechteck(0, 0, 100, 100).fertig() << rot << P{}
                            << P{{50, 50}};
    QTest::newRow("PATBLT PATCOPY") << roteFlaeche().satz(Satz::PatBlt, {0x0021, 0x00F0, 50, 50, 25, 25}).fertig() << rot
                                    << P{{50, 50}} << P{{10, 10}, {90, 90}};
    QTest::newRow("PATBLT DSTINVERT") << roteFlaeche().satz(Satz::PatBlt, {0x0009, 0x0055, 50, 50, 25, 25}).fertig()
                                      << 0xFF000000u << P{{50, 50}} << P{{10, 10}};
    QTest::newRow("DIBBITBLT ohne Bitmap: BLACKNESS")
        << roteFlaeche().satz(Satz::DibBitBlt, {0x0042, 0x0000, 0, 0, 0, 50, 50, 25, 25}).fertig() << 0xFF000000u
        << P{{50, 50}} << P{{10, 10}};
    QTest::newRow("SETPIXEL") << roteFlaeche().satz(Satz::SetPixel, {0xFF00, 0x00FF, 40, 30}).fertig() << 0xFF00FFFFu
                              << P{{30, 40}} << P{{50, 50}};
    QTest::newRow("STRETCHDIB von unten")
        << roteFlaeche()
               .satz(Satz::SetStretchBltMode, {3})
               .satzBytes(Satz::StretchDib, worte({0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0}) + dib2x2())
               .fertig()
        << rot << P{{25, 25}} << P{{75, 75}};
    QTest::newRow("STRETCHDIB unten rechts weiß")
        << roteFlaeche()
               .satz(Satz::SetStretchBltMode, {3})
               .satzBytes(Satz::StretchDib, worte({0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0}) + dib2x2())
               .fertig()
        << blau << P{{25, 75}} << P{{75, 75}};
    // A bitmap whose record lacks a row it promises is not drawn at all:
    // the reader would make that row from memory it never wrote.
    QTest::newRow("STRETCHDIB ohne obere Zeile")
        << roteFlaeche()
               .satzBytes(Satz::StretchDib, worte({0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0}) + dib2x2().left(40 + 8))
               .fertig()
        << rot << P{} << P{{25, 25}, {75, 75}, {25, 75}};
    {
        // A black frame, then the white inside flooded red.
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(0, 2, qRgb(0, 0, 0)).pinsel(1, 0).rechteck(20, 20, 80, 80).pinsel(0, rot);
        QTest::newRow("EXTFLOODFILL Fläche") << b.satz(Satz::ExtFloodFill, {1, 0xFFFF, 0x00FF, 50, 50}).fertig() << rot
                                             << P{{50, 50}, {25, 75}} << P{{10, 10}, {90, 90}};
    }
    {
        // An 8 x 8 one-bit pattern, every row 10101010: red, white, red, ...
        QByteArray muster = worte({3, 0, 40, 0, 8, 0, 8, 0, 1, 1, 0, 0, 32, 0, 0, 0, 0, 0, 2, 0, 0, 0});
        muster += QByteArray("\xFF\xFF\xFF\x00" "\x00\x00\xFF\x00", 8);
        for (int i = 0; i < 8; ++i)
            muster += QByteArray("\xAA\x00\x00\x00", 4);
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(5, 0, 0).satzBytes(Satz::DibCreatePatternBrush, muster).waehle(1);
        QTest::newRow("DIB-Musterpinsel") << b.rechteck(0, 0, 100, 100).fertig() << rot << P{{0, 5}, {2, 5}, {50, 5}}
                                          << P{{1, 5}, {3, 5}, {51, 5}};
    }
    {
        // A region of two bands, filled with its own brush.
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(5, 0, 0).pinsel(0, blau);
        QByteArray region = worte({0, 6, 0, 0, 0, 2, 0, 0, 0, 100, 100});
        region += worte({2, 0, 50, 0, 50, 2});
        region += worte({2, 50, 100, 50, 100, 2});
        b.satzBytes(Satz::CreateRegion, region);
        b.satz(Satz::CreateBrushIndirect, {0, WmfBauer::rot(rot), WmfBauer::blau(rot), 0});
        QTest::newRow("FILLREGION") << b.satz(Satz::FillRegion, {2, 3}).fertig() << rot << P{{25, 25}, {75, 75}}
                                    << P{{75, 25}, {25, 75}};
    }
}

void TestWmf::grundformen()
{
    QFETCH(QByteArray, wmf);
    QFETCH(QRgb, farbe);
    QFETCH(QList<QPoint>, innen);
    QFETCH(QList<QPoint>, aussen);
    const QImage bild = male(wmf);
    QVERIFY(!bild.isNull());
    for (const QPoint &p : innen)
        QVERIFY2(bild.pixel(p) == farbe, qPrintable(QStringLiteral("(%1,%2) ist %3").arg(p.x()).arg(p.y()).arg(bild.pixel(p), 8, 16)));
    for (const QPoint &p : aussen)
        QVERIFY2(bild.pixel(p) == weiss, qPrintable(QStringLiteral("(%1,%2) ist %3").arg(p.x()).arg(p.y()).arg(bild.pixel(p), 8, 16)));
}

void TestWmf::schraffur_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("schritt"); // where the next inked pixel of a line is: y + 1 at x + schritt
    QTest::newRow("HS_FDIAGONAL fällt nach rechts") << 2 << 1;
    QTest::newRow("HS_BDIAGONAL steigt nach rechts") << 3 << -1;
}

void TestWmf::schraffur()
{
    QFETCH(int, art);
    QFETCH(int, schritt);
    WmfBauer b(QRect(0, 0, 32, 32));
    b.fenster(0, 0, 32, 32).stift(5, 0, 0).pinsel(2, 0xFF000000, art).satz(Satz::SetBkMode, {1}).rechteck(0, 0, 32, 32);
    const QImage bild = male(b.fertig(), QSize(32, 32));
    int tinte = 0;
    for (int y = 1; y < 30; ++y)
        for (int x = 2; x < 30; ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                ++tinte;
                QVERIFY2(qGray(bild.pixel(x + schritt, y + 1)) < 128, qPrintable(QStringLiteral("bei %1,%2").arg(x).arg(y)));
            }
    QVERIFY(tinte > 20 && tinte < 32 * 32 / 2);
}

void TestWmf::textausrichtung_data()
{
    QTest::addColumn<int>("ausrichtung");
    QTest::addColumn<bool>("links");  // ink left of the reference point
    QTest::addColumn<bool>("rechts"); // ink right of it
    QTest::addColumn<bool>("oben");   // ink above it
    QTest::addColumn<bool>("unten");  // ink below it
    QTest::newRow("TA_LEFT|TA_TOP") << 0 << false << true << false << true;
    QTest::newRow("TA_RIGHT|TA_TOP") << 2 << true << false << false << true;
    QTest::newRow("TA_CENTER|TA_BASELINE") << (6 | 24) << true << true << true << false;
    QTest::newRow("TA_LEFT|TA_BOTTOM") << 8 << false << true << true << false;
}

void TestWmf::textausrichtung()
{
    QFETCH(int, ausrichtung);
    QFETCH(bool, links);
    QFETCH(bool, rechts);
    QFETCH(bool, oben);
    QFETCH(bool, unten);
    WmfBauer b = mitSchrift(ausrichtung);
    b.satzBytes(Satz::TextOut, worte({4}) + QByteArray("HHHH") + worte({100, 100}));
    const QImage bild = male(b.fertig(), QSize(200, 200));
    bool l = false, r = false, o = false, u = false;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                l |= x < 97;
                r |= x > 103;
                o |= y < 97;
                u |= y > 103;
            }
    QCOMPARE(l, links);
    QCOMPARE(r, rechts);
    QCOMPARE(o, oben);
    QCOMPARE(u, unten);
}

void TestWmf::textPositionen_data()
{
    QTest::addColumn<QByteArray>("saetze"); // after the font is selected
    QTest::addColumn<int>("von");           // ink only in columns von..bis
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("luecke");        // and none in luecke..luecke+20, when given

    // "II" with its own advances of 60 units: the second I stands 60 further on.
    QTest::newRow("Abstände aus dem Satz")
        << (worte({code(Satz::ExtTextOut)}) + worte({100, 10, 2, 0}) + QByteArray("II") + worte({60, 60})) << 10 << 90 << 30;
    // With TA_UPDATECP the records' own positions do not count: both letters
    // follow the current position, one after the other.
    QTest::newRow("TA_UPDATECP") << (worte({code(Satz::MoveTo), 100, 10, code(Satz::SetTextAlign), 25, code(Satz::TextOut), 1}) + QByteArray("I\0", 2)
                                     + worte({150, 150, code(Satz::TextOut), 1}) + QByteArray("I\0", 2) + worte({150, 150}))
                                 << 10 << 60 << -1;
    QTest::newRow("ohne TA_UPDATECP") << (worte({code(Satz::MoveTo), 100, 10, code(Satz::SetTextAlign), 24, code(Satz::TextOut), 1}) + QByteArray("I\0", 2)
                                          + worte({100, 150}))
                                      << 150 << 175 << -1;
}

void TestWmf::textPositionen()
{
    QFETCH(QByteArray, saetze);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, luecke);
    WmfBauer b = mitSchrift(24);
    // The records to test, given as function word followed by parameters.
    int i = 0;
    const auto wort = [&saetze](int k) { return int(qFromLittleEndian<quint16>(saetze.constData() + 2 * k)); };
    while (2 * i < saetze.size()) {
        const int f = wort(i);
        int laenge = 0;
        switch (f) {
        case code(Satz::MoveTo): laenge = 2; break;
        case code(Satz::SetTextAlign): laenge = 1; break;
        case code(Satz::TextOut): laenge = 1 + (wort(i + 1) + 1) / 2 + 2; break;
        default: laenge = 4 + (wort(i + 3) + 1) / 2 + wort(i + 3); break; // EXTTEXTOUT with advances
        }
        b.satzBytes(quint16(f), saetze.mid(2 * (i + 1), 2 * laenge));
        i += 1 + laenge;
    }
    const QImage bild = male(b.fertig(), QSize(200, 200));
    int links = 1000, rechts = -1;
    bool inLuecke = false;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                inLuecke |= luecke >= 0 && x >= luecke && x < luecke + 20;
            }
    QVERIFY2(links >= von && rechts <= bis && rechts > links,
             qPrintable(QStringLiteral("Tinte von %1 bis %2").arg(links).arg(rechts)));
    QVERIFY(!inLuecke);
}

void TestWmf::satzTabelle()
{
    // One entry per record type, found by its code, named by the format's
    // name; the records that put something on the page are exactly the
    // shapes, text, bitmaps, flood fills and the four region paintings.

    QSet<QString> namen;
    for (int f = 0; f < 0x10000; ++f) {
        const wmf::Satzart *art = wmf::satzart(quint16(f));
        if (!art) {
            QVERIFY(wmf::satzName(quint16(f)).startsWith(QLatin1String("0x")));
            continue;
        }

        QCOMPARE(code(art->satz), quint16(f));
        const QString name = wmf::satzName(quint16(f));
        QVERIFY2(name.startsWith(QLatin1String("META_")) && !namen.contains(name), qPrintable(name));
        namen << name;
        const bool malt = art->gruppe == wmf::Gruppe::Form || art->gruppe == wmf::Gruppe::Text
                          || art->gruppe == wmf::Gruppe::Bitmap || art->gruppe == wmf::Gruppe::Fuellung
                          || art->satz == Satz::FillRegion || art->satz == Satz::PaintRegion
                          || art->satz == Satz::InvertRegion || art->satz == Satz::FrameRegion;
        QVERIFY2(art->zeichnet == malt, qPrintable(name));
    }
    QCOMPARE(wmf::satzName(code(Satz::ExtTextOut)), QStringLiteral("META_EXTTEXTOUT"));
    QCOMPARE(wmf::satzName(0x1234), QStringLiteral("0x1234"));
}

void TestWmf::formelschriften_data()
{
    // The equation faces' codes are the characters they stand for, whatever
    // character set the record names; other faces keep their code page.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("zeichensatz");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("MT Extra: Ellipse auf der Achse") << "MT Extra" << 0 << QByteArray("L") << QString(QChar(0x22EF));
    QTest::newRow("MT Extra: senkrechte Ellipse") << "MT Extra" << 2 << QByteArray("M") << QString(QChar(0x22EE));
    QTest::newRow("MT Extra: Vektorpfeil als Akzent") << "mt extra" << 0 << QByteArray("r")
                                                     << QString(QChar(0x00A0)) + QChar(0x20D7);
    QTest::newRow("MT Extra: Teilstück bleibt") << "MT Extra" << 0 << QByteArray("1") << "1";
    QTest::newRow("Symbol: Minus") << "Symbol" << 0 << QByteArray("a-b") << QString(QChar(0x03B1)) + QChar(0x2212) + QChar(0x03B2);
    QTest::newRow("Symbol-Zeichensatz") << "Anything" << 2 << QByteArray("p") << QString(QChar(0x03C0));
    QTest::newRow("gewöhnliche Schrift") << "Times New Roman" << 0 << QByteArray("L-\xE4") << QStringLiteral("L-ä");
}

void TestWmf::formelschriften()
{
    QFETCH(QString, name);
    QFETCH(int, zeichensatz);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    wmf::Schrift s;
    s.name = name;
    s.zeichensatz = zeichensatz;
    QCOMPARE(wmf::textImZeichensatz(bytes, s), text);

    // Drawn, the centred ellipsis is three small dots on one line, not a
    // capital L reaching from the baseline to the cap height.
    if (name != QLatin1String("MT Extra") || bytes != "L")
        return;
    WmfBauer b(QRect(0, 0, 200, 200));
    b.fenster(0, 0, 200, 200);
    QByteArray schrift = worte({-80, 0, 0, 0, 400, 0, 0, 0, 0});
    schrift += QByteArray("MT Extra").leftJustified(32, '\0');
    b.satzBytes(Satz::CreateFontIndirect, schrift).waehle(0).satz(Satz::SetBkMode, {1}).satz(Satz::SetTextAlign, {24});
    b.satzBytes(Satz::TextOut, worte({1}) + QByteArray("L\0", 2) + worte({120, 40}));
    const QImage bild = male(b.fertig(), QSize(200, 200));
    QRect tinte;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                tinte |= QRect(x, y, 1, 1);
    QVERIFY(!tinte.isEmpty());
    QVERIFY2(tinte.height() < 20 && tinte.width() > 2 * tinte.height() && tinte.bottom() < 115,
             qPrintable(QStringLiteral("Tinte %1,%2 %3x%4").arg(tinte.x()).arg(tinte.y()).arg(tinte.width()).arg(tinte.height())));
}

void TestWmf::textMitSenkrechtenSchritten_data()
{
    // ETO_PDY (0x2000): the advances come as (dx, dy) pairs; dy moves the
    // next letter up along the font's vertical. "II" from (20, 150), each
    // step 60 to the right and 50 up: the second I stands 60 further right
    // and 50 higher. With TA_UPDATECP the current position takes both sums,
    // so a TEXTOUT after it starts there.
    QTest::addColumn<QByteArray>("saetze");
    QTest::addColumn<int>("bis"); // the second letter's baseline (ink ends there)
    QTest::newRow("ETO_PDY") << (worte({150, 20, 2, 0x2000}) + QByteArray("II") + worte({60, 50, 60, 50})) << 100;
    QTest::newRow("ohne ETO_PDY: nebeneinander") << (worte({150, 20, 2, 0}) + QByteArray("II") + worte({60, 60}))
                                                << 150;
}

void TestWmf::textMitSenkrechtenSchritten()
{
    QFETCH(QByteArray, saetze);
    QFETCH(int, bis);
    for (const bool aktuell : {false, true}) {
        WmfBauer b = mitSchrift(aktuell ? 24 | 1 : 24);
        if (aktuell) // MOVETO (20, 150), then the record's own point does not count
            b.satz(Satz::MoveTo, {150, 20});
        b.satzBytes(Satz::ExtTextOut, saetze);
        if (aktuell) // one more I where the current position ended
            b.satzBytes(Satz::TextOut, worte({1}) + QByteArray("I\0", 2) + worte({0, 0}));
        const QImage bild = male(b.fertig(), QSize(200, 200));
        // The lowest ink of each column band: the first I at x 20.., the
        // second at 80.., the third (TA_UPDATECP) at 140...
        const auto unterkante = [&](int von, int breite) {
            int unten = -1;
            for (int y = 0; y < 200; ++y)
                for (int x = von; x < von + breite; ++x)
                    if (qGray(bild.pixel(x, y)) < 128)
                        unten = y;
            return unten;
        };
        const int erstes = unterkante(15, 30);
        const int zweites = unterkante(75, 30);
        QVERIFY2(std::abs(erstes - 150) <= 2, qPrintable(QString::number(erstes)));
        QVERIFY2(std::abs(zweites - bis) <= 2, qPrintable(QString::number(zweites)));
        if (aktuell) {
            const int drittes = unterkante(135, 30);
            QVERIFY2(std::abs(drittes - (bis == 150 ? 150 : 50)) <= 2, qPrintable(QString::number(drittes)));
        }
    }
}

namespace {

// The columns of a drawing with ink (darker than mid grey) in rows von..bis.
QVector<bool> tintenspalten(const QImage &bild, int von = 0, int bis = -1)
{
    QVector<bool> spalten(bild.width(), false);
    for (int y = von; y <= (bis < 0 ? bild.height() - 1 : bis); ++y)
        for (int x = 0; x < bild.width(); ++x)
            spalten[x] = spalten[x] || qGray(bild.pixel(x, y)) < 128;
    return spalten;
}

// A picture of breite x hoehe logical units with a font of em height hoch
// in character set zeichensatz (face name), set on the baseline.
WmfBauer mitZeichensatz(int breite, int hoehe, int hoch, int zeichensatz, const QByteArray &name)
{
    WmfBauer b(QRect(0, 0, breite, hoehe));
    b.fenster(0, 0, breite, hoehe);
    QByteArray schrift = worte({-hoch, 0, 0, 0, 400, 0, zeichensatz << 8, 0, 0});
    schrift += name.leftJustified(32, '\0');
    b.satzBytes(Satz::CreateFontIndirect, schrift).waehle(0).satz(Satz::SetBkMode, {1}).satz(Satz::SetTextAlign, {24});
    return b;
}

// A string's bytes filled up to whole words.
QByteArray gerade(QByteArray bytes)
{
    if (bytes.size() % 2)
        bytes += '\0';
    return bytes;
}

// 2000 x 600 with such a font, then bytes by EXTTEXTOUT at (100, 450) with
// these advances (pairs with ETO_PDY).
QByteArray textMitAbstaenden(int zeichensatz, const QByteArray &name, const QByteArray &bytes,
                             const QList<int> &abstaende, bool paare)
{
    WmfBauer b = mitZeichensatz(2000, 600, 300, zeichensatz, name);
    QByteArray dx;
    for (int a : abstaende)
        dx += bytes::le16(a);
    b.satzBytes(Satz::ExtTextOut, worte({450, 100, int(bytes.size()), paare ? 0x2000 : 0}) + gerade(bytes) + dx);
    return b.fertig();
}

} // namespace

void TestWmf::vorschubJeByte_data()
{
    // EXTTEXTOUT's advances come one per byte of the string, also where two
    // bytes make one character: the character moves on by the sum of its
    // bytes' advances, wherever the record put them. Drawn at 1000 x 300,
    // the "A" after a full-width bracket with 1500 logical units for the
    // bracket starts at pixel (100 + 1500) / 2 = 800.
    QTest::addColumn<int>("zeichensatz");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("abstaende");
    QTest::addColumn<bool>("paare");
    QTest::addColumn<int>("hoeher"); // pixels the A stands above the bracket's baseline
    const QByteArray klammer[][2] = {{"Big5", "\xA1\x5D"}, {"GBK", "\xA3\xA8"}, {"Shift-JIS", "\x81\x69"}, {"Koreanisch", "\xA3\xA8"}};
    const int saetze[] = {136, 134, 128, 129};
    for (int i = 0; i < 4; ++i) {
        const QByteArray b = klammer[i][1] + "A";
        const char *n = klammer[i][0].constData();
        QTest::addRow("%s, Vorschub auf dem ersten Byte", n) << saetze[i] << QByteArray("MingLiU") << b << QList<int>{1500, 0, 300} << false << 0;
        QTest::addRow("%s, auf dem zweiten", n) << saetze[i] << QByteArray("MingLiU") << b << QList<int>{0, 1500, 300} << false << 0;
        QTest::addRow("%s, geteilt", n) << saetze[i] << QByteArray("MingLiU") << b << QList<int>{750, 750, 300} << false << 0;
    }
    QTest::newRow("Big5 mit ETO_PDY, Schritt auf dem zweiten Byte")
        << 136 << QByteArray("MingLiU") << QByteArray("\xA1\x5D" "A") << QList<int>{0, 0, 1500, 200, 300, 0} << true << 100;
    QTest::newRow("Ein Byte je Zeichen") << 0 << QByteArray("Arial") << QByteArray("(A") << QList<int>{1500, 300} << false << 0;
}

void TestWmf::vorschubJeByte()
{
    QFETCH(int, zeichensatz);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, abstaende);
    QFETCH(bool, paare);
    QFETCH(int, hoeher);
    const QImage bild = male(textMitAbstaenden(zeichensatz, name, bytes, abstaende, paare), QSize(1000, 300));
    QVERIFY(!bild.isNull());
    const QVector<bool> spalten = tintenspalten(bild);
    int a = 600;
    while (a < 1000 && !spalten[a])
        ++a;
    QVERIFY2(a >= 798 && a <= 812, qPrintable(QStringLiteral("das A beginnt bei %1").arg(a)));
    // Nothing between the bracket and the A.
    for (int x = 400; x < 795; ++x)
        QVERIFY2(!spalten[x], qPrintable(QStringLiteral("Tinte bei %1").arg(x)));
    // The A's foot: on the baseline (y 225), or as much higher as the steps say.
    int unten = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = a; x < a + 60 && x < 1000; ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                unten = y;
    QVERIFY2(std::abs(unten - (225 - hoeher)) <= 2, qPrintable(QStringLiteral("Fuß bei %1").arg(unten)));
}

void TestWmf::formelakzenteMitVorschub()
{
    // MathType's accents stand on an inserted base, yet each keeps its
    // byte's advance: three arrows 600 apart from 100, drawn at half size
    // 300 pixels apart from about pixel 50 (the accent reaches a little left
    // of its base), and nothing beyond the third.
    const QImage bild = male(textMitAbstaenden(0, "MT Extra", "vvv", {600, 600, 600}, false), QSize(1000, 300));
    QVERIFY(!bild.isNull());
    const QVector<bool> spalten = tintenspalten(bild);
    QList<int> anfaenge;
    for (int x = 0; x < 1000; ++x)
        if (spalten[x] && (x == 0 || !spalten[x - 1]))
            anfaenge << x;
    QCOMPARE(anfaenge.size(), 3);
    QVERIFY2(anfaenge[0] >= 0 && anfaenge[0] <= 80, qPrintable(QString::number(anfaenge[0])));
    QVERIFY2(std::abs(anfaenge[1] - anfaenge[0] - 300) <= 2 && std::abs(anfaenge[2] - anfaenge[1] - 300) <= 2,
             qPrintable(QStringLiteral("%1, %2, %3").arg(anfaenge[0]).arg(anfaenge[1]).arg(anfaenge[2])));
}

void TestWmf::gestauchteSchrift_data()
{
    // A picture squeezed by the stretch draws its text squeezed as much,
    // whichever font answers for it: a face that is not installed, a
    // character it lacks (from a fallback font), or a face that is there.
    QTest::addColumn<int>("zeichensatz");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Big5-Klammer, Schrift fehlt") << 136 << QByteArray("PMingLiU-ExtB") << QByteArray("\xA1\x5D");
    QTest::newRow("lateinisch, Schrift fehlt") << 0 << QByteArray("Nirgends Grotesk") << QByteArray("M");
    QTest::newRow("lateinisch, Schrift da") << 0 << QByteArray("Liberation Serif") << QByteArray("M");
}

void TestWmf::gestauchteSchrift()
{
    QFETCH(int, zeichensatz);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, bytes);
    WmfBauer b = mitZeichensatz(1000, 1000, 600, zeichensatz, name);
    b.satzBytes(Satz::TextOut, worte({int(bytes.size())}) + gerade(bytes) + worte({700, 200}));
    const QByteArray wmf = b.fertig();
    const auto tinte = [&](int breite) {
        const QVector<bool> spalten = tintenspalten(male(wmf, QSize(breite, 400)));
        const int links = int(spalten.indexOf(true));
        const int rechts = int(spalten.lastIndexOf(true));
        return links < 0 ? 0 : rechts - links + 1;
    };
    const int voll = tinte(400);
    QVERIFY(voll > 20);
    int vorher = voll;
    for (const int breite : {380, 360, 320, 200}) {
        const int jetzt = tinte(breite);
        // Narrower with the picture, by its share (to a pixel or two).
        QVERIFY2(jetzt <= vorher, qPrintable(QStringLiteral("%1 px breit: %2, vorher %3").arg(breite).arg(jetzt).arg(vorher)));
        QVERIFY2(std::abs(jetzt - voll * breite / 400.0) <= 3,
                 qPrintable(QStringLiteral("%1 px breit: %2, erwartet %3").arg(breite).arg(jetzt).arg(voll * breite / 400.0)));
        vorher = jetzt;
    }
}

void TestWmf::kopfEigenheiten_data()
{
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<bool>("spielt");

    WmfBauer b;
    b.fenster(0, 0, 100, 100).stift(5, 0, 0).pinsel(0, rot).rechteck(0, 0, 100, 100);
    QByteArray ohneGroessen = b.fertig();
    ohneGroessen.replace(22 + 6, 4, QByteArray(4, '\0'));  // file size 0
    ohneGroessen.replace(22 + 12, 4, QByteArray(4, '\0')); // largest record 0
    QTest::newRow("Größenfelder 0") << ohneGroessen << true;
    QByteArray zuGross = b.fertig();
    zuGross.replace(22 + 6, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    QTest::newRow("Dateigröße viel zu groß") << zuGross << true;
    QTest::newRow("Bytes hinter META_EOF") << b.fertig() + QByteArray(46, '\x55') << true;
    // Without its end record a file may still be on its way: refused.
    QTest::newRow("ohne META_EOF") << b.fertig(false) << false;
    QTest::newRow("ohne platzierbaren Kopf") << WmfBauer(QRect(), 0, false).fenster(0, 0, 100, 100).stift(5, 0, 0)
                                                    .pinsel(0, rot).rechteck(0, 0, 100, 100).fertig() << true;
    QTest::newRow("Rahmen leer, Fenster zählt") << WmfBauer(QRect(0, 0, 0, 0)).fenster(0, 0, 100, 100).stift(5, 0, 0)
                                                       .pinsel(0, rot).rechteck(0, 0, 100, 100).fertig() << true;
    QTest::newRow("weder Rahmen noch Fenster: Gemaltes zählt")
        << WmfBauer(QRect(), 0, false).stift(5, 0, 0).pinsel(0, rot).rechteck(300, 300, 400, 400).fertig() << true;
    QByteArray nullSatz = b.fertig(false) + QByteArray("\x00\x00\x00\x00\x1B\x04", 6) + QByteArray(20, '\x11');
    QTest::newRow("Satz der Länge 0") << nullSatz << false;
    QTest::newRow("nur Kennung") << QByteArray("\xD7\xCD\xC6\x9A", 4) << false;
    QTest::newRow("Kopf falsch") << b.fertig().replace(22, 2, QByteArray("\x07\x00", 2)) << false;
}

void TestWmf::kopfEigenheiten()
{
    QFETCH(QByteArray, wmf);
    QFETCH(bool, spielt);
    QString fehler;
    const auto m = Metafile::laden(wmf, &fehler);
    QCOMPARE(bool(m), spielt);
    if (!spielt) {
        QVERIFY(!fehler.isEmpty());
        return;
    }
    // Every one of them fills the picture red.
    const QImage bild = male(wmf);
    QCOMPARE(bild.pixel(50, 50), rot);
    QCOMPARE(bild.pixel(3, 96), rot);
}

void TestWmf::kammAlsClip_data()
{
    QTest::addColumn<int>("zaehne");
    for (int z : {30, 100, 300, 1000})
        QTest::newRow(qPrintable(QStringLiteral("%1 Zähne").arg(z))) << z;
}

void TestWmf::kammAlsClip()
{
    // One scan of many teeth as the clip, applied again after every saved
    // state, with an opaque background (GDI's own default): the whole
    // drawing is done, black in the teeth and white between them. (With
    // that background Qt once took the region as a path, at a cost growing
    // with the square of the teeth: the benchmark's figure.)
    QFETCH(int, zaehne);
    const int abstand = 2000 / zaehne;
    const QByteArray wmf = WmfBauer::kammZeile(zaehne, abstand / 2, abstand, QSize(2000, 1000), 10);
    QString fehler;
    const auto m = Metafile::laden(wmf, &fehler);
    QVERIFY2(m, qPrintable(fehler));
    QImage bild(2000, 1080, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        QVERIFY(m->abspielen(maler, bild.rect(), &bild));
    }
    const int y = 540;
    // Inside the rectangle, which begins 10 units from the edge.
    for (int k = 20 / abstand + 1; k < zaehne - 20 / abstand - 1; k += std::max(1, zaehne / 20)) {
        const int mitteZahn = k * abstand + abstand / 4;
        const int mitteLuecke = k * abstand + abstand * 3 / 4;
        QCOMPARE(QColor(bild.pixel(mitteZahn, y)), QColor(Qt::black));
        // A region of more spans than the painter is given takes its
        // bounding rectangle: the gaps are filled too.
        QCOMPARE(QColor(bild.pixel(mitteLuecke, y)),
                 qint64(zaehne) * 1080 > wmf::maxClipSpannen ? QColor(Qt::black) : QColor(Qt::white));
    }
}

void TestWmf::abgeschnitten_data()
{
    QTest::addColumn<int>("laenge");
    const QByteArray daten = lies(korpusOrdner + QStringLiteral("/libwmf-fjftest.wmf"));
    if (daten.isEmpty()) {
        QTest::newRow("fehlt") << -1;
        return;
    }
    for (int l : {0, 3, 4, 10, 21, 22, 30, 39})
        QTest::newRow(qPrintable(QStringLiteral("im Kopf bei %1").arg(l))) << l;
    int pos = 40;
    while (pos + 6 <= daten.size()) {
        const quint32 worte = qFromLittleEndian<quint32>(daten.constData() + pos);
        QTest::newRow(qPrintable(QStringLiteral("Satzgrenze %1").arg(pos))) << pos;
        QTest::newRow(qPrintable(QStringLiteral("im Satz bei %1").arg(pos + 5))) << pos + 5;
        if (worte < 3 || qFromLittleEndian<quint16>(daten.constData() + pos + 4) == 0)
            break;
        pos += int(worte * 2);
    }
}

void TestWmf::abgeschnitten()
{
    // A file cut anywhere before its end record is refused with a reason:
    // half a picture never goes on air (a file still being copied).
    QFETCH(int, laenge);
    KORPUS_PRUEFEN(laenge >= 0);
    const QByteArray ganz = lies(korpusOrdner + QStringLiteral("/libwmf-fjftest.wmf"));
    QVERIFY(Metafile::laden(ganz, nullptr));
    QString fehler;
    QVERIFY(!Metafile::laden(ganz.left(laenge), &fehler));
    QVERIFY(!fehler.isEmpty());
}

// A 2 x 2 DIB header of bits per pixel that claims benutzt colours.
QByteArray dibKopf(int bits, quint32 benutzt)
{
    QByteArray kopf = bytes::infoKopf(40, 2, 2, bits);
    kopf.replace(32, 4, bytes::le32(benutzt));
    return kopf;
}

void TestWmf::gefundeneFehler_data()
{
    // Faults found by trying hostile files; each row is the smallest file that showed one.
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<bool>("vollstaendig"); // drawn to its end within the work budget
    QTest::addColumn<QString>("erwartet");  // "leer": nothing drawn, "grau": the bitmap's grey pixels
                                            // all over, "rahmen": the rectangle at the end

    const auto basis = [] {
        WmfBauer b;
        b.fenster(0, 0, 100, 100);
        return b;
    };
    // The colour table of palette indices was sized in 32 bits: 2^31 colours
    // wrapped round to nothing, and the colour loop ran 2^31 times. A table
    // the record cannot hold is left out, so the bitmap's own pixels show.
    const QByteArray palDib = dibKopf(24, 0x80000004) + QByteArray(16, '\x40');
    QTest::newRow("DIB in Palettenfarben, 2^31 Farben")
        << basis().satzBytes(Satz::StretchDib, worte({0x0020, 0x00CC, 1, 2, 2, 0, 0, 100, 100, 0, 0}) + palDib).fertig()
        << true << "grau";
    QTest::newRow("Musterpinsel in Palettenfarben, 2^31 Farben")
        << basis().satzBytes(Satz::DibCreatePatternBrush, worte({5, 1}) + palDib).waehle(0).satz(Satz::ScaleWindowExt, {0, 0, 0, 0}).fertig()
        << true << "leer";
    {
        // Every saved device context copied the whole selected palette.
        WmfBauer b = basis();
        QByteArray palette = worte({0x0300, 65535});
        palette += QByteArray(65535 * 4, '\x10');
        b.satzBytes(Satz::CreatePalette, palette).satz(Satz::SelectPalette, {0});
        for (int i = 0; i < 5000; ++i)
            b.satz(Satz::SaveDc, {});
        b.stift(0, 1, 0xFF000000).rechteck(0, 0, 100, 100);
        QTest::newRow("Palette mit 65535 Farben, 5000 SAVEDC") << b.fertig(true, 2) << true << "rahmen";
    }
    {
        // No frame and no window: the frame is measured by playing. A region
        // framed under a viewport scaled up 32767^3 times gave coordinates of
        // 10^12 that were turned into int.
        WmfBauer b(QRect(), 1440, false);
        b.satz(Satz::SetViewportExt, {1, 1});
        for (int i = 0; i < 3; ++i)
            b.satz(Satz::ScaleViewportExt, {1, 32767, 1, 32767});
        b.satz(Satz::CreateRegion, {0, 6, 0, 0, 0, 1, 0, 0, 0, 2, 2, 2, 0, 2, 0, 2, 2}).pinsel(0, 0xFF000000);
        b.satz(Satz::FrameRegion, {0, 1, 3, 3});
        QTest::newRow("FRAMEREGION beim Messen") << b.fertig() << true << "";
    }
    {
        // Text was charged by its bytes: 600 records in a rotated font 4096
        // pixels high took ten seconds.
        WmfBauer b = basis();
        QByteArray schrift = worte({-4096, 0, 450, 450, 700, 0, 0, 0, 0}) + QByteArray("Liberation Sans").leftJustified(32, '\0');
        b.satzBytes(Satz::CreateFontIndirect, schrift).waehle(0);
        for (int i = 0; i < 600; ++i)
            b.satzBytes(Satz::TextOut, worte({8}) + QByteArray("WWWWWWWW") + worte({50, 10}));
        QTest::newRow("600 Texte in 4096 Pixeln") << b.fertig() << false << "";
    }
}

void TestWmf::gefundeneFehler()
{
    QFETCH(QByteArray, wmf);
    QFETCH(bool, vollstaendig);
    QFETCH(QString, erwartet);
    QString fehler;
    const auto m = Metafile::laden(wmf, &fehler);
    QVERIFY2(m, qPrintable(fehler));
    QImage bild(200, 100, QImage::Format_ARGB32_Premultiplied);
    bild.fill(weiss);
    bool fertig = false;
    {
        QPainter maler(&bild);
        fertig = m->abspielen(maler, bild.rect(), &bild);
    }
    QCOMPARE(fertig, vollstaendig);
    if (erwartet == QLatin1String("leer") || erwartet == QLatin1String("grau")) {
        const QRgb farbe = erwartet == QLatin1String("leer") ? weiss : qRgb(0x40, 0x40, 0x40);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                QCOMPARE(bild.pixel(x, y), farbe);
    } else if (erwartet == QLatin1String("rahmen")) {
        QVERIFY(qGray(bild.pixel(0, 50)) < 200 && qGray(bild.pixel(100, 0)) < 200);
        QCOMPARE(bild.pixel(100, 50), weiss);
    }
    // And at the sizes the program asks for, the smallest and a screen's.
    for (const QSize groesse : {QSize(1, 1), QSize(1920, 1080)})
        QCOMPARE(Bild::ausMetafile(wmf, m).zeichnen(groesse).size(), groesse);
}

void TestWmf::flutfuellung_data()
{
    // Each metafile on a 100 x 100 frame, drawn at 1:1, at 1.37:1 (pixels
    // that do not divide the frame evenly) and at 0.6:1 (smaller than it).
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QList<QPoint>>("innen");  // well inside: take the brush's colour
    QTest::addColumn<QList<QPoint>>("aussen"); // outside the border: keep their colour
    using P = QList<QPoint>;
    constexpr QRgb schwarz = 0xFF000000;
    const auto flut = [](WmfBauer b, int x, int y) { return b.satz(Satz::FloodFill, {0, 0, y, x}).fertig(); }; // up to black
    const auto rahmen = [] {
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(0, 1, schwarz).pinsel(1, 0);
        return b;
    };
    struct Zeile { const char *name; QByteArray wmf; P innen; P aussen; };
    std::vector<Zeile> zeilen;
    {
        WmfBauer b = rahmen();
        b.rechteck(20, 20, 80, 80).pinsel(0, blau);
        zeilen.push_back({"Rechteck mit schwarzem Rahmen", flut(b, 50, 50), P{{50, 50}, {25, 25}, {75, 75}},
                          P{{10, 10}, {90, 50}, {50, 90}, {15, 50}}});
    }
    {
        WmfBauer b = rahmen();
        b.ellipse(15, 15, 85, 85).pinsel(0, blau);
        zeilen.push_back({"dünne Ellipse", flut(b, 50, 50), P{{50, 50}, {30, 50}, {50, 70}},
                          P{{5, 5}, {95, 95}, {18, 18}, {82, 82}}});
    }
    {
        // A long spike: its point narrower than a pixel at the small sizes.
        WmfBauer b = rahmen();
        b.satz(Satz::Polygon, {3, 10, 10, 90, 50, 10, 90}).pinsel(0, blau);
        zeilen.push_back({"Polygon mit spitzem Winkel", flut(b, 30, 50), P{{30, 50}, {20, 40}, {20, 60}},
                          P{{80, 20}, {80, 80}, {95, 50}, {50, 5}}});
    }
    {
        // A red area flooded blue by its surface colour.
        WmfBauer b;
        b.fenster(0, 0, 100, 100).stift(5, 0, 0).pinsel(0, rot).rechteck(20, 20, 80, 80).pinsel(0, blau);
        zeilen.push_back({"FLOODFILLSURFACE", b.satz(Satz::ExtFloodFill, {1, WmfBauer::rot(rot), WmfBauer::blau(rot), 50, 50}).fertig(),
                          P{{50, 50}, {25, 25}, {75, 75}}, P{{10, 10}, {90, 90}}});
    }
    {
        WmfBauer b = rahmen();
        b.rechteck(20, 20, 80, 80).pinsel(0, blau);
        zeilen.push_back({"Start auf dem Rand", flut(b, 20, 50), P{}, P{{50, 50}, {10, 10}, {90, 90}}});
    }
    {
        WmfBauer b = rahmen();
        b.rechteck(20, 20, 80, 80).pinsel(0, blau);
        zeilen.push_back({"Start außerhalb des Rahmens", flut(b, 150, 150), P{}, P{{50, 50}, {10, 10}, {90, 90}}});
    }
    for (const Zeile &z : zeilen)
        for (const QSize groesse : {QSize(100, 100), QSize(137, 137), QSize(60, 60)})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 x %3").arg(QString::fromUtf8(z.name)).arg(groesse.width()).arg(groesse.height())))
                << z.wmf << groesse << z.innen << z.aussen;
}

void TestWmf::flutfuellung()
{
    QFETCH(QByteArray, wmf);
    QFETCH(QSize, groesse);
    QFETCH(QList<QPoint>, innen);
    QFETCH(QList<QPoint>, aussen);
    const QImage bild = male(wmf, groesse);
    QVERIFY(!bild.isNull());
    const auto pixel = [&](QPoint logisch) {
        return bild.pixel(std::min(logisch.x() * groesse.width() / 100, groesse.width() - 1),
                          std::min(logisch.y() * groesse.height() / 100, groesse.height() - 1));
    };
    for (const QPoint &q : innen)
        QVERIFY2(pixel(q) == blau, qPrintable(QStringLiteral("innen (%1,%2): %3").arg(q.x()).arg(q.y()).arg(pixel(q), 8, 16)));
    // The same picture without the flood fill: outside its border nothing may differ.
    QByteArray ohne = wmf;
    for (qsizetype i = 0; i + 6 <= ohne.size(); i += 2) {
        const quint16 f = qFromLittleEndian<quint16>(ohne.constData() + i + 4);
        if (fuelltFlaechen(f) && qFromLittleEndian<quint32>(ohne.constData() + i) >= 5) {
            ohne[i + 4] = 0x00; // the end of the file: the flood fill is the last record
            ohne[i + 5] = 0x00;
            break;
        }
    }
    const QImage ohneFlut = male(ohne, groesse);
    for (const QPoint &q : aussen)
        QVERIFY2(pixel(q) == ohneFlut.pixel(std::min(q.x() * groesse.width() / 100, groesse.width() - 1),
                                             std::min(q.y() * groesse.height() / 100, groesse.height() - 1)),
                 qPrintable(QStringLiteral("außen (%1,%2): %3").arg(q.x()).arg(q.y()).arg(pixel(q), 8, 16)));
    // And no pixel turned blue that the border keeps out: the fill stays
    // inside the shape's bounds.
    int blaueAussen = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) == blau && ohneFlut.pixel(x, y) != blau
                && !QRect(QPoint(9 * groesse.width() / 100, 9 * groesse.height() / 100),
                          QPoint(91 * groesse.width() / 100, 91 * groesse.height() / 100))
                        .contains(x, y))
                ++blaueAussen;
    QCOMPARE(blaueAussen, 0);
}

void TestWmf::flutfuellungImKorpus()
{
    // The one real file with a flood fill, drawn with and without it: the
    // fill changes nothing but what it fills.
    const QByteArray daten = lies(korpusOrdner + QStringLiteral("/libwmf-test.wmf"));
    KORPUS_PRUEFEN(!daten.isEmpty());
    QString fehler;
    const auto m = Metafile::laden(daten, &fehler);
    QVERIFY(m);
    for (const QSize groesse : {QSize(400, 300), QSize(548, 411), QSize(240, 180)}) {
        const QImage mit = Bild::ausMetafile(daten, m).zeichnen(groesse);
        QByteArray ohne = daten;
        for (const wmf::Datensatz &d : m->datei().datensaetze)
            if (fuelltFlaechen(d.funktion))
                ohne[d.offset - 2] = 0, ohne[d.offset - 1] = 0x02; // a record no player knows: skipped
        const QImage ohneFlut = male(ohne, groesse);
        int anders = 0;
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x)
                anders += mit.pixel(x, y) != ohneFlut.pixel(x, y);
        QVERIFY2(anders < groesse.width() * groesse.height() / 20, qPrintable(QString::number(anders)));
    }
}

void TestWmf::glatteKantenNurWoBezahlbar_data()
{
    // A polygon of n corners scattered over and beyond the picture, filled red.
    QTest::addColumn<int>("ecken");
    QTest::addColumn<bool>("glatt"); // edges blended with the paper
    QTest::newRow("Dreieck") << 3 << true;
    QTest::newRow("12 Ecken") << 12 << true;
    QTest::newRow("200 Ecken quer über das Bild") << 200 << true;
    QTest::newRow("2000 Ecken quer über das Bild") << 2000 << false;
}

void TestWmf::glatteKantenNurWoBezahlbar()
{
    // Qt's smooth rasteriser took seconds on a few dozen long edges across
    // the picture. Cut into short pieces they draw smooth and fast; only a
    // shape whose edges cross more rows than any drawing needs is drawn
    // with hard edges.
    QFETCH(int, ecken);
    QFETCH(bool, glatt);
    WmfBauer b(QRect(0, 0, 1000, 1000));
    b.fenster(0, 0, 1000, 1000).pinsel(0, rot).stift(5, 0, 0);
    QRandomGenerator zufall(7);
    QList<int> punkte{ecken};
    for (int i = 0; i < ecken; ++i)
        punkte << zufall.bounded(-2000, 3000) << zufall.bounded(-2000, 3000);
    QByteArray parameter;
    for (int w : punkte)
        parameter += bytes::le16(w);
    b.satzBytes(Satz::Polygon, parameter);
    const QImage bild = male(b.fertig(), QSize(400, 400));
    int rote = 0;
    int gemischte = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            rote += p == rot;
            gemischte += p != rot && p != weiss;
        }
    QVERIFY(rote > 100);
    QCOMPARE(gemischte > 0, glatt);
}

void TestWmf::feindselig_data()
{
    QTest::addColumn<QByteArray>("wmf");
    // What is left on the paper: "leer" nothing, "rahmen" a rectangle's
    // black outline around the whole picture, "halb" one around its top-left
    // quarter (grey where it falls between pixels), "voll" no white left.
    QTest::addColumn<QString>("erwartet");
    const auto basis = [] {
        WmfBauer b;
        b.fenster(0, 0, 100, 100);
        return b;
    };
    QTest::newRow("Polygon mit zu großer Anzahl") << basis().satz(Satz::Polygon, {32767, 1, 2, 3, 4}).fertig() << QStringLiteral("leer");
    QTest::newRow("Polypolygon, Anzahlen zu groß") << basis().satz(Satz::PolyPolygon, {3, 30000, 30000, 30000, 1, 1}).fertig() << QStringLiteral("leer");
    QTest::newRow("Objekt 65000 wählen und löschen") << basis().waehle(65000).satz(Satz::DeleteObject, {65000}).fertig() << QStringLiteral("leer");
    QTest::newRow("RESTOREDC weit zurück") << basis().satz(Satz::RestoreDc, {-30000}).satz(Satz::RestoreDc, {30000}).fertig() << QStringLiteral("leer");
    {
        WmfBauer b = basis();
        for (int i = 0; i < 100000; ++i)
            b.satz(Satz::SaveDc, {});
        QTest::newRow("100000 SAVEDC") << b.rechteck(0, 0, 100, 100).fertig() << QStringLiteral("rahmen");
    }
    {
        WmfBauer b = basis();
        for (int i = 0; i < 70000; ++i)
            b.satz(Satz::CreatePenIndirect, {0, 1, 0, 0, 0});
        QTest::newRow("70000 Stifte") << b.waehle(69999).rechteck(0, 0, 50, 50).fertig() << QStringLiteral("halb");
    }
    {
        QByteArray riesig = worte({40, 0, 0x9C40, 0, 0x9C40, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("DIB 40000 x 40000") << basis()
                                                  .satzBytes(Satz::StretchDib, worte({0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0}) + riesig)
                                                  .fertig() << QStringLiteral("leer");
    }
    QTest::newRow("Region mit 32767 Zeilen") << basis().satz(Satz::CreateRegion, {0, 6, 0, 0, 0, 32767, 0, 0, 0, 9, 9, 4, 0, 5}).fertig() << QStringLiteral("leer");
    {
        QByteArray schrift = worte({32767, 32767, 900, 0, 700, 0, 0, 0, 0}) + QByteArray("Arial").leftJustified(32, '\0');
        QTest::newRow("Schrift 32767 hoch") << basis()
                                                   .satzBytes(Satz::CreateFontIndirect, schrift)
                                                   .waehle(0)
                                                   .satzBytes(Satz::TextOut, worte({8}) + QByteArray("WWWWWWWW") + worte({50, 0}))
                                                   .fertig() << QStringLiteral("leer");
    }
    QTest::newRow("Text länger als der Satz") << basis().satzBytes(Satz::TextOut, worte({30000}) + QByteArray("abc")).fertig() << QStringLiteral("leer");
    QTest::newRow("EXTTEXTOUT mit Rechteck, ohne Platz") << basis().satz(Satz::ExtTextOut, {10, 10, 5, 6, 1}).fertig() << QStringLiteral("leer");
    QTest::newRow("Fensterausdehnung 0") << basis().satz(Satz::SetWindowExt, {0, 0}).rechteck(0, 0, 100, 100).fertig() << QStringLiteral("rahmen");
    QTest::newRow("riesige Abbildung, gestrichelter breiter Stift")
        << WmfBauer().satz(Satz::SetWindowExt, {1, 1}).satz(Satz::SetViewportExt, {32767, 32767}).stift(1, 32767, 0)
               .satz(Satz::MoveTo, {-32768, -32768}).satz(Satz::LineTo, {32767, 32767}).fertig() << QStringLiteral("voll");
    QTest::newRow("Escape länger als der Satz") << basis().satz(Satz::Escape, {0x0016, 4000, 1}).fertig() << QStringLiteral("leer");
    QTest::newRow("Bitmap16 zu kurz") << basis().satz(Satz::BitBlt, {0x0020, 0x00CC, 0, 0, 10, 10, 0, 0, 1, 200, 200, 600, 1, 24}).fertig() << QStringLiteral("leer");
    QTest::newRow("Füllen ohne Ende") << basis().satz(Satz::ExtFloodFill, {0, 0, 0, 50, 50}).satz(Satz::ExtFloodFill, {1, 0xFFFF, 0xFF, 50, 50}).fertig() << QStringLiteral("leer");
}

void TestWmf::feindselig()
{
    QFETCH(QByteArray, wmf);
    QFETCH(QString, erwartet);
    QString fehler;
    const auto m = Metafile::laden(wmf, &fehler);
    QVERIFY2(m, qPrintable(fehler));
    const QImage bild = Bild::ausMetafile(wmf, m).zeichnen(QSize(200, 100));
    QCOMPARE(bild.size(), QSize(200, 100));
    int weisse = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            QCOMPARE(qAlpha(bild.pixel(x, y)), 255);
            weisse += bild.pixel(x, y) == weiss;
        }
    const auto dunkel = [&bild](int x, int y) { return qGray(bild.pixel(x, y)) < 200; };
    if (erwartet == QLatin1String("leer")) {
        QCOMPARE(weisse, 200 * 100);
    } else if (erwartet == QLatin1String("voll")) {
        QCOMPARE(weisse, 0);
    } else if (erwartet == QLatin1String("rahmen")) {
        QVERIFY(dunkel(0, 0) && dunkel(199, 99) && dunkel(100, 0) && dunkel(0, 50));
        QCOMPARE(bild.pixel(100, 50), weiss);
    } else {
        QVERIFY(dunkel(0, 0) && dunkel(50, 0) && dunkel(0, 25));
        QCOMPARE(bild.pixel(50, 25), weiss);
        QCOMPARE(bild.pixel(150, 75), weiss);
    }
}

void TestWmf::kammFuellungNachGroesse_data()
{
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<bool>("ganz"); // played to the end
    // A fill under a clip of a thousand teeth walks every tooth in every
    // row it covers: at full size 300 of them are more than a file may
    // cost; small, where the teeth melt together, the same file is cheap.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false;
    QTest::newRow("192 x 108") << QSize(192, 108) << true;
}

void TestWmf::kammFuellungNachGroesse()
{
    QFETCH(QSize, groesse);
    QFETCH(bool, ganz);
    QString fehler;
    const auto m = Metafile::laden(WmfBauer::kammZeile(1000, 1, 2, QSize(2000, 1000), 300), &fehler);
    QVERIFY2(m, qPrintable(fehler));
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    QCOMPARE(m->abspielen(p, QRectF(bild.rect()), &bild), ganz);
}

void TestWmf::clipRegionTeuer_data()
{
    QTest::addColumn<int>("wiederholungen");
    QTest::addColumn<bool>("ganz"); // played to the end
    // Each RESTOREDC applies the clip again: a few are drawn, many use up
    // the file's work and stop it.
    QTest::newRow("2 mal") << 2 << true;
    QTest::newRow("200 mal") << 200 << false;
}

void TestWmf::clipRegionTeuer()
{
    QFETCH(int, wiederholungen);
    QFETCH(bool, ganz);
    const QRect ziel(0, 0, 1920, 1080);
    QString fehler;
    const auto m = Metafile::laden(WmfBauer::kammClip(wiederholungen), &fehler);
    QVERIFY2(m, qPrintable(fehler));
    QImage bild(ziel.size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    QCOMPARE(m->abspielen(p, QRectF(ziel), &bild), ganz);

    // What reaches the painter: a region it can rasterise in bounded room.
    const QRegion kamm = [] {
        QRegion r;
        QVector<QRect> rechtecke;
        for (int y = 0; y < 1080; ++y)
            for (int k = 0; k < 240; ++k)
                rechtecke << QRect(k * 8, y, 4, 1);
        r.setRects(rechtecke.constData(), int(rechtecke.size()));
        return r;
    }();
    QCOMPARE(kamm.rectCount(), 1080 * 240);
    const QRegion gemalt = wmf::malbarerClip(kamm, ziel);
    QVERIFY(qint64(gemalt.rectCount()) * gemalt.boundingRect().height() <= wmf::maxClipSpannen);
    QVERIFY(gemalt.contains(kamm.boundingRect()));
    // An ordinary clip is handed over as it is, within the target.
    const QRegion zwei = QRegion(10, 10, 50, 50).united(QRegion(100, 100, 50, 2000));
    QCOMPARE(wmf::malbarerClip(zwei, ziel), zwei.intersected(ziel));
}

void TestWmf::kopieGleicheBytes()
{
    QTemporaryDir ordner;
    QByteArray daten = lies(korpusOrdner + QStringLiteral("/libwmf-2doorvan.wmf"));
    if (daten.isEmpty())
        daten = WmfBauer().stift(0, 1, 0).rechteck(10, 10, 20, 20).fertig() + QByteArray(10, '\x42');
    const QString quelle = ordner.filePath(QStringLiteral("quelle.wmf"));
    QFile f(quelle);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(daten);
    f.close();
    const Ladeergebnis e = bilddatei_laden(quelle);
    QVERIFY(e.ok());
    const QString kopie = ordner.filePath(QStringLiteral("KOPIE.WMF"));
    QString fehler;
    QVERIFY(e.bild.speichern(kopie, &fehler));
    QCOMPARE(lies(kopie), daten);
}

QTEST_MAIN(TestWmf)
#include "test_wmf.moc"
