// The air picture drawn from its state alone, with no window: the same
// picture at every output size, the call sign kept inside it, a ticker step
// drawing the line alone, and no picture drawn at a new size on the way.

#include "sendebild/sendemaler.h"
#include "sendebild/uhrzeit.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

const QColor callGruen(0, 255, 0);

// A client area of 800 x 560: the picture box over the ticker line.
Sendestand stand()
{
    Sendestand s;
    s.flaeche = QColor(192, 192, 192);
    s.bildbox = QRect(8, 0, 784, 540);
    QImage blau(16, 9, QImage::Format_RGB32);
    blau.fill(QColor(0, 0, 128));
    s.bild = Bild::ausRaster(blau, Bild::Art::Bitmap);
    s.rahmen = {Qt::darkGray, Qt::white, s.flaeche, QColor()};
    s.zeile = QRect(8, 540, 784, 18);
    s.eintrag = QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    s.zeilenschrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    s.zeilenschrift.setPixelSize(12);
    s.zeilenfarben = {Qt::white, Qt::black, Qt::darkGray, Qt::white};
    s.call = {true, QStringLiteral(" DL0ABC "), s.zeilenschrift, callGruen, callGruen, QRect(100, 200, 120, 40)};
    return s;
}

QImage gemalt(const Sendestand &s, const QSize &ziel, Sendemaler::Teil teil = Sendemaler::Teil::Alles,
              QRect *neu = nullptr)
{
    QImage bild(ziel, QImage::Format_RGB32);
    bild.fill(Qt::magenta);
    Sendemaler maler;
    QPainter p(&bild);
    const QRect r = maler.malen(p, s, ziel, teil);
    if (neu)
        *neu = r;
    return bild;
}

// The bounding box of the pixels of one colour.
QRect flaecheVon(const QImage &bild, const QColor &farbe)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == farbe)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Rows of the ticker line holding ink.
int tintenZeilen(const QImage &bild, const QRect &zeile)
{
    int zeilen = 0;
    for (int y = zeile.top() + 1; y < zeile.bottom(); ++y) {
        bool tinte = false;
        for (int x = zeile.left() + 3; x < zeile.right() - 3 && !tinte; ++x)
            tinte = qGray(bild.pixel(x, y)) < 192;
        zeilen += tinte;
    }
    return zeilen;
}

} // namespace

class TestSendemaler : public QObject
{
    Q_OBJECT
private slots:
    void gleichJederGroesse_data();
    void gleichJederGroesse();
    void callImBild_data();
    void callImBild();
    void zeileAllein();
    void ganzeBuchstaben_data();
    void ganzeBuchstaben();
    void neueGroesseNurErbeten();
    void uhrText_data();
    void uhrText();
    void uhrAllein();
};

void TestSendemaler::gleichJederGroesse_data()
{
    QTest::addColumn<QSize>("ziel");
    QTest::newRow("wie die Fläche") << QSize(784, 558);
    QTest::newRow("halb") << QSize(392, 279);
    QTest::newRow("PAL") << QSize(720, 576);
    QTest::newRow("1080p") << QSize(1920, 1080);
}

void TestSendemaler::gleichJederGroesse()
{
    // The call sign at the same place relative to the air picture, the
    // ticker's type the same share of its line, at every output size.
    QFETCH(QSize, ziel);
    const Sendestand s = stand();
    const QImage bild = gemalt(s, ziel);
    const QRect q = s.quelle();
    const double sx = double(ziel.width()) / q.width(), sy = double(ziel.height()) / q.height();
    const QRect call = flaecheVon(bild, callGruen);
    QVERIFY(!call.isEmpty());
    QVERIFY2(std::abs(call.left() - (s.call.ort.left() - q.left()) * sx) <= 1.5
                 && std::abs(call.top() - (s.call.ort.top() - q.top()) * sy) <= 1.5
                 && std::abs(call.width() - s.call.ort.width() * sx) <= 2
                 && std::abs(call.height() - s.call.ort.height() * sy) <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(call.x()).arg(call.y()).arg(call.width()).arg(call.height())));

    const QRect zeile = Sendemaler::abgebildet(s, s.zeile, ziel);
    const QImage eins = gemalt(s, q.size());
    const double anteilEins = double(tintenZeilen(eins, s.zeile.translated(-q.topLeft()))) / s.zeile.height();
    const double anteil = double(tintenZeilen(bild, zeile)) / zeile.height();
    QVERIFY(anteilEins > 0.3);
    QVERIFY2(std::abs(anteil - anteilEins) <= 0.12, qPrintable(QStringLiteral("%1 / %2").arg(anteil).arg(anteilEins)));
    // Nothing of the output is left undrawn, and the picture fills its box.
    QVERIFY(flaecheVon(bild, Qt::magenta).isEmpty());
    const QRect innen = sendemaler::innen(Sendemaler::abgebildet(s, s.bildbox, ziel));
    QCOMPARE(bild.pixelColor(innen.topLeft() + QPoint(1, 1)), QColor(0, 0, 128));
    QCOMPARE(bild.pixelColor(innen.bottomRight() - QPoint(1, 1)), QColor(0, 0, 128));
}

