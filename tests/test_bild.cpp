// Loading pictures for the picture box: real files of other programs, broken
// and hostile files, the cached stretch, and saving in the picture's own format.

#include "bildio/bild.h"
#include "bildio/bildweg.h"
#include "bytes.h"
#include "fehlerausgabe.h"
#include "korpus.h"
#include "oberflaeche/bildbox.h"
#include "sonderdateien.h"
#include "wmf/bildgrenze.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <array>
#include <cmath>

namespace {

const QString korpusOrdner = QStringLiteral(KORPUS);

QByteArray bmpKopf(qint32 breite, qint32 hoehe, quint16 bits)
{
    return QByteArray("BM", 2) + bytes::le32(0) + bytes::le32(0) + bytes::le32(54)
           + bytes::infoKopf(40, breite, hoehe, bits);
}

void schreibe(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The mean of each channel over a picture, the colours weighed by their
// opacity (what stretching keeps).
std::array<double, 4> mittel(const QImage &bild)
{
    const QImage b = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::array<double, 4> summe{};
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = b.pixel(x, y);
            summe[0] += qRed(p);
            summe[1] += qGreen(p);
            summe[2] += qBlue(p);
            summe[3] += qAlpha(p);
        }
    for (double &k : summe)
        k /= double(b.width()) * b.height();
    return summe;
}

// The picture decoded by Qt's own reader, the largest image of an icon;
// null when the reader cannot read the file on its own.
QImage direktGelesen(const QString &pfad)
{
    QImageReader leser(pfad);
    leser.setDecideFormatFromContent(true);
    QImage groesstes;
    for (int i = 0; i < std::max(1, leser.imageCount()); ++i) {
        if (i > 0 && !leser.jumpToImage(i))
            break;
        const QImage b = leser.read();
        if (qint64(b.width()) * b.height() > qint64(groesstes.width()) * groesstes.height())
            groesstes = b;
    }
    return groesstes;
}

QImage zweifarbig()
{
    QImage bild(2, 1, QImage::Format_RGB32);
    bild.setPixel(0, 0, qRgb(255, 0, 0));
    bild.setPixel(1, 0, qRgb(0, 0, 255));
    return bild;
}

} // namespace

class TestBild : public QObject
{
    Q_OBJECT
private slots:
    void korpus_data();
    void korpus();
    void schlechteDateien_data();
    void schlechteDateien();
    void grenzeGrosserBilder();
    void abgeschnittenesBitmapZeigtWasDaIst();
    void gestrecktOhneSeitenverhaeltnis();
    void neueGroesseNichtImFenstergezeichnet();
    void speichernImEigenenFormat_data();
    void speichernImEigenenFormat();
    void laderEndetBegrenzt_data();
    void laderEndetBegrenzt();
    void meldungNachAnlass_data();
    void meldungNachAnlass();
};

