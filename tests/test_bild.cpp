// Loading pictures for the picture box: real files of other programs, broken
// and hostile files, the cached stretch, and saving in the picture's own format.

#include "testpfade.h"
#include "bildio/bild.h"
#include "bildio/bildablage.h"
#include "bildio/bildumfang.h"
#include "bildio/bildweg.h"
#include "bytes.h"
#include "fehlerausgabe.h"
#include "korpus.h"
#include "oberflaeche/bildbox.h"
#include "sendebild/sendemaler.h"
#include "sonderdateien.h"
#include "wmf/bildgrenze.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <array>
#include <cmath>

namespace {

const QString korpusOrdner = testpfad(KORPUS);

// A picture in one of the further formats: a left half red, a right half
// blue, wxh pixels, written by Qt's own writer.
QByteArray fotoDatei(const char *format, int w, int h, QImageIOHandler::Transformations drehen = {}, bool progressiv = false)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    QPainter(&bild).fillRect(0, 0, w / 2, h, Qt::red);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    schreiber.setTransformation(drehen);
    schreiber.setProgressiveScanWrite(progressiv);
    return schreiber.write(bild) ? bytes : QByteArray();
}

// A progressive JPEG whose last scan comes n times more: each costs the
// decoder a pass over the whole picture, for a few bytes of file.
QByteArray wiederholteDurchgaenge(const QByteArray &jpeg, int n)
{
    const qsizetype letzter = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray durchgang = jpeg.mid(letzter, jpeg.size() - 2 - letzter);
    return jpeg.chopped(2) + durchgang.repeated(n) + jpeg.right(2);
}

