// The video stream's format: the command line that asks for it, the header
// that tells ffmpeg what it gets, and the colours in both matrices.

#include "mainwindow/aufruf.h"
#include "video/y4m.h"

#include <QImage>
#include <QTest>

class TestY4m : public QObject
{
    Q_OBJECT
private slots:
    void formate_data();
    void formate();
    void aufrufe_data();
    void aufrufe();
    void kopf();
    void farben_data();
    void farben();
    void nurNeueZeilen();
};

void TestY4m::formate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("groesse"); // invalid: refused
    QTest::addColumn<int>("bilder");
    QTest::newRow("PAL") << "720x576@25" << QSize(720, 576) << 25;
    QTest::newRow("HD") << "1920x1080@60" << QSize(1920, 1080) << 60;
    QTest::newRow("kleinste") << "16x16@1" << QSize(16, 16) << 1;
    QTest::newRow("ungerade") << "321x241@5" << QSize(321, 241) << 5;
    QTest::newRow("Leerzeichen außen") << " 640x480@30 " << QSize(640, 480) << 30;
    for (const char *falsch : {"720x576", "720X576@25", "x576@25", "720x576@", "720x576@0", "720x576@61",
                               "15x16@25", "1921x1080@25", "1920x1081@25", "-720x576@25", "720x576@25fps", ""})
        QTest::newRow(falsch) << QString::fromLatin1(falsch) << QSize() << 0;
}

void TestY4m::formate()
{
    QFETCH(QString, text);
    QFETCH(QSize, groesse);
    QFETCH(int, bilder);
    QString fehler;
    const auto f = y4m::formatLesen(text, &fehler);
    QCOMPARE(bool(f), groesse.isValid());
    if (!f) {
        QVERIFY(fehler.contains(QStringLiteral("Videoformat")));
        return;
    }
    QCOMPARE(QSize(f->breite, f->hoehe), groesse);
    QCOMPARE(f->bilder, bilder);
}

void TestY4m::aufrufe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("ziel");    // "" none
    QTest::addColumn<QString>("format");  // as W x H @ R
    QTest::addColumn<int>("wechsel");     // 0 none
    QTest::addColumn<QString>("fehler");  // part of the message; "" none
    QTest::newRow("nichts") << QStringList() << "" << "720x576@25" << 0 << "";
    QTest::newRow("nur Ziel") << QStringList{"--y4m", "-"} << "-" << "720x576@25" << 0 << "";
    QTest::newRow("mit Format") << QStringList{"--y4m", "a.y4m", "--format", "1280x720@50"} << "a.y4m"
                                << "1280x720@50" << 0 << "";
    QTest::newRow("Bildwechsel") << QStringList{"--bildwechsel", "10", "--y4m", "-"} << "-" << "720x576@25" << 10 << "";
    QTest::newRow("Format ohne Ziel") << QStringList{"--format", "320x240@25"} << "" << "" << 0 << "nur zusammen";
    QTest::newRow("falsches Format") << QStringList{"--y4m", "-", "--format", "20x20@99"} << "" << "" << 0 << "geht nicht";
    QTest::newRow("Bildwechsel 5") << QStringList{"--bildwechsel", "5"} << "" << "" << 0 << "1, 10, 30 oder 60";
    QTest::newRow("Wert fehlt") << QStringList{"--y4m"} << "" << "" << 0 << "fehlt der Wert";
    QTest::newRow("unbekannt") << QStringList{"--laut"} << "" << "" << 0 << "Unbekannte Angabe";
}

void TestY4m::aufrufe()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, ziel);
    QFETCH(QString, format);
    QFETCH(int, wechsel);
    QFETCH(QString, fehler);
    const Aufruf a = aufrufLesen(argumente);
    if (!fehler.isEmpty()) {
        QVERIFY2(a.fehler.contains(fehler), qPrintable(a.fehler));
        return;
    }
    QVERIFY2(a.fehler.isEmpty(), qPrintable(a.fehler));
    QCOMPARE(a.y4m.value_or(QString()), ziel);
    QCOMPARE(QStringLiteral("%1x%2@%3").arg(a.format.breite).arg(a.format.hoehe).arg(a.format.bilder), format);
    QCOMPARE(a.bildwechsel.value_or(0), wechsel);
}

