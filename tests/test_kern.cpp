// Small pieces of logic the windows rely on: the code page, rounding to
// 16 bits, the proportional layout, the bitmap header rewrite and the
// folder list read again only when the folder changed.

#include "bytes.h"
#include "dateien/modulkopf.h"
#include "dateien/ordnerblick.h"
#include "dateien/ordnersperre.h"
#include "fenster/layout.h"
#include "text/runden.h"
#include "text/zahl_lesen.h"
#include "text/zeichensatz.h"
#include "wmf/bmp_kopf.h"

#include <QFileInfo>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestKern : public QObject
{
    Q_OBJECT
private slots:
    void codepageHinUndZurueck();
    void codepageFremdeZeichen_data();
    void codepageFremdeZeichen();
    void utf8Erkennung_data();
    void utf8Erkennung();
    void runden16Bit_data();
    void runden16Bit();
    void layout_data();
    void layout();
    void bmpKopfErweitert();
    void zahlLesen_data();
    void zahlLesen();
    void ordnerblick();
    void ordnersperre();
    void modulVonAndererAusgabe_data();
    void modulVonAndererAusgabe();
};

void TestKern::ordnerblick()
{
    QTemporaryDir ordner;
    const auto lege = [&](const char *name) {
        QFile f(ordner.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    // The folder's time set, as a change long ago or just now leaves it; from
    // one moment, so that the same age always gives the same time, however
    // slowly the test runs.
    const std::time_t basis = std::time(nullptr);
    const auto stand = [&](qint64 vorSekunden) {
        const timespec t[2] = {{basis - vorSekunden, 0}, {basis - vorSekunden, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(ordner.path()).constData(), t, 0), 0);
    };
    lege("b.bmp");
    lege("A.ico");
    lege("notiz.txt");
    stand(3600);
    Ordnerblick blick(QStringLiteral("*.bmp;*.ICO"));
    QCOMPARE(blick.dateien(ordner.path()), (QStringList{"A.ico", "b.bmp"}));

    // Unchanged (the same time): the list is not read again, so a file that
    // slipped in under the same time is not seen ...
    lege("c.bmp");
    stand(3600);
    QCOMPARE(blick.dateien(ordner.path()), (QStringList{"A.ico", "b.bmp"}));
    // ... until the folder's time moves, as every copy into it makes it.
    stand(3000);
    QCOMPARE(blick.dateien(ordner.path()), (QStringList{"A.ico", "b.bmp", "c.bmp"}));
    // A change within the last moments is read every time: on a file system
    // with coarse times the next one could carry the same time.
    stand(1);
    lege("d.bmp");
    stand(1);
    QCOMPARE(blick.dateien(ordner.path()).size(), 4);
    lege("e.bmp");
    stand(1);
    QCOMPARE(blick.dateien(ordner.path()).size(), 5);
    // Another folder is another list.
    QTemporaryDir anderer;
    QVERIFY(blick.dateien(anderer.path()).isEmpty());
}

void TestKern::codepageHinUndZurueck()
{
    QByteArray alle;
    for (int i = 0; i < 256; ++i)
        alle += char(i);
    const QString text = zeichensatz::aus1252(alle);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0xE4], QChar(u'ä'));
    QCOMPARE(zeichensatz::nach1252(text), alle);
    QVERIFY(zeichensatz::passtIn1252(text));
}

void TestKern::codepageFremdeZeichen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fremd");
    QTest::newRow("deutsch") << QStringLiteral("Grüße aus Köln €") << QString();
    QTest::newRow("griechisch") << QStringLiteral("DL0ΩΩ") << QStringLiteral("Ω");
    QTest::newRow("Emoji als ein Zeichen") << QStringLiteral("DL0📡") << QStringLiteral("📡");
}

void TestKern::codepageFremdeZeichen()
{
    QFETCH(QString, text);
    QFETCH(QString, fremd);
    QCOMPARE(zeichensatz::nichtIn1252(text), fremd);
    QCOMPARE(zeichensatz::passtIn1252(text), fremd.isEmpty());
}

void TestKern::utf8Erkennung_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("CQ ATV") << false;
    QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e") << true;
    QTest::newRow("Windows-1252") << QByteArray("Gr\xFC\xDF" "e") << false;
    QTest::newRow("abgebrochene Folge") << QByteArray("Gr\xC3") << false;
    QTest::newRow("überlange Form") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("Surrogat") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("vier Bytes") << QByteArray("\xF0\x9F\x93\xA1") << true;
}

void TestKern::utf8Erkennung()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QCOMPARE(zeichensatz::istUtf8MitUmlauten(bytes), utf8);
}

void TestKern::runden16Bit_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<qint16>("ergebnis");
    QTest::newRow("0.5") << 0.5 << qint16(0);
    QTest::newRow("1.5") << 1.5 << qint16(2);
    QTest::newRow("2.5") << 2.5 << qint16(2);
    QTest::newRow("-2.5") << -2.5 << qint16(-2);
    QTest::newRow("-3.5") << -3.5 << qint16(-4);
    QTest::newRow("2.4999") << 2.4999 << qint16(2);
    QTest::newRow("oben geklemmt") << 40000.0 << qint16(32767);
    QTest::newRow("unten geklemmt") << -40000.0 << qint16(-32768);
    QTest::newRow("32767.4") << 32767.4 << qint16(32767);
}