// A PNG that says it is w x h, its pixel data a few bytes of nothing: what
// a decompression bomb's header looks like.
QByteArray pngKopf(quint32 w, quint32 h)
{
    const auto chunk = [](const char *art, const QByteArray &daten) {
        QByteArray c = QByteArray(art, 4) + daten;
        // PNG's CRC-32 (the reflected 0xEDB88320 polynomial) over type and data.
        quint32 crc = 0xFFFFFFFF;
        for (const char b : c) {
            crc ^= quint8(b);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        crc ^= 0xFFFFFFFF;
        QByteArray laenge(4, '\0'), pruef(4, '\0');
        qToBigEndian(quint32(daten.size()), laenge.data());
        qToBigEndian(crc, pruef.data());
        return laenge + c + pruef;
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian(w, ihdr.data());
    qToBigEndian(h, ihdr.data() + 4);
    ihdr[8] = 8;  // bits
    ihdr[9] = 2;  // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray::fromHex("789c030000000001"))
           + chunk("IEND", {});
}

Ladeergebnis ausBytes(const QByteArray &bytes, const QString &name, const Ladeart &art)
{
    QByteArray kopie = bytes;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    return bild_aus(puffer, name, art);
}

QByteArray bmpKopf(qint32 breite, qint32 hoehe, quint16 bits)
{
    return QByteArray("BM", 2) + bytes::le32(0) + bytes::le32(0) + bytes::le32(54)
           + bytes::infoKopf(40, breite, hoehe, bits);
}

// A whole bitmap file of the kind asked for: file header, info header of
// kopf bytes (12: OS/2), masks, colour table, pixel rows (for run-length
// compression one run per row, an end-of-row mark each, the end mark last).
QByteArray bitmapDatei(int kopf, int bits, quint32 kompression, int breite, int hoehe)
{
    QByteArray info;
    if (kopf == 12)
        info = bytes::le32(12) + bytes::le16(breite) + bytes::le16(hoehe) + bytes::le16(1) + bytes::le16(bits);
    else
        info = bytes::infoKopf(quint32(kopf), breite, hoehe, bits, kompression).leftJustified(kopf, '\0');
    if (kopf >= 108 && kompression == 3)
        info.replace(40, 12, bytes::le32(0xF800) + bytes::le32(0x07E0) + bytes::le32(0x001F));
    const QByteArray masken = kopf == 40 && kompression == 3 ? bytes::le32(0xF800) + bytes::le32(0x07E0) + bytes::le32(0x001F)
                                                             : QByteArray();
    QByteArray tabelle;
    for (int i = 0; bits <= 8 && i < (1 << bits); ++i)
        tabelle += QByteArray(kopf == 12 ? 3 : 4, char(i * 255 / ((1 << bits) - 1)));
    QByteArray pixel;
    if (kompression == 1 || kompression == 2) {
        for (int y = 0; y < hoehe; ++y)
            pixel += QByteArray(1, char(breite)) + QByteArray(1, char(0x31 + y)) + QByteArray(2, '\0');
        pixel += QByteArray("\0\1", 2);
    } else {
        const int zeile = (breite * bits + 31) / 32 * 4;
        for (int i = 0; i < zeile * hoehe; ++i)
            pixel += char(i * 37 + 11);
    }
    const int vorne = 14 + kopf + masken.size() + tabelle.size();
    return QByteArray("BM", 2) + bytes::le32(vorne + pixel.size()) + bytes::le32(0) + bytes::le32(vorne) + info + masken
           + tabelle + pixel;
}

// An icon of one bitmap image per size: 8 bits with colour table and mask
// below 32 pixels, 32 bits without from there on.
QByteArray symbolDatei(const QList<int> &groessen)
{
    QByteArray verzeichnis = bytes::le16(0) + bytes::le16(1) + bytes::le16(int(groessen.size()));
    QByteArray bilder;
    const int ab = 6 + 16 * int(groessen.size());
    for (int g : groessen) {
        const int bits = g < 32 ? 8 : 32;
        QByteArray bild = bytes::infoKopf(40, g, 2 * g, bits);
        for (int i = 0; bits == 8 && i < 256; ++i)
            bild += QByteArray(3, char(i)) + QByteArray(1, '\0');
        bild += QByteArray(g * g * bits / 8, '\x5A');
        if (bits == 8)
            bild += QByteArray((g + 31) / 32 * 4 * g, '\0');
        verzeichnis += QByteArray(1, char(g)) + QByteArray(1, char(g)) + QByteArray(2, '\0') + bytes::le16(1)
                       + bytes::le16(bits) + bytes::le32(bild.size()) + bytes::le32(ab + bilder.size());
        bilder += bild;
    }
    return verzeichnis + bilder;
}

Ladeergebnis ausBytes(QByteArray daten)
{
    QBuffer puffer(&daten);
    puffer.open(QIODevice::ReadOnly);
    return bild_aus(puffer, QStringLiteral("kurz.bmp"));
}

// A file cut short is refused, with a message saying so.
bool abgelehnt(const Ladeergebnis &e)
{
    return !e.ok() && e.bild.leer()
           && (e.fehler.contains(QStringLiteral("unvollständig")) || e.fehler.contains(QStringLiteral("beschädigt"))
               || e.fehler.contains(QStringLiteral("kein Bild")));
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
    void abgeschnitteneBitmaps_data();
    void abgeschnitteneBitmaps();
    void lauflaengeSprungIstErsteFarbe();
    void abgeschnitteneSymbole();
    void gestrecktOhneSeitenverhaeltnis();
    void neueGroesseNichtImFenstergezeichnet();
    void speichernImEigenenFormat_data();
    void speichernImEigenenFormat();
    void laderEndetBegrenzt_data();
    void laderEndetBegrenzt();
    void fehlschlagNimmtNichts_data();
    void fehlschlagNimmtNichts();
    void testkarteBeimStart();
    void weitereFormate_data();
    void weitereFormate();
    void empfangBegrenzt_data();
    void empfangBegrenzt();
    void grosseJpegKleinerGelesen();
    void jpegDurchgaengeGezaehlt();
    void einpassen_data();
    void einpassen();
    void eingepasstGemalt();
};

void TestBild::korpus_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("laedt");
    QTest::addColumn<QSize>("groesse"); // invalid: not checked

    QTest::newRow("bmp v5 24 bit") << "bmp/pillow-hopper-v5-24bit.bmp" << true << QSize(128, 128);
    QTest::newRow("bmp v4 rle8") << "bmp/pillow-hopper-v4-rle8-grayscale.bmp" << true << QSize(256, 10);
    QTest::newRow("bmp rle8 zu lange zeilen") << "bmp/pillow-malformed-rle8-row-overflow.bmp" << true << QSize();
    // Its last row lacks a byte: that pixel would come from memory nobody wrote.
    QTest::newRow("bmp ein byte zu kurz") << "bmp/pillow-malformed-truncated-1-byte.bmp" << false << QSize();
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
    // Within the limit a picture is decoded (5700 x 5700 x 4 bytes: 124
    // MiB); beyond it nothing is decoded.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.bmp"));
    schreibe(pfad, bmpKopf(5700, 5700, 24) + QByteArray(5700 * 3 * 5700, '\x7F'));
    const Ladeergebnis e = bilddatei_laden(pfad);
    QVERIFY2(e.ok(), qPrintable(e.fehler));
    QCOMPARE(e.bild.groesse(), QSize(5700, 5700));
    QCOMPARE(bildgrenze::mebibytes, 128);
    QVERIFY(bildgrenze::passt(5792, 5792));
    QVERIFY(!bildgrenze::passt(5793, 5793));
    QVERIFY(bildgrenze::passt(8192, 4096) && !bildgrenze::passt(8192, 4097)); // exactly 128 MiB
    QVERIFY(!bildgrenze::passt(1, 0) && !bildgrenze::passt(-1, 5));
}

void TestBild::abgeschnitteneBitmaps_data()
{
    QTest::addColumn<int>("kopf");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("kompression");
    QTest::newRow("1 bit") << 40 << 1 << 0;
    QTest::newRow("4 bit") << 40 << 4 << 0;
    QTest::newRow("8 bit") << 40 << 8 << 0;
    QTest::newRow("16 bit") << 40 << 16 << 0;
    QTest::newRow("24 bit") << 40 << 24 << 0;
    QTest::newRow("32 bit") << 40 << 32 << 0;
    QTest::newRow("16 bit masken") << 40 << 16 << 3;
    QTest::newRow("32 bit masken") << 40 << 32 << 3;
    QTest::newRow("rle4") << 40 << 4 << 2;
    QTest::newRow("rle8") << 40 << 8 << 1;
    QTest::newRow("os2 8 bit") << 12 << 8 << 0;
    QTest::newRow("kopf 56, 16 bit") << 56 << 16 << 3;
    QTest::newRow("v4 32 bit masken") << 108 << 32 << 3;
    QTest::newRow("v5 24 bit") << 124 << 24 << 0;
}

void TestBild::abgeschnitteneBitmaps()
{
    // Cut at every boundary of its parts and inside them, a bitmap is
    // refused: the reader would take the short file and hand on rows it
    // never wrote.
    QFETCH(int, kopf);
    QFETCH(int, bits);
    QFETCH(int, kompression);
    const QByteArray ganz = bitmapDatei(kopf, bits, quint32(kompression), 7, 5);
    const Ladeergebnis e = ausBytes(ganz);
    QVERIFY2(e.ok(), qPrintable(e.fehler));
    QCOMPARE(e.bild.groesse(), QSize(7, 5));

    const int pixelAb = qFromLittleEndian<qint32>(ganz.constData() + 10);
    // Run-length data whose rows are all there needs no end mark: cut in
    // the last row's end instead.
    const int letztes = int(ganz.size()) - (kompression == 1 || kompression == 2 ? 3 : 1);
    QList<int> schnitte{1, 2, 13, 14, 18, 14 + kopf - 1, 14 + kopf, pixelAb - 1, pixelAb, pixelAb + 1,
                        (pixelAb + int(ganz.size())) / 2, letztes};
    if (bits <= 8)
        schnitte << 14 + kopf + 5;
    for (int l : schnitte)
        QVERIFY2(abgelehnt(ausBytes(ganz.left(l))), qPrintable(QStringLiteral("bei %1 von %2 Bytes").arg(l).arg(ganz.size())));
}

void TestBild::lauflaengeSprungIstErsteFarbe()
{
    // Run-length data may jump over pixels; those are the first colour
    // (here red), never memory the reader did not write.
    QByteArray daten = bitmapDatei(40, 8, 1, 4, 2);
    const int pixelAb = qFromLittleEndian<qint32>(daten.constData() + 10);
    daten.replace(14 + 40, 4, QByteArray("\0\0\xFF\0", 4)); // colour 0 red (B, G, R)
    daten.replace(14 + 40 + 4, 4, QByteArray("\0\xFF\0\0", 4)); // colour 1 green
    // Bottom row: a jump of two to the right, two green pixels; then the end.
    const QByteArray lauf("\0\2\2\0\2\1\0\1", 8);
    daten = daten.left(pixelAb) + lauf;
    const Ladeergebnis e = ausBytes(daten);
    QVERIFY2(e.ok(), qPrintable(e.fehler));
    const QImage b = e.bild.zeichnen(QSize(4, 2)).convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        QCOMPARE(QColor(b.pixel(x, 0)), QColor(Qt::red));
        QCOMPARE(QColor(b.pixel(x, 1)), x < 2 ? QColor(Qt::red) : QColor(Qt::green));
    }
}