void TestSendemaler::callImBild_data()
{
    // The air picture covers x 8..791, y 0..557.
    QTest::addColumn<QRect>("gespeichert");
    QTest::addColumn<QRect>("gemalt");
    QTest::newRow("im Bild") << QRect(100, 200, 120, 40) << QRect(100, 200, 120, 40);
    QTest::newRow("über der Laufschrift") << QRect(100, 530, 120, 28) << QRect(100, 530, 120, 28);
    QTest::newRow("rechts daneben") << QRect(1200, 200, 120, 40) << QRect(672, 200, 120, 40);
    QTest::newRow("halb rechts hinaus") << QRect(750, 10, 120, 40) << QRect(672, 10, 120, 40);
    QTest::newRow("unter dem Bild") << QRect(100, 900, 120, 40) << QRect(100, 518, 120, 40);
    QTest::newRow("links oben davor") << QRect(-500, -20, 120, 40) << QRect(8, 0, 120, 40);
    QTest::newRow("größer als alles") << QRect(300, 300, 1000, 700) << QRect(8, 0, 1000, 700);
}

void TestSendemaler::callImBild()
{
    QFETCH(QRect, gespeichert);
    QFETCH(QRect, gemalt);
    Sendestand s = stand();
    s.call.ort = gespeichert;
    QCOMPARE(Sendemaler::callOrt(s), gemalt);
    const QImage bild = ::gemalt(s, s.quelle().size());
    QCOMPARE(flaecheVon(bild, callGruen), gemalt.translated(-s.quelle().topLeft()).intersected(bild.rect()));
}

void TestSendemaler::zeileAllein()
{
    // A ticker step draws the line and the part of the call sign over it,
    // nothing else.
    Sendestand s = stand();
    s.call.ort = QRect(100, 530, 120, 28);
    QRect neu;
    const QImage bild = gemalt(s, QSize(784, 558), Sendemaler::Teil::Zeile, &neu);
    const QRect zeile = s.zeile.translated(-s.quelle().topLeft());
    QCOMPARE(neu, zeile.united(QRect(92, 530, 120, 28)));
    QCOMPARE(bild.pixelColor(400, 200), QColor(Qt::magenta));
    QCOMPARE(bild.pixelColor(150, 535), callGruen);
    QVERIFY(tintenZeilen(bild, zeile) > 0);
    QCOMPARE(flaecheVon(bild, Qt::magenta).united(neu), QRect(QPoint(0, 0), bild.size()));

    // The call sign away from the line is left alone.
    s.call.ort = QRect(100, 200, 120, 40);
    gemalt(s, QSize(784, 558), Sendemaler::Teil::Zeile, &neu);
    QCOMPARE(neu, zeile);
}

void TestSendemaler::ganzeBuchstaben_data()
{
    // A face larger than the window's ticker line: on every output the line
    // is as tall as the face needs, its letters whole (no ink on the rows
    // the line clips), and the picture gives way above it.
    QTest::addColumn<int>("pixel"); // the face's size in the client area
    QTest::addColumn<QSize>("ziel");
    QTest::newRow("12 Punkte, PAL") << 16 << QSize(720, 576);
    QTest::newRow("28 Punkte, PAL") << 37 << QSize(720, 576);
    QTest::newRow("40 Punkte, PAL") << 53 << QSize(720, 576);
    QTest::newRow("40 Punkte, Full HD") << 53 << QSize(1920, 1080);
    QTest::newRow("28 Punkte, CIF") << 37 << QSize(352, 288);
}

void TestSendemaler::ganzeBuchstaben()
{
    QFETCH(int, pixel);
    QFETCH(QSize, ziel);
    Sendestand roh = stand();
    roh.zeilenschrift.setPixelSize(pixel);
    const Sendestand s = sendemaler::mitGanzerZeile(roh);
    const QImage bild = gemalt(s, ziel);
    const QRect zeile = Sendemaler::abgebildet(s, s.zeile, ziel);
    // The rows just inside the edge, where a cut letter's ink would touch.
    const auto tinteIn = [&](int y) {
        for (int x = zeile.left() + 3; x < zeile.right() - 3; ++x)
            if (qGray(bild.pixel(x, y)) < 192)
                return true;
        return false;
    };
    QVERIFY2(!tinteIn(zeile.top() + 1) && !tinteIn(zeile.bottom() - 1),
             qPrintable(QStringLiteral("Zeile %1 bis %2").arg(zeile.top()).arg(zeile.bottom())));
    QVERIFY(tintenZeilen(bild, zeile) > zeile.height() / 3);
    QCOMPARE(s.quelle(), roh.quelle());
    QCOMPARE(s.zeile.bottom(), roh.zeile.bottom());
    QVERIFY(s.zeile.height() >= std::max(roh.zeile.height(), QFontMetrics(roh.zeilenschrift).height()));
    QVERIFY(s.bildbox.bottom() < s.zeile.top());
}

