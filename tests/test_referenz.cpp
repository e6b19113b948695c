// Real metafiles drawn as they must look: each file of a chosen set is drawn
// at its own proportions and compared with a picture the project keeps in
// tests/referenz/wmf, made by this player and looked at before it was kept.
// A comparison that fails leaves the new drawing and a picture of the
// differences in referenz-abweichungen/ of the build folder.
//
// FLIMMRIX_REFERENZ_SCHREIBEN=1 writes the drawings as the new references
// instead (to be looked at, one by one, before they are committed).

#include "testpfade.h"
#include "bildio/bild.h"
#include "korpus.h"
#include "wmf/metafile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

const QString korpusOrdner = testpfad(KORPUS "/wmf");
const QString referenzOrdner = testpfad(QUELLEN "/referenz/wmf");
const QString abweichungen = testpfad(BUILD_DIR "/referenz-abweichungen");

// 480 pixels wide, as high as the file's frame has it.
QSize groesseFuer(const QRectF &rahmen)
{
    const double h = 480.0 * rahmen.height() / std::max(1e-9, rahmen.width());
    return QSize(480, std::clamp(int(std::lround(h)), 120, 720));
}

} // namespace

class TestReferenz : public QObject
{
    Q_OBJECT
private slots:
    void metafile_data();
    void metafile();
};

void TestReferenz::metafile_data()
{
    // What each shows of GDI: group boxes, pens, fonts, hatches with and
    // without background, alternate filling, rotated text (fulltest); raster
    // operations, pattern brushes and device-independent bitmaps (bitblt);
    // a placeable drawing (2doorvan); an equation (formula2); arcs, chords,
    // pies and their directions, rounded corners, dash styles and polygon
    // fill modes (wmfjs).
    QTest::addColumn<QString>("name");
    for (const char *name : {"libwmf-fulltest", "libwmf-bitblt", "libwmf-2doorvan",
                             "libwmf-formula2", "wmfjs-arc", "wmfjs-chord", "wmfjs-pie", "wmfjs-round-rect",
                             "wmfjs-dash-dot", "wmfjs-poly-polygon"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestReferenz::metafile()
{
    QFETCH(QString, name);
    QFile datei(korpusOrdner + u'/' + name + QStringLiteral(".wmf"));
    KORPUS_PRUEFEN(datei.exists());
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray daten = datei.readAll();
    QString fehler;
    const auto m = Metafile::laden(daten, &fehler);
    QVERIFY2(m, qPrintable(fehler));
    const QImage bild =
        Bild::ausMetafile(daten, m).zeichnen(groesseFuer(m->rahmen())).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!bild.isNull());

    const QString referenz = referenzOrdner + u'/' + name + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("FLIMMRIX_REFERENZ_SCHREIBEN")) {
        QVERIFY(QDir().mkpath(referenzOrdner) && bild.save(referenz, "PNG"));
        QSKIP("als Referenz geschrieben");
    }
    const QImage soll = QImage(referenz).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!soll.isNull(), qPrintable(referenz + QStringLiteral(" fehlt")));
    QCOMPARE(bild.size(), soll.size());

    // Text smoothing may differ at single points; a shape, a colour or a
    // letter in the wrong place makes many points differ a lot.
    QImage unterschied(bild.size(), QImage::Format_RGB32);
    double summe = 0;
    qint64 deutlich = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb a = bild.pixel(x, y);
            const QRgb b = soll.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            summe += d;
            deutlich += d > 48;
            unterschied.setPixel(x, y, qRgb(std::min(255, d * 4), 0, 0));
        }
    const double mittel = summe / (bild.width() * bild.height());
    const double anteil = double(deutlich) / (bild.width() * bild.height());
    if (mittel > 1.0 || anteil > 0.002) {
        QDir().mkpath(abweichungen);
        bild.save(abweichungen + u'/' + name + QStringLiteral(".neu.png"), "PNG");
        unterschied.save(abweichungen + u'/' + name + QStringLiteral(".unterschied.png"), "PNG");
        QFAIL(qPrintable(QStringLiteral("%1 weicht ab: mittlerer Unterschied %2, Anteil deutlich anderer Punkte %3; "
                                        "die neue Zeichnung liegt in %4")
                             .arg(name)
                             .arg(mittel)
                             .arg(anteil)
                             .arg(abweichungen)));
    }
}

QTEST_MAIN(TestReferenz)
#include "test_referenz.moc"