void TestBild::abgeschnitteneSymbole()
{
    // An icon cut anywhere in its only image is refused.
    const QByteArray eins = symbolDatei({16});
    QVERIFY(ausBytes(eins).ok());
    const int bild = 6 + 16;
    for (int l : {3, 6, 10, 21, bild + 20, bild + 40, bild + 40 + 512, bild + 40 + 1024 + 100, int(eins.size()) - 1})
        QVERIFY2(abgelehnt(ausBytes(eins.left(l))), qPrintable(QString::number(l)));
    // With two images, the larger one cut short: the whole smaller one is shown.
    const QByteArray zwei = symbolDatei({16, 48});
    const Ladeergebnis beide = ausBytes(zwei);
    QVERIFY(beide.ok());
    QCOMPARE(beide.bild.groesse(), QSize(48, 48));
    const Ladeergebnis kleines = ausBytes(zwei.left(zwei.size() - 100));
    QVERIFY2(kleines.ok(), qPrintable(kleines.fehler));
    QCOMPARE(kleines.bild.groesse(), QSize(16, 16));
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
            Bildweg weg(nullptr, wartezeitMs);
            connect(&weg, &Bildweg::gewechselt, &weg, [&] { angekommen = true; });
            connect(&weg, &Bildweg::erledigt, &weg, [&] { angekommen = true; });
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

void TestBild::fehlschlagNimmtNichts_data()
{
    QTest::addColumn<Bildweg::Anlass>("anlass");
    QTest::addColumn<QString>("datei"); // "karte.bmp" loads; the others do not
    using A = Bildweg::Anlass;
    for (const auto &[name, anlass] : {std::pair{"Start", A::Start}, std::pair{"gewählt", A::Gewaehlt},
                                       std::pair{"Wechsel", A::Gewechselt}, std::pair{"fern", A::Fern}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, lädt").arg(QLatin1String(name)))) << anlass << "karte.bmp";
        QTest::newRow(qPrintable(QStringLiteral("%1, fehlt").arg(QLatin1String(name)))) << anlass << "fehlt.bmp";
        QTest::newRow(qPrintable(QStringLiteral("%1, halb").arg(QLatin1String(name)))) << anlass << "halb.bmp";
        QTest::newRow(qPrintable(QStringLiteral("%1, kein Bild").arg(QLatin1String(name)))) << anlass << "text.bmp";
    }
}

void TestBild::fehlschlagNimmtNichts()
{
    // Whatever the way a picture was asked for, one that does not load
    // leaves the picture on air as it is; one that loads is drawn at every
    // output's size before it is shown.
    QFETCH(Bildweg::Anlass, anlass);
    QFETCH(QString, datei);
    QTemporaryDir ordner;
    const QString alt = ordner.filePath(QStringLiteral("alt.bmp"));
    QVERIFY(zweifarbig().save(alt, "BMP"));
    QVERIFY(zweifarbig().mirrored(true, false).save(ordner.filePath(QStringLiteral("karte.bmp")), "BMP"));
    const QByteArray ganz = bitmapDatei(40, 24, 0, 30, 20);
    schreibe(ordner.filePath(QStringLiteral("halb.bmp")), ganz.left(ganz.size() / 2));
    schreibe(ordner.filePath(QStringLiteral("text.bmp")), "kein Bild");
    const QString pfad = ordner.filePath(datei);
    const bool laedt = datei == QLatin1String("karte.bmp");

    Bildweg weg;
    QList<Bild> gezeigt;
    QStringList fehler;
    connect(&weg, &Bildweg::gewechselt, &weg, [&](const Bild &b) { gezeigt << b; });
    connect(&weg, &Bildweg::erledigt, &weg, [&](const QString &, const QString &f) { fehler << f; });
    weg.anfordern(alt, Bildweg::Anlass::Start);
    weg.starten();
    QCOMPARE(gezeigt.size(), 1);

    const QList<QSize> groessen{QSize(40, 20), QSize(7, 3)};
    weg.setzeGroessen(groessen);
    weg.anfordern(pfad, anlass);
    if (anlass == Bildweg::Anlass::Start)
        weg.starten();
    QVERIFY(QTest::qWaitFor([&] { return !weg.beschaeftigt() && fehler.size() == 2; }, 5000));
    QCOMPARE(fehler.last().isEmpty(), laedt);
    if (!laedt)
        QVERIFY2(fehler.last().contains(datei), qPrintable(fehler.last()));
    QCOMPARE(gezeigt.size(), laedt ? 2 : 1);
    QCOMPARE(weg.pfad(), laedt ? pfad : alt);
    const Bild &jetzt = weg.bild();
    QCOMPARE(jetzt.zeichnen(QSize(2, 1)).convertToFormat(QImage::Format_RGB32),
             laedt ? zweifarbig().mirrored(true, false) : zweifarbig());
    if (laedt)
        for (const QSize &g : groessen) {
            bool genau = false;
            QVERIFY(!jetzt.vorraetig(g, &genau).isNull() && genau);
        }
}

void TestBild::testkarteBeimStart()
{
    // A start whose picture cannot be shown, with nothing on air yet, puts
    // the test card on air, drawn at every output's size, and says why.
    QTemporaryDir ordner;
    Bildweg weg;
    QString fehler;
    connect(&weg, &Bildweg::erledigt, &weg, [&](const QString &, const QString &f) { fehler = f; });
    weg.setzeGroessen({QSize(64, 36)});
    weg.anfordern(ordner.filePath(QStringLiteral("fehlt.bmp")), Bildweg::Anlass::Start);
    weg.starten();
    QVERIFY(fehler.contains(QStringLiteral("fehlt.bmp")));
    QVERIFY(!weg.bild().leer());
    QVERIFY(weg.pfad().isEmpty());
    bool genau = false;
    const QImage karte = weg.bild().vorraetig(QSize(64, 36), &genau);
    QVERIFY(genau);
    // The card, not one flat colour: bars and steps of many colours.
    QSet<QRgb> farben;
    for (int y = 0; y < karte.height(); ++y)
        for (int x = 0; x < karte.width(); ++x)
            farben.insert(karte.pixel(x, y));
    QVERIFY(farben.size() > 20);
}

void TestBild::weitereFormate_data()
{
    // A file, whether the further formats are on, and what comes of it: the
    // picture's size, or the start of the German reason it is refused.
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<bool>("weitere");
    QTest::addColumn<QString>("erwartet");
    const QByteArray png = fotoDatei("png", 64, 48);
    const QByteArray jpeg = fotoDatei("jpeg", 64, 48);
    QVERIFY(!png.isEmpty() && !jpeg.isEmpty());
    QTest::newRow("PNG") << png << true << "64x48";
    QTest::newRow("JPEG") << jpeg << true << "64x48";
    QTest::newRow("PNG ohne die Angabe") << png << false << "„x.png“ ist kein Bild im Format BMP, WMF oder ICO";
    QTest::newRow("JPEG ohne die Angabe") << jpeg << false << "„x.png“ ist kein Bild im Format BMP, WMF oder ICO";
    for (const double teil : {0.05, 0.3, 0.6, 0.9, 0.99}) {
        QTest::addRow("PNG abgeschnitten bei %d %%", int(teil * 100))
            << png.left(qsizetype(png.size() * teil)) << true << "Die Bilddatei „x.png“ ist unvollständig";
        QTest::addRow("JPEG abgeschnitten bei %d %%", int(teil * 100))
            << jpeg.left(qsizetype(jpeg.size() * teil)) << true << "Die Bilddatei „x.png“ ist unvollständig";
    }
    QTest::newRow("JPEG ohne Ende") << jpeg.chopped(2) << true << "Die Bilddatei „x.png“ ist unvollständig";
    const QByteArray progressiv = fotoDatei("jpeg", 64, 48, {}, true);
    QTest::newRow("JPEG progressiv") << progressiv << true << "64x48";
    QTest::newRow("JPEG mit 2000 Durchgängen mehr") << wiederholteDurchgaenge(progressiv, 2000) << true
                                                    << "Die Bilddatei „x.png“ ist in 20";
    QTest::newRow("Bombe 30000 x 30000") << pngKopf(30000, 30000) << true << "Das Bild „x.png“ ist mit 30000 × 30000";
    QTest::newRow("PNG mit leeren Bildpunkten") << pngKopf(40, 30) << true << "Die Bilddatei „x.png“ ist beschädigt";
    QTest::newRow("Text") << QByteArray("Hallo, kein Bild") << true << "„x.png“ ist kein Bild in einem der Formate BMP, WMF, ICO, PNG";
    // An ending says nothing: a bitmap under a PNG's name is a bitmap.
    QImage bmp(8, 6, QImage::Format_RGB32);
    bmp.fill(Qt::green);
    QByteArray bmpBytes;
    QBuffer puffer(&bmpBytes);
    puffer.open(QIODevice::WriteOnly);
    bmp.save(&puffer, "BMP");
    QTest::newRow("Bitmap unter falschem Namen") << bmpBytes << true << "8x6";
}

void TestBild::weitereFormate()
{
    QFETCH(QByteArray, datei);
    QFETCH(bool, weitere);
    QFETCH(QString, erwartet);
    Ladeart art;
    art.weitereFormate = weitere;
    const Ladeergebnis e = ausBytes(datei, QStringLiteral("x.png"), art);
    if (!e.ok()) {
        QVERIFY2(e.fehler.startsWith(erwartet), qPrintable(e.fehler));
        QVERIFY(e.bild.leer());
        return;
    }
    QCOMPARE(QStringLiteral("%1x%2").arg(e.bild.groesse().width()).arg(e.bild.groesse().height()), erwartet);
    const QImage gezeichnet = e.bild.zeichnen(e.bild.groesse());
    if (e.bild.art() == Bild::Art::Foto) {
        // Red left, blue right, as written; kept as its own file.
        QVERIFY(qRed(gezeichnet.pixel(4, 20)) > 200 && qBlue(gezeichnet.pixel(4, 20)) < 60);
        QVERIFY(qBlue(gezeichnet.pixel(60, 20)) > 200 && qRed(gezeichnet.pixel(60, 20)) < 60);
        QCOMPARE(e.bild.dateiInhalt(), datei);
    }
}

void TestBild::empfangBegrenzt_data()
{
    // A picture sent from afar is checked within a small bound: what its
    // pixels take decoded (a JPEG at the size it is decoded at for the
    // outputs), whatever its headers claim. Empty: taken.
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("JPEG 4000 x 3000, halb gelesen") << fotoDatei("jpeg", 4000, 3000) << "";
    QTest::newRow("PNG 4000 x 3000") << fotoDatei("png", 4000, 3000) << "Das Bild „neu.bmp“ ist mit 4000 × 3000";
    QTest::newRow("PNG-Bombe") << pngKopf(5792, 5792) << "Das Bild „neu.bmp“ ist mit 5792 × 5792";
    QTest::newRow("Bitmap 4000 x 3000") << bitmapDatei(40, 8, 1, 4000, 3000) << "Das Bild „neu.bmp“ ist mit 4000 × 3000";
    // An icon whose directory says 16 x 16 of an image in PNG form that is
    // thousands of pixels wide.
    const QByteArray png = pngKopf(5792, 5792);
    const QByteArray symbol = bytes::le16(0) + bytes::le16(1) + bytes::le16(1) + QByteArray("\x10\x10\0\0", 4) + bytes::le16(1)
                              + bytes::le16(32) + bytes::le32(quint32(png.size())) + bytes::le32(22) + png;
    QTest::newRow("Symbol mit großem PNG") << symbol << "Das Bild „neu.bmp“ ist mit 5792 × 5792";
}

void TestBild::empfangBegrenzt()
{
    QFETCH(QByteArray, datei);
    QFETCH(QString, erwartet);
    QTemporaryDir ordner;
    const QString empfangen = ordner.filePath(QStringLiteral(".empfangen"));
    {
        QFile f(empfangen);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(datei) == datei.size());
    }
    Ladeart art;
    art.weitereFormate = true;
    art.ziel = QSize(1920, 1080);
    const bildablage::Ergebnis e = bildablage::ablegen(ordner.path(), QStringLiteral("neu.bmp"), empfangen, false, art);
    if (erwartet.isEmpty()) {
        QVERIFY2(e.fehler.isEmpty(), qPrintable(e.fehler));
        QCOMPARE(e.pfad, ordner.filePath(QStringLiteral("neu.bmp")));
        QVERIFY(!QFile::exists(empfangen));
        return;
    }
    QVERIFY2(e.fehler.startsWith(erwartet), qPrintable(e.fehler));
    QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("neu.bmp"))));
    // A real picture of that size the station still reads from its folder.
    if (datei.startsWith("\x89PNG") && datei.size() > 1000)
        QVERIFY(ausBytes(datei, QStringLiteral("x.png"), art).ok());
}