void TestBild::korpus_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("laedt");
    QTest::addColumn<QSize>("groesse"); // invalid: not checked

    QTest::newRow("bmp v5 24 bit") << "bmp/pillow-hopper-v5-24bit.bmp" << true << QSize(128, 128);
    QTest::newRow("bmp v4 rle8") << "bmp/pillow-hopper-v4-rle8-grayscale.bmp" << true << QSize(256, 10);
    QTest::newRow("bmp rle8 zu lange zeilen") << "bmp/pillow-malformed-rle8-row-overflow.bmp" << true << QSize();
    QTest::newRow("bmp ein byte zu kurz") << "bmp/pillow-malformed-truncated-1-byte.bmp" << true << QSize(127, 64);
    QTest::newRow("bmp clrused riesig") << "bmp/twelvemonkeys-24bit-clrused-16777216.bmp" << true << QSize(320, 200);
    QTest::newRow("bmp 16 bit 4444 kopf 56") << "bmp/twelvemonkeys-blauesglas-16bit-bitfields-4444-v3hdr56.bmp"
                                             << true << QSize(301, 331);
    QTest::newRow("bmp 32 bit von oben") << "bmp/twelvemonkeys-blauesglas-32bit-bitfields-topdown.bmp" << true
                                         << QSize(301, 331);
    QTest::newRow("bmp 1 bit") << "bmp/twelvemonkeys-blauesglas-1bit.bmp" << true << QSize();
    QTest::newRow("bmp 4 bit") << "bmp/twelvemonkeys-blauesglas-4bit.bmp" << true << QSize();
    QTest::newRow("bmp 8 bit rle") << "bmp/twelvemonkeys-blauesglas-8bit-rle8.bmp" << true << QSize();
    QTest::newRow("bmp os2") << "bmp/twelvemonkeys-money-os2-core-4bit.bmp" << true << QSize();
    QTest::newRow("bmp kopf aus ziffern") << "bmp/pillow-malformed-57-byte-garbage-header.bmp" << false << QSize();
    QTest::newRow("bmp 104857700 hoch") << "bmp/twelvemonkeys-malformed-corrupted.bmp" << false << QSize();

    QTest::newRow("ico 1 bit") << "ico/pillow-black-and-white-1bit.ico" << true << QSize(16, 16);
    QTest::newRow("ico png") << "ico/pillow-hopper-16-png-entry.ico" << true << QSize(16, 16);
    QTest::newRow("ico 256 dib") << "ico/pillow-hopper-256x256-24bit-dib.ico" << true << QSize(256, 256);
    QTest::newRow("ico dib 65535") << "ico/pillow-malformed-dib-65535x65535.ico" << true << QSize(16, 16);
    QTest::newRow("ico hoehe falsch") << "ico/pillow-malformed-dir-height-mismatch.ico" << false << QSize();
    QTest::newRow("ico 5 groessen") << "ico/pillow-pillow-5sizes-png256-and-32bit.ico" << true << QSize(256, 256);
    QTest::newRow("ico 3 groessen") << "ico/pillow-python-3sizes-32bit-alpha.ico" << true << QSize(48, 48);
    QTest::newRow("ico 12 eintraege") << "ico/twelvemonkeys-down-12entries-4-8-32bit-png.ico" << true
                                      << QSize(256, 256);
    QTest::newRow("ico 9 eintraege") << "ico/twelvemonkeys-javacup-9entries-4-8-32bit.ico" << true << QSize(48, 48);
    QTest::newRow("ico bitcount 0") << "ico/twelvemonkeys-favicon-4bit-dir-bitcount0.ico" << true << QSize(32, 32);
    QTest::newRow("ico und-maske") << "ico/twelvemonkeys-rgb24-and-mask.ico" << true << QSize(32, 32);
}

void TestBild::korpus()
{
    KORPUS_PRUEFEN(QDir(korpusOrdner).exists());
    QFETCH(QString, datei);
    QFETCH(bool, laedt);
    QFETCH(QSize, groesse);
    const Ladeergebnis e = bilddatei_laden(korpusOrdner + u'/' + datei);
    QCOMPARE(e.ok(), laedt);
    if (!laedt) {
        QVERIFY(e.bild.leer());
        QVERIFY(e.fehler.contains(QFileInfo(datei).fileName()));
        return;
    }
    QCOMPARE(e.bild.art(), datei.startsWith(u'i') ? Bild::Art::Symbol : Bild::Art::Bitmap);
    if (groesse.isValid())
        QCOMPARE(e.bild.groesse(), groesse);

    // At its own size the picture is what the file holds, pixel for pixel,
    // wherever Qt's reader can read the file without our help.
    const QImage natuerlich = e.bild.zeichnen(e.bild.groesse()).convertToFormat(QImage::Format_ARGB32);
    const QImage direkt = direktGelesen(korpusOrdner + u'/' + datei);
    if (!direkt.isNull() && direkt.size() == e.bild.groesse())
        QCOMPARE(natuerlich, direkt.convertToFormat(QImage::Format_ARGB32));

    // Stretched into the box: the size asked for, and the same colours on the whole.
    const QImage gezeichnet = e.bild.zeichnen(QSize(190, 95));
    QCOMPARE(gezeichnet.size(), QSize(190, 95));
    const auto vorher = mittel(natuerlich);
    const auto nachher = mittel(gezeichnet);
    for (int k = 0; k < 4; ++k)
        QVERIFY2(std::abs(vorher[k] - nachher[k]) < 12,
                 qPrintable(QStringLiteral("Kanal %1: %2 statt %3").arg(k).arg(nachher[k]).arg(vorher[k])));
}