void TestY4m::kopf()
{
    QCOMPARE(y4m::kopf({720, 576, 25}), QByteArray("YUV4MPEG2 W720 H576 F25:1 Ip A1:1 C420jpeg XCOLORRANGE=LIMITED\n"));
    const y4m::Format ungerade{321, 241, 5};
    QCOMPARE(ungerade.bytes(), qsizetype(321 * 241 + 2 * 161 * 121));
}

void TestY4m::farben_data()
{
    // Limited range: black 16, white 235, chroma 16..240 around 128.
    QTest::addColumn<bool>("hd");
    QTest::addColumn<QColor>("farbe");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cb");
    QTest::addColumn<int>("cr");
    for (const bool hd : {false, true}) {
        const QByteArray m = hd ? " BT.709" : " BT.601";
        QTest::newRow("schwarz" + m) << hd << QColor(0, 0, 0) << 16 << 128 << 128;
        QTest::newRow("weiß" + m) << hd << QColor(255, 255, 255) << 235 << 128 << 128;
        QTest::newRow("grau" + m) << hd << QColor(128, 128, 128) << 126 << 128 << 128;
    }
    QTest::newRow("rot BT.601") << false << QColor(255, 0, 0) << 81 << 90 << 240;
    QTest::newRow("grün BT.601") << false << QColor(0, 255, 0) << 145 << 54 << 34;
    QTest::newRow("blau BT.601") << false << QColor(0, 0, 255) << 41 << 240 << 110;
    QTest::newRow("rot BT.709") << true << QColor(255, 0, 0) << 63 << 102 << 240;
    QTest::newRow("grün BT.709") << true << QColor(0, 255, 0) << 173 << 42 << 26;
    QTest::newRow("blau BT.709") << true << QColor(0, 0, 255) << 32 << 240 << 118;
}

void TestY4m::farben()
{
    QFETCH(bool, hd);
    QFETCH(QColor, farbe);
    QFETCH(int, y);
    QFETCH(int, cb);
    QFETCH(int, cr);
    const y4m::Format f = hd ? y4m::Format{1280, 720, 25} : y4m::Format{720, 576, 25};
    QImage bild(f.breite, f.hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray rahmen(f.bytes(), '\0');
    y4m::umwandeln(bild, f, rahmen, 0, f.hoehe);
    const auto *d = reinterpret_cast<const uchar *>(rahmen.constData());
    const qsizetype luma = qsizetype(f.breite) * f.hoehe;
    const qsizetype chroma = qsizetype(f.chromaBreite()) * f.chromaHoehe();
    for (const qsizetype i : {qsizetype(0), luma / 2, luma - 1})
        QVERIFY2(std::abs(d[i] - y) <= 1, qPrintable(QString::number(d[i])));
    for (const qsizetype i : {qsizetype(0), chroma - 1}) {
        QVERIFY2(std::abs(d[luma + i] - cb) <= 1, qPrintable(QString::number(d[luma + i])));
        QVERIFY2(std::abs(d[luma + chroma + i] - cr) <= 1, qPrintable(QString::number(d[luma + chroma + i])));
    }
}

void TestY4m::nurNeueZeilen()
{
    // Converting some rows leaves the others' bytes as they were, with the
    // rows rounded out to the pairs a chroma row covers.
    const y4m::Format f{64, 48, 25};
    QImage bild(f.breite, f.hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QByteArray rahmen(f.bytes(), '\x55');
    y4m::umwandeln(bild, f, rahmen, 11, 14);
    const auto *d = reinterpret_cast<const uchar *>(rahmen.constData());
    for (int zeile = 0; zeile < f.hoehe; ++zeile)
        QCOMPARE(int(d[zeile * f.breite + 5]), zeile >= 10 && zeile < 14 ? 235 : 0x55);
    const qsizetype luma = qsizetype(f.breite) * f.hoehe;
    for (int zeile = 0; zeile < f.chromaHoehe(); ++zeile)
        QCOMPARE(int(d[luma + zeile * f.chromaBreite()]), zeile >= 5 && zeile < 7 ? 128 : 0x55);
}

QTEST_MAIN(TestY4m)
#include "test_y4m.moc"