void TestBild::jpegDurchgaengeGezaehlt()
{
    // Scans counted by walking the segments: a baseline file has one, a
    // progressive one as many as its encoder's script, each repetition one
    // more; a scan's marker inside another segment (a thumbnail in its
    // APP1) is no scan of this picture, a 0xFF stuffed into coded data or
    // a restart marker does not end a scan.
    const QByteArray einfach = fotoDatei("jpeg", 64, 48);
    const QByteArray progressiv = fotoDatei("jpeg", 64, 48, {}, true);
    QCOMPARE(bildumfang::jpegDurchgaenge(einfach), 1);
    const qsizetype n = bildumfang::jpegDurchgaenge(progressiv);
    QVERIFY2(n >= 6 && n <= 12, qPrintable(QString::number(n)));
    QCOMPARE(bildumfang::jpegDurchgaenge(wiederholteDurchgaenge(progressiv, 150)), n + 150);
    QByteArray app1("\xFF\xE1");
    const QByteArray innen = QByteArrayLiteral("Exif\0\0") + einfach;
    app1 += char((innen.size() + 2) >> 8);
    app1 += char((innen.size() + 2) & 0xFF);
    QCOMPARE(bildumfang::jpegDurchgaenge(einfach.left(2) + app1 + innen + einfach.mid(2)), 1);
    // Coded data with a stuffed 0xFF and a restart marker in it.
    const QByteArray kopf = QByteArrayLiteral("\xFF\xD8\xFF\xDA\x00\x02");
    QCOMPARE(bildumfang::jpegDurchgaenge(kopf + QByteArrayLiteral("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xD9")), 1);
    QCOMPARE(bildumfang::jpegDurchgaenge(kopf + QByteArrayLiteral("\x12\xFF\x00") + kopf.mid(2) + QByteArrayLiteral("\x56\xFF\xD9")), 2);
}