void TestKern::runden16Bit()
{
    QFETCH(double, wert);
    QFETCH(qint16, ergebnis);
    QCOMPARE(runden::auf16Bit(wert), ergebnis);
}

void TestKern::layout_data()
{
    QTest::addColumn<float>("hoehe");
    QTest::addColumn<float>("breite");
    QTest::addColumn<QList<float>>("text1"); // top, left, height, width
    QTest::addColumn<QList<float>>("open");
    QTest::addColumn<QList<float>>("auswahl"); // top, left

    QTest::newRow("1000 x 800") << 1000.f << 800.f << QList<float>{900, 8, 30, 784} << QList<float>{0, 8, 900, 784}
                                << QList<float>{30, 40};
    QTest::newRow("Full HD") << 15600.f << 28800.f << QList<float>{14040, 288, 468, 28224}
                             << QList<float>{0, 288, 14040, 28224} << QList<float>{468, 1440};
    QTest::newRow("krumm") << 11235.f << 19185.f << QList<float>{10111.5f, 191.85f, 337.05f, 18801.3f}
                           << QList<float>{0, 191.85f, 10111.5f, 18801.3f} << QList<float>{337.05f, 959.25f};
}

void TestKern::layout()
{
    QFETCH(float, hoehe);
    QFETCH(float, breite);
    QFETCH(QList<float>, text1);
    QFETCH(QList<float>, open);
    QFETCH(QList<float>, auswahl);
    const Layout l = berechne_layout(hoehe, breite);
    const auto gleich = [](const QList<float> &ist, const QList<float> &soll) {
        for (int i = 0; i < soll.size(); ++i)
            QCOMPARE(ist[i], soll[i]); // fuzzy for floats
    };
    gleich({l.text1.top, l.text1.left, l.text1.height, l.text1.width}, text1);
    gleich({l.open.top, l.open.left, l.open.height, l.open.width}, open);
    gleich({l.auswahl.top, l.auswahl.left}, auswahl);
    // The ticker line starts where the picture ends.
    QCOMPARE(l.text1.top, l.open.top + l.open.height);
}

void TestKern::bmpKopfErweitert()
{
    // 2 x 1 pixels, 32 bit with colour masks in a 56-byte header.
    using bytes::le32;
    QByteArray bmp = QByteArray("BM", 2) + le32(14 + 56 + 8) + le32(0) + le32(14 + 56);
    bmp += bytes::infoKopf(56, 2, 1, 32, 3, 8);
    bmp += le32(0x00FF0000) + le32(0x0000FF00) + le32(0x000000FF) + le32(0);
    bmp.append("\x11\x22\x33\x00\x44\x55\x66\x00", 8);

    QVERIFY(bmp_kopf::brauchtV4Kopf(bmp));
    const QByteArray neu = bmp_kopf::mitV4Kopf(bmp);
    QCOMPARE(neu.size(), bmp.size() + 52);
    QCOMPARE(qFromLittleEndian<quint32>(neu.constData() + 2), quint32(14 + 108 + 8));
    QCOMPARE(qFromLittleEndian<quint32>(neu.constData() + 10), quint32(14 + 108));
    QCOMPARE(qFromLittleEndian<quint32>(neu.constData() + 14), quint32(108));
    QCOMPARE(neu.mid(14 + 40, 16), bmp.mid(14 + 40, 16)); // masks kept
    QCOMPARE(neu.right(8), bmp.right(8));                 // pixels kept
    QVERIFY(bmp_kopf::mitV4Kopf(bmp.left(30)).isEmpty());
    QVERIFY(!bmp_kopf::brauchtV4Kopf(QByteArray("BM")));
}