void TestBild::schlechteDateien_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // "<fehlt>": no file; or a kind of tests/sonderdateien.h
    QTest::addColumn<QString>("meldung");

    QTest::newRow("fehlt") << QByteArray("<fehlt>") << "ist nicht vorhanden";
    // Anything but a regular file is taken as not there, and never waited on.
    for (const char *art : {"ordner", "fifo", "link-fifo", "geraet"})
        QTest::newRow(art) << QByteArray(art) << "ist nicht vorhanden";
    QTest::newRow("leer") << QByteArray() << "ist leer";
    QTest::newRow("text") << QByteArray("Dies ist kein Bild.\r\n") << "kein Bild im Format BMP, WMF oder ICO";
    QTest::newRow("kopf abgeschnitten") << bmpKopf(64, 64, 24).left(30) << "beschädigt";
    QTest::newRow("40000 x 40000") << bmpKopf(40000, 40000, 24) + QByteArray(64, '\0') << "zu groß";
    QTest::newRow("100000 x 100000") << bmpKopf(100000, 100000, 24) + QByteArray(64, '\0') << "zu groß";
    // Just beyond the decoded-size limit of 128 MiB (5792 x 5792 pixels fit).
    QTest::newRow("5800 x 5800") << bmpKopf(5800, 5800, 24) + QByteArray(64, '\0') << "zu groß";
    QTest::newRow("Textdatei als Bild") << QByteArray("Hallo,\r\ndies ist ein Text.\r\n") << "kein Bild im Format BMP, WMF oder ICO";
    // Texts that begin like the files of other formats are no pictures either.
    QTest::newRow("Text wie PBM") << QByteArray("P1 ist die erste Zeile\r\n") << "kein Bild im Format BMP, WMF oder ICO";
    QTest::newRow("Text wie XPM") << QByteArray("/* XPM */ Notizen\r\n") << "kein Bild im Format BMP, WMF oder ICO";
    QTest::newRow("Text wie GIF") << QByteArray("GIF89a war ein Format\r\n") << "kein Bild im Format BMP, WMF oder ICO";
    QTest::newRow("negative breite") << bmpKopf(-5, 5, 24) + QByteArray(100, '\0') << "beschädigt";
    QTest::newRow("metafile") << QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22) << "Metafile-Kopf";
}

void TestBild::schlechteDateien()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bild.bmp"));
    if (QByteArrayList{"ordner", "fifo", "link-fifo", "geraet"}.contains(inhalt))
        QVERIFY(sonderdatei(pfad, inhalt));
    else if (inhalt != "<fehlt>")
        schreibe(pfad, inhalt);
    const Ladeergebnis e = bilddatei_laden(pfad);
    QVERIFY(!e.ok());
    QVERIFY(e.bild.leer());
    QVERIFY2(e.fehler.contains(meldung), qPrintable(e.fehler));
    QVERIFY(e.fehler.contains(QStringLiteral("bild.bmp")));
}

void TestBild::grenzeGrosserBilder()
{
    // Within the limit a picture is decoded even when its file is cut short
    // (5700 x 5700 x 4 bytes: 124 MiB); beyond it nothing is decoded.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.bmp"));
    schreibe(pfad, bmpKopf(5700, 5700, 24) + QByteArray(5700 * 3 * 4, '\x7F'));
    const Ladeergebnis e = bilddatei_laden(pfad);
    QVERIFY2(e.ok(), qPrintable(e.fehler));
    QCOMPARE(e.bild.groesse(), QSize(5700, 5700));
    QCOMPARE(bildgrenze::mebibytes, 128);
    QVERIFY(bildgrenze::passt(5792, 5792));
    QVERIFY(!bildgrenze::passt(5793, 5793));
    QVERIFY(bildgrenze::passt(8192, 4096) && !bildgrenze::passt(8192, 4097)); // exactly 128 MiB
    QVERIFY(!bildgrenze::passt(1, 0) && !bildgrenze::passt(-1, 5));
}