void TestBild::grosseJpegKleinerGelesen()
{
    // 4000 x 3000 shown at 960 x 540 at most: read at a quarter (never below
    // the output), then kept just large enough to cover it. Turned a quarter
    // by its EXIF mark, it stands upright.
    const QByteArray gross = fotoDatei("jpeg", 4000, 3000);
    Ladeart art;
    art.weitereFormate = true;
    art.ziel = QSize(960, 540);
    QCOMPARE(ausBytes(gross, QStringLiteral("gross.jpg"), art).bild.groesse(), QSize(960, 720));
    art.ziel = QSize(1920, 1080);
    QCOMPARE(ausBytes(gross, QStringLiteral("gross.jpg"), art).bild.groesse(), QSize(1920, 1440));
    art.ziel = QSize();
    QCOMPARE(ausBytes(gross, QStringLiteral("gross.jpg"), art).bild.groesse(), QSize(4000, 3000));
    const QByteArray gedreht = fotoDatei("jpeg", 400, 300, QImageIOHandler::TransformationRotate90);
    const Ladeergebnis e = ausBytes(gedreht, QStringLiteral("hoch.jpg"), art);
    QCOMPARE(e.bild.groesse(), QSize(300, 400));
    // The red half, on the left as written, is on top once turned clockwise.
    const QImage b = e.bild.zeichnen(e.bild.groesse());
    QVERIFY(qRed(b.pixel(150, 20)) > 200 && qBlue(b.pixel(150, 380)) > 200);
}