void TestKern::zahlLesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zahl"); // NaN: too large to be a number
    QTest::newRow("leer") << "" << 0.0;
    QTest::newRow("25") << "25" << 25.0;
    QTest::newRow("Leerzeichen vorn") << "   25" << 25.0;
    QTest::newRow("12abc") << "12abc" << 12.0;
    QTest::newRow("1 2") << "1 2" << 12.0;
    QTest::newRow("Tab und Zeilenvorschub") << "1\t2\n3" << 123.0;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("0.4") << "0.4" << 0.4;
    QTest::newRow(".5") << ".5" << 0.5;
    QTest::newRow("5.") << "5." << 5.0;
    QTest::newRow("Komma beendet") << "2,5" << 2.0;
    QTest::newRow("-5") << "-5" << -5.0;
    QTest::newRow("- 5") << "- 5" << -5.0;
    QTest::newRow("+7") << "+7" << 7.0;
    QTest::newRow("1e2") << "1e2" << 100.0;
    QTest::newRow("1E-1") << "1E-1" << 0.1;
    QTest::newRow("2D3") << "2D3" << 2000.0;
    QTest::newRow("1e ohne Ziffern") << "1e" << 1.0;
    QTest::newRow("1e+ ohne Ziffern") << "1e+x" << 1.0;
    QTest::newRow("&H1F") << "&H1F" << 31.0;
    QTest::newRow("&h1f klein") << "&h1fz" << 31.0;
    QTest::newRow("&HFFFF") << "&HFFFF" << -1.0;
    QTest::newRow("&H8000") << "&H8000" << -32768.0;
    QTest::newRow("&H10000") << "&H10000" << 65536.0;
    QTest::newRow("&HFFFFFFFF") << "&HFFFFFFFF" << -1.0;
    QTest::newRow("&H100000000") << "&H100000000" << qQNaN();
    QTest::newRow("&O17") << "&O17" << 15.0;
    QTest::newRow("&O8") << "&O8" << 0.0;
    QTest::newRow("& allein") << "&" << 0.0;
    QTest::newRow("&X1") << "&X1" << 0.0;
    QTest::newRow("1e999") << "1e999" << qQNaN();
    QTest::newRow("arabische Ziffer") << QStringLiteral("\u0661") << 0.0;
    QTest::newRow("&H mit arabischer Ziffer") << QStringLiteral("&H\u0663") << 0.0;
    QTest::newRow("&O mit arabischer Ziffer") << QStringLiteral("&O1\u0663") << 1.0;
}

void TestKern::zahlLesen()
{
    QFETCH(QString, text);
    QFETCH(double, zahl);
    const double gelesen = zahl_lesen::val(text);
    if (qIsNaN(zahl))
        QVERIFY(qIsNaN(gelesen));
    else
        QCOMPARE(gelesen, zahl);
}

namespace {
struct Tafel
{
    static constexpr unsigned schnittstelle = 3;
    modul::Kopf kopf;
    int (*eingang)();
};
} // namespace

void TestKern::modulVonAndererAusgabe_data()
{
    // A module is taken only when its table is the program's own, field by
    // field: the version alone is the same in every commit of a release.
    QTest::addColumn<int>("feld");
    QTest::addColumn<bool>("genommen");
    QTest::newRow("dieselbe Ausgabe") << -1 << true;
    QTest::newRow("andere Version") << 0 << false;
    QTest::newRow("anderer geteilter Typ") << 1 << false;
    QTest::newRow("andere Tafel") << 2 << false;
    QTest::newRow("andere Schnittstelle") << 3 << false;
}

void TestKern::modulVonAndererAusgabe()
{
    QFETCH(int, feld);
    QFETCH(bool, genommen);
    const modul::Kopf programm = modul::kopf<Tafel>(40);
    QCOMPARE(programm.tafelGroesse, sizeof(Tafel));
    modul::Kopf gefunden = programm;
    const QByteArray andereVersion = QByteArray(programm.version) + "-alt";
    if (feld == 0)
        gefunden.version = andereVersion.constData();
    else if (feld == 1)
        gefunden.groesse += 8;
    else if (feld == 2)
        gefunden.tafelGroesse -= sizeof(void *);
    else if (feld == 3)
        ++gefunden.schnittstelle;
    QCOMPARE(gefunden.passt(programm), genommen);
}

void TestKern::ordnersperre()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("flimmrix.lock"));
    {
        Ordnersperre erste(pfad);
        QCOMPARE(erste.nehmen(), Ordnersperre::Ergebnis::Genommen);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray::number(qint64(::getpid())) + '\n');
        // Nobody else may open it (and hold a shared lock on it).
        QCOMPARE(QFileInfo(pfad).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // A second holder, even in the same program, is refused.
        Ordnersperre zweite(pfad);
        QCOMPARE(zweite.nehmen(), Ordnersperre::Ergebnis::Belegt);
    }
    // Ended in order: the file is gone.
    QVERIFY(!QFile::exists(pfad));

    // A program killed while holding it leaves the file, not the lock.
    const pid_t kind = ::fork();
    if (kind == 0) {
        Ordnersperre sperre(pfad);
        if (sperre.nehmen() == Ordnersperre::Ergebnis::Genommen)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(QFile::exists(pfad));
    // Left by an older version, readable by all: taken and closed to others.
    QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    Ordnersperre danach(pfad);
    QCOMPARE(danach.nehmen(), Ordnersperre::Ergebnis::Genommen);
    QCOMPARE(QFileInfo(pfad).permissions() & QFileDevice::ReadOther, QFileDevice::Permissions());

    // No folder, or a link where the file goes: refused with a reason.
    QString fehler;
    QCOMPARE(Ordnersperre(ordner.filePath(QStringLiteral("fehlt/flimmrix.lock"))).nehmen(&fehler),
             Ordnersperre::Ergebnis::Fehler);
    QVERIFY(!fehler.isEmpty());
    const QString verweis = ordner.filePath(QStringLiteral("verweis.lock"));
    QVERIFY(QFile::link(ordner.filePath(QStringLiteral("anderswo")), verweis));
    QCOMPARE(Ordnersperre(verweis).nehmen(), Ordnersperre::Ergebnis::Fehler);
    QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("anderswo"))));
}

QTEST_GUILESS_MAIN(TestKern)
#include "test_kern.moc"