void TestBild::abgeschnittenesBitmapZeigtWasDaIst()
{
    // Qt's reader takes a bitmap cut short inside its pixels without an error
    // and shows the rows that are there.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("halb.bmp"));
    QImage voll(40, 40, QImage::Format_RGB32);
    voll.fill(Qt::green);
    QVERIFY(voll.save(pfad, "BMP"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.resize(f.size() / 2));
    f.close();
    const Ladeergebnis e = bilddatei_laden(pfad);
    QVERIFY(e.ok());
    QCOMPARE(e.bild.groesse(), QSize(40, 40));
}

void TestBild::gestrecktOhneSeitenverhaeltnis()
{
    const QImage bild = Bild::ausRaster(zweifarbig(), Bild::Art::Bitmap).zeichnen(QSize(200, 100));
    QCOMPARE(bild.size(), QSize(200, 100));
    QCOMPARE(QColor(bild.pixel(5, 50)), QColor(255, 0, 0));
    QCOMPARE(QColor(bild.pixel(195, 50)), QColor(0, 0, 255));
    QCOMPARE(QColor(bild.pixel(5, 0)), QColor(255, 0, 0));
    QCOMPARE(QColor(bild.pixel(5, 99)), QColor(255, 0, 0));
}

void TestBild::neueGroesseNichtImFenstergezeichnet()
{
    BildBox box;
    box.resize(300, 200);
    QList<QSize> fehlt;
    connect(&box, &BildBox::fehlt, &box, [&](const QSize &g) { fehlt << g; });
    const Bild bild = Bild::ausRaster(zweifarbig(), Bild::Art::Bitmap);
    box.setzeBild(bild);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.repaint();
    box.repaint();
    // A picture with no size kept is drawn once, before anything is on air.
    QCOMPARE(box.skalierungen(), 1);
    QVERIFY(fehlt.isEmpty());
    const auto pruefen = [&box] {
        const QImage aufnahme = box.grab().toImage();
        QCOMPARE(QColor(aufnahme.pixel(10, 100)), QColor(255, 0, 0));
        QCOMPARE(QColor(aufnahme.pixel(box.width() - 10, 100)), QColor(0, 0, 255));
    };
    pruefen();

    // A new size is not drawn here: the kept one is stretched meanwhile and
    // the new one asked for, at each repaint until it is there.
    box.resize(400, 200);
    box.repaint();
    box.repaint();
    QCOMPARE(box.skalierungen(), 1);
    QCOMPARE(fehlt, QList<QSize>(2, box.zielgroesse()));
    pruefen();
    bool genau = true;
    QVERIFY(!bild.vorraetig(box.zielgroesse(), &genau).isNull() && !genau);

    // Drawn elsewhere, it is used as it is.
    bild.gezeichnet(box.zielgroesse());
    const qsizetype gefragt = fehlt.size();
    box.repaint();
    QCOMPARE(box.skalierungen(), 1);
    QCOMPARE(fehlt.size(), gefragt);
    pruefen();
    box.setzeBild(Bild());
    box.repaint();
    QCOMPARE(box.skalierungen(), 1);
}

void TestBild::speichernImEigenenFormat_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<QByteArray>("kennung");
    QTest::newRow("bitmap") << int(Bild::Art::Bitmap) << QByteArray("BM");
    QTest::newRow("symbol") << int(Bild::Art::Symbol) << QByteArray("\0\0\1\0", 4);
}

void TestBild::speichernImEigenenFormat()
{
    QFETCH(int, art);
    QFETCH(QByteArray, kennung);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("kopie"));
    const Bild bild = Bild::ausRaster(zweifarbig(), Bild::Art(art));
    QString fehler;
    QVERIFY(bild.speichern(pfad, &fehler));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(kennung.size()), kennung);
    const Ladeergebnis wieder = bilddatei_laden(pfad);
    QVERIFY(wieder.ok());
    QCOMPARE(wieder.bild.art(), Bild::Art(art));
    QCOMPARE(wieder.bild.zeichnen(QSize(2, 1)).convertToFormat(QImage::Format_RGB32), zweifarbig());

    QVERIFY(!bild.speichern(ordner.filePath(QStringLiteral("fehlt/kopie")), &fehler));
    QVERIFY(fehler.contains(QStringLiteral("nicht als")));
}

void TestBild::laderEndetBegrenzt_data()
{
    QTest::addColumn<int>("wartezeitMs");
    QTest::addColumn<Bildweg::Anlass>("anlass");
    QTest::addColumn<bool>("abgebrochen"); // the picture was still on its way at the end
    // A picture of 60 MB takes far longer than 1 ms to decode and scale,
    // and far less than a minute. The start's picture, which the start waits
    // for, is bounded at the end alike.
    QTest::newRow("kurze Wartezeit") << 1 << Bildweg::Anlass::Gewechselt << true;
    QTest::newRow("lange Wartezeit") << 60000 << Bildweg::Anlass::Gewechselt << false;
    QTest::newRow("Start, kurz") << 1 << Bildweg::Anlass::Start << true;
    QTest::newRow("Start, lang") << 60000 << Bildweg::Anlass::Start << false;
}