void TestBild::einpassen_data()
{
    // A picture's size, a box, and where the picture lies in it with its
    // proportions kept.
    QTest::addColumn<QSize>("bild");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("erwartet");
    const QRect vierDrittel(10, 20, 800, 600), sechzehnNeuntel(0, 0, 1920, 1080);
    QTest::newRow("quer 16:9 in 4:3") << QSize(1920, 1080) << vierDrittel << QRect(10, 95, 800, 450);
    QTest::newRow("quer 4:3 in 16:9") << QSize(640, 480) << sechzehnNeuntel << QRect(240, 0, 1440, 1080);
    QTest::newRow("hoch in 16:9") << QSize(3000, 4000) << sechzehnNeuntel << QRect(555, 0, 810, 1080);
    QTest::newRow("hoch in 4:3") << QSize(1080, 1920) << vierDrittel << QRect(241, 20, 337, 600);
    QTest::newRow("quadratisch in 16:9") << QSize(32, 32) << sechzehnNeuntel << QRect(420, 0, 1080, 1080);
    QTest::newRow("quadratisch in 4:3") << QSize(500, 500) << vierDrittel << QRect(110, 20, 600, 600);
    QTest::newRow("gleiches Verhältnis") << QSize(4, 3) << vierDrittel << vierDrittel;
    // A metafile's frame: 2000 x 600 units (10:3).
    QTest::newRow("Metafile-Rahmen in 16:9") << QSize(2000, 600) << sechzehnNeuntel << QRect(0, 252, 1920, 576);
    QTest::newRow("Metafile-Rahmen in 4:3") << QSize(2000, 600) << vierDrittel << QRect(10, 200, 800, 240);
    QTest::newRow("kein Bild") << QSize() << vierDrittel << vierDrittel;
}