void TestSendemaler::neueGroesseNurErbeten()
{
    // A picture kept at one size is stretched from it at another and that
    // size asked for; a picture with no size kept is drawn (before air).
    Sendestand s = stand();
    QList<QSize> erbeten;
    Sendemaler maler([&](const QSize &g) { erbeten << g; });
    const QSize ziel(392, 279);
    const QSize bildgroesse = Sendemaler::bildgroesse(s, ziel);
    QImage bild(ziel, QImage::Format_RGB32);
    {
        QPainter p(&bild);
        maler.malen(p, s, ziel, Sendemaler::Teil::Alles);
    }
    QVERIFY(erbeten.isEmpty());
    bool genau = false;
    QVERIFY(!s.bild.vorraetig(bildgroesse, &genau).isNull() && genau);

    const QSize groesser(1568, 1116);
    {
        QPainter p(&bild);
        maler.malen(p, s, groesser, Sendemaler::Teil::Alles);
    }
    QCOMPARE(erbeten, QList<QSize>{Sendemaler::bildgroesse(s, groesser)});
    s.bild.vorraetig(erbeten.first(), &genau);
    QVERIFY(!genau);
}

void TestSendemaler::uhrText_data()
{
    // A moment in UTC, the form, and what the clock shows (local time is
    // Europe/Berlin here: CET in winter, CEST in summer).
    QTest::addColumn<QDateTime>("zeit");
    QTest::addColumn<bool>("datum");
    QTest::addColumn<bool>("utc");
    QTest::addColumn<QString>("text");
    const QDateTime winter(QDate(2026, 12, 16), QTime(14, 3, 7, 900), Qt::UTC);
    QTest::newRow("Ortszeit") << winter << false << false << "15:03:07";
    QTest::newRow("Ortszeit mit Datum") << winter << true << false << "Mi 16.12.2026 15:03:07";
    QTest::newRow("UTC") << winter << false << true << "14:03:07 UTC";
    QTest::newRow("UTC mit Datum") << winter << true << true << "Mi 16.12.2026 14:03:07 UTC";
    const QDateTime sommer(QDate(2026, 7, 5), QTime(12, 0, 0), Qt::UTC);
    QTest::newRow("Sommerzeit") << sommer << true << false << "So 05.07.2026 14:00:00";
    // Past midnight here, not yet in UTC: the date differs.
    const QDateTime silvester(QDate(2026, 12, 31), QTime(23, 30, 59), Qt::UTC);
    QTest::newRow("Neujahr hier") << silvester << true << false << "Fr 01.01.2027 00:30:59";
    QTest::newRow("Silvester in UTC") << silvester << true << true << "Do 31.12.2026 23:30:59 UTC";
}

void TestSendemaler::uhrText()
{
    QFETCH(QDateTime, zeit);
    QFETCH(bool, datum);
    QFETCH(bool, utc);
    QFETCH(QString, text);
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCOMPARE(uhrzeit::text(zeit, datum, utc), text);
    // The widest text is as long: the clock's box never changes its size.
    QCOMPARE(uhrzeit::breitester(datum, utc).size(), text.size());
    QCOMPARE(uhrzeit::bisZurNaechstenSekunde(zeit), zeit.time().msec() ? 1000 - zeit.time().msec() : 1000);
}

void TestSendemaler::uhrAllein()
{
    // A second draws the clock's box alone, with the moment given; after a
    // resize that leaves it beyond the picture, it stands at the edge.
    Sendestand s = stand();
    s.uhr.schild = {true, QString(), s.zeilenschrift, QColor(0, 0, 0), QColor(255, 255, 255), QRect(600, 20, 150, 24)};
    s.zeit = QDateTime(QDate(2026, 12, 16), QTime(14, 3, 7), Qt::UTC);
    s.uhr.utc = true;
    QRect neu;
    const QImage eins = gemalt(s, QSize(784, 558), Sendemaler::Teil::Uhr, &neu);
    QCOMPARE(neu, QRect(592, 20, 150, 24));
    QCOMPARE(flaecheVon(eins, Qt::magenta).united(neu), QRect(QPoint(0, 0), eins.size()));
    s.zeit = s.zeit.addSecs(1);
    const QImage zwei = gemalt(s, QSize(784, 558), Sendemaler::Teil::Uhr);
    QVERIFY(eins.copy(neu) != zwei.copy(neu));
    // Drawn whole, the clock stands over the call sign where they meet.
    s.call.ort = QRect(580, 10, 120, 40);
    const QImage ganz = gemalt(s, QSize(784, 558));
    QCOMPARE(ganz.copy(neu), zwei.copy(neu));
    // Off: nothing drawn.
    s.uhr.schild.sichtbar = false;
    gemalt(s, QSize(784, 558), Sendemaler::Teil::Uhr, &neu);
    QVERIFY(neu.isEmpty());
    // The window narrowed: the place kept is beyond the picture's right edge.
    s.uhr.schild.ort = QRect(900, 20, 150, 24);
    QCOMPARE(Sendemaler::uhrOrt(s), QRect(792 - 150, 20, 150, 24));
}

QTEST_MAIN(TestSendemaler)
#include "test_sendemaler.moc"