void TestBild::laderEndetBegrenzt()
{
    QFETCH(int, wartezeitMs);
    QFETCH(Bildweg::Anlass, anlass);
    QFETCH(bool, abgebrochen);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.bmp"));
    QImage gross(5000, 4000, QImage::Format_RGB888);
    gross.fill(Qt::darkGreen);
    QVERIFY(gross.save(pfad, "BMP"));
    bool angekommen = false;
    QString text;
    {
        Fehlerausgabe fehler;
        {
            Bildweg weg([&](const QString &) { angekommen = true; }, nullptr, wartezeitMs);
            connect(&weg, &Bildweg::gewechselt, &weg, [&] { angekommen = true; });
            weg.setzeGroessen({QSize(1920, 1080)});
            weg.anfordern(pfad, anlass);
        }
        text = fehler.text();
    }
    // Nothing reaches the loader once it is gone, whether the picture came in time or not.
    QCoreApplication::processEvents();
    QTest::qWait(100);
    QVERIFY(!angekommen);
    QCOMPARE(text.contains(QStringLiteral("wird nach")), abgebrochen);
    QCOMPARE(text.count(u'\n'), abgebrochen ? 1 : 0);
    if (abgebrochen) // the abandoned job ends on its own, touching nothing that is gone
        QTest::qWait(3000);
}

void TestBild::meldungNachAnlass_data()
{
    QTest::addColumn<Bildweg::Anlass>("anlass");
    QTest::addColumn<bool>("laedt");
    QTest::addColumn<bool>("kasten");     // a message box says why
    QTest::addColumn<bool>("zeile");      // one line on stderr says why
    QTest::addColumn<bool>("altesBleibt"); // the picture shown before stays
    using A = Bildweg::Anlass;
    QTest::newRow("Start") << A::Start << true << false << false << false;
    QTest::newRow("Start, fehlt") << A::Start << false << true << false << false;
    QTest::newRow("gewählt") << A::Gewaehlt << true << false << false << false;
    QTest::newRow("gewählt, fehlt") << A::Gewaehlt << false << true << false << false;
    QTest::newRow("Wechsel") << A::Gewechselt << true << false << false << false;
    QTest::newRow("Wechsel, fehlt") << A::Gewechselt << false << false << true << true;
}

void TestBild::meldungNachAnlass()
{
    QFETCH(Bildweg::Anlass, anlass);
    QFETCH(bool, laedt);
    QFETCH(bool, kasten);
    QFETCH(bool, zeile);
    QFETCH(bool, altesBleibt);
    QTemporaryDir ordner;
    const QString alt = ordner.filePath(QStringLiteral("alt.bmp"));
    const QString karte = ordner.filePath(QStringLiteral("karte.bmp"));
    QVERIFY(zweifarbig().save(alt, "BMP"));
    QVERIFY(zweifarbig().mirrored(true, false).save(karte, "BMP"));
    const QString pfad = laedt ? karte : ordner.filePath(QStringLiteral("fehlt.bmp"));

    QStringList kaesten;
    Bildweg weg([&](const QString &text) { kaesten << text; });
    QList<Bild> gezeigt;
    connect(&weg, &Bildweg::gewechselt, &weg, [&](const Bild &b) { gezeigt << b; });
    weg.anfordern(alt, Bildweg::Anlass::Start);
    weg.starten();
    QCOMPARE(gezeigt.size(), 1);

    const QList<QSize> groessen{QSize(40, 20), QSize(7, 3)};
    weg.setzeGroessen(groessen);
    QString stderrText;
    {
        Fehlerausgabe fehler;
        weg.anfordern(pfad, anlass);
        if (anlass == Bildweg::Anlass::Start)
            weg.starten();
        QVERIFY(QTest::qWaitFor([&] { return !weg.beschaeftigt(); }, 5000));
        QCoreApplication::processEvents();
        stderrText = fehler.text();
    }
    QCOMPARE(kaesten.size(), int(kasten));
    if (kasten)
        QVERIFY(kaesten.first().contains(QStringLiteral("fehlt.bmp")));
    QCOMPARE(stderrText.count(u'\n'), int(zeile));
    if (zeile)
        QVERIFY(stderrText.contains(QStringLiteral("fehlt.bmp")));
    QCOMPARE(gezeigt.size(), altesBleibt ? 1 : 2);
    const Bild &jetzt = weg.bild();
    if (altesBleibt)
        QCOMPARE(jetzt.zeichnen(QSize(2, 1)).convertToFormat(QImage::Format_RGB32), zweifarbig());
    else
        QCOMPARE(jetzt.leer(), !laedt);
    // A picture that came is drawn at every output's size before it is shown.
    if (laedt)
        for (const QSize &g : groessen) {
            bool genau = false;
            QVERIFY(!jetzt.vorraetig(g, &genau).isNull() && genau);
        }
}

QTEST_MAIN(TestBild)
#include "test_bild.moc"