void TestBild::einpassen()
{
    QFETCH(QSize, bild);
    QFETCH(QRect, box);
    QFETCH(QRect, erwartet);
    QCOMPARE(::einpassen(box, bild), erwartet);
}

void TestBild::eingepasstGemalt()
{
    // A 4:3 circle on a 16:9 air picture stays round: the picture in the
    // middle at its proportions, the sides in the colour chosen.
    QImage kreis(400, 300, QImage::Format_RGB32);
    kreis.fill(Qt::white);
    {
        QPainter p(&kreis);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::red);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(200, 150), 140, 140);
    }
    const Bild bild = Bild::ausRaster(kreis, Bild::Art::Bitmap);
    QImage ziel(1602, 902, QImage::Format_RGB32);
    Rahmenfarben farben{Qt::darkGray, Qt::lightGray, Qt::gray, QColor(0, 0, 255)};
    {
        QPainter p(&ziel);
        sendemaler::bildMalen(p, ziel.rect(), bild, farben);
    }
    // Inside the frame: 1600 x 900; the picture 1200 x 900 from x 201.
    QCOMPARE(ziel.pixelColor(100, 450), QColor(0, 0, 255));
    QCOMPARE(ziel.pixelColor(1500, 450), QColor(0, 0, 255));
    QCOMPARE(ziel.pixelColor(210, 450), QColor(Qt::white));
    // The circle's width and height on the output are the same.
    int links = -1, rechts = -1, oben = -1, unten = -1;
    for (int x = 0; x < ziel.width(); ++x)
        if (qRed(ziel.pixel(x, 451)) > 200 && qGreen(ziel.pixel(x, 451)) < 50) {
            links = links < 0 ? x : links;
            rechts = x;
        }
    for (int y = 0; y < ziel.height(); ++y)
        if (qRed(ziel.pixel(801, y)) > 200 && qGreen(ziel.pixel(801, y)) < 50) {
            oben = oben < 0 ? y : oben;
            unten = y;
        }
    QVERIFY2(std::abs((rechts - links) - (unten - oben)) <= 2,
             qPrintable(QStringLiteral("%1 breit, %2 hoch").arg(rechts - links).arg(unten - oben)));
    // Stretched, as without the option, it is an egg.
    farben.rand = QColor();
    {
        QPainter p(&ziel);
        sendemaler::bildMalen(p, ziel.rect(), bild, farben);
    }
    QCOMPARE(ziel.pixelColor(100, 450), QColor(Qt::white));
}

QTEST_MAIN(TestBild)
#include "test_bild.moc"
