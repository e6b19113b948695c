// The ticker: text files read into ticker lines, the run tick by tick, speed,
// stop and go, font, colour, caret, lead-in, and the text file chooser with
// the picture change pausing while it is open.

#include "flimmrix_version.h"
#include "testhilfen.h"

#include "gemeinsam/config_satz.h"
#include "oberflaeche/bildbox.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_codec.h"
#include "ticker/laufschrift.h"
#include "ticker/textbearbeitung.h"
#include "ticker/textdatei.h"
#include "ticker/ticker_schritt.h"
#include "ticker/tickerzeile.h"
#include "ticker/vorlauf.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSaveFile>

#include <atomic>
#include <chrono>
#include <thread>
#include <QTemporaryDir>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A station after its first start: settings with the given lead-in, a picture,
// and the ticker text given.
void station(Aufbau &a, const QByteArray &text, qint16 vorlauf, const QString &textName = QStringLiteral("melde.txt"))
{
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0TIC"));
    s.setzeText(&ConfigSatz::text_datei, textName);
    s.vorlauf = vorlauf;
    a.schreibe(QStringLiteral("flimmrix.cfg"), config_codec::kodieren(s));
    QImage bild(32, 24, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    QVERIFY(bild.save(a.pfad(QStringLiteral("Apollo.bmp")), "BMP"));
    a.schreibe(textName, text);
}

// A station as above whose main window has run its start sequence.
void gestartet(Aufbau &a, const QByteArray &text, qint16 vorlauf)
{
    station(a, text, vorlauf);
    a.form->starten();
}

QString tick(Form1 &f)
{
    f.findChild<Laufschrift *>()->tick();
    return text1(f)->text();
}

QStringList ticks(Form1 &f, int n)
{
    QStringList gezeigt;
    for (int i = 0; i < n; ++i)
        gezeigt << tick(f);
    return gezeigt;
}

QByteArray zeilen(int von, int bis)
{
    QByteArray b;
    for (int i = von; i <= bis; ++i)
        b += "Zeile " + QByteArray::number(i) + "\r\n";
    return b;
}

} // namespace

class TestTicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { steuerelemente::schriftersatzEinrichten(); }

    void textdateien_data();
    void textdateien();
    void zeilenAendern_data();
    void zeilenAendern();
    void zeilenNichtUeberGeaendertes();
    void zeilenGegenEinenSchreiber();
    void cqAtvTickFuerTick();
    void dateiOhneTickerzeilen();
    void tickMaltNurDieLaufschrift();
    void gezeichneteLaufschrift();
    void langeZeilen_data();
    void langeZeilen();
    void riesigeDatei();
    void textdateiFehlt();
    void dateiFolgt_data();
    void dateiFolgt();
    void tausendFassungen();
    void langerDurchlaufWartetNicht_data();
    void langerDurchlaufWartetNicht();

    void schriftart();
    void cursorAus();
    void vorlaufFrage();

    void auswahlListe();
    void auswahlDateiVerschwindet();
    void auswahlOhneWahlSpeichertLeerenNamen();
};

void TestTicker::textdateien_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("zeilen");

    QTest::newRow("leer") << QByteArray() << QStringList();
    QTest::newRow("nur Kommentare") << QByteArray("# a\r\n#b\r\n#") << QStringList();
    QTest::newRow("CR LF") << QByteArray("# x\r\neins\r\nzwei\r\n") << QStringList{"eins", "zwei"};
    QTest::newRow("LF") << QByteArray("eins\nzwei\n") << QStringList{"eins", "zwei"};
    QTest::newRow("CR") << QByteArray("eins\rzwei\r") << QStringList{"eins", "zwei"};
    QTest::newRow("gemischt") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("letzte ohne Ende") << QByteArray("eins\r\nzwei") << QStringList{"eins", "zwei"};
    QTest::newRow("leere Zeilen") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("Raute nicht vorn") << QByteArray(" #keiner\r\n") << QStringList{" #keiner"};
    QTest::newRow("Windows-1252") << QByteArray("Gr\xFC\xDF" "e \x80\r\n") << QStringList{QStringLiteral("Grüße €")};
    QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n") << QStringList{QStringLiteral("Grüße €")};
    QTest::newRow("BOM vor einer Kommentarzeile mitten in der Datei")
        << QByteArray("eins\r\n\xEF\xBB\xBF# k\r\nzwei\r\n") << QStringList{"eins", "zwei"};
    QTest::newRow("zwei BOM vor einer Kommentarzeile")
        << QByteArray("\r\xEF\xBB\xBF\xEF\xBB\xBF#\na") << QStringList{"", "a"};
    QTest::newRow("UTF-8 mit BOM und Kommentar")
        << QByteArray("\xEF\xBB\xBF# k\nK\xC3\xB6ln\n") << QStringList{QStringLiteral("Köln")};
    QTest::newRow("kaputtes UTF-8 ist 1252") << QByteArray("K\xC3\xB6ln \xFF\r\n") << QStringList{QStringLiteral("KÃ¶ln ÿ")};
    QTest::newRow("NUL-Bytes") << QByteArray("a\0b\r\nc\0", 7) << QStringList{QString::fromLatin1("a\0b", 3), QString::fromLatin1("c\0", 2)};
    QTest::newRow("30 Zeilen") << zeilen(1, 30) << [] {
        QStringList l;
        for (int i = 1; i <= 25; ++i)
            l << QStringLiteral("Zeile %1").arg(i);
        return l;
    }();
}

void TestTicker::textdateien()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, zeilen);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("t.txt"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();
    const textdatei::Ergebnis e = textdatei::lesen(pfad);
    QVERIFY(e.ok);
    QCOMPARE(e.zeilen, zeilen);
    QVERIFY(!e.abgeschnitten);
}

void TestTicker::zeilenAendern_data()
{
    // A file, the lines sent for it, and the file afterwards (or, when the
    // lines are refused, the start of the reason; the file stays).
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QStringList>("neu");
    QTest::addColumn<QByteArray>("nachher");
    QTest::addColumn<QString>("fehler");

    QTest::newRow("Zeile geändert, Anmerkungen bleiben")
        << QByteArray("# Netz\r\nCQ ATV\r\n# Ende\r\n") << QStringList{"QRV 18 Uhr"}
        << QByteArray("# Netz\r\nQRV 18 Uhr\r\n# Ende\r\n") << QString();
    QTest::newRow("mehr Zeilen, LF bleibt") << QByteArray("a\nb\n") << QStringList{"a", "b", "c"}
                                           << QByteArray("a\nb\nc\n") << QString();
    QTest::newRow("weniger Zeilen") << QByteArray("a\r\nb\r\nc\r\n") << QStringList{"b"} << QByteArray("b\r\n")
                                    << QString();
    QTest::newRow("alle weg") << QByteArray("#x\r\na\r\n") << QStringList() << QByteArray("#x\r\n") << QString();
    QTest::newRow("Windows-1252 bleibt") << QByteArray("Gr\xFC\xDF" "e\r\n") << QStringList{"Grüße", "5 €"}
                                          << QByteArray("Gr\xFC\xDF" "e\r\n5 \x80\r\n") << QString();
    QTest::newRow("UTF-8 mit BOM bleibt") << QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\xC3\xA9\n")
                                           << QStringList{"✓ QRV"}
                                           << QByteArray("\xEF\xBB\xBF\xE2\x9C\x93 QRV\n") << QString();
    // An unchanged line keeps its bytes, even where the ticker cut it.
    QTest::newRow("unveränderte lange Zeile") << QByteArray(1500, 'x') + "\r\nb\r\n"
                                               << QStringList{QString(1000, u'x'), "c"}
                                               << QByteArray(1500, 'x') + "\r\nc\r\n" << QString();
    // Lines past the 25th were never on air; they stay behind the new ones,
    // and fewer new lines would bring them on air.
    QTest::newRow("über 25 Zeilen") << QByteArray("a\n").repeated(25) + "z\n" << QStringList(25, QStringLiteral("b"))
                                   << QByteArray("b\n").repeated(25) + "z\n" << QString();
    QTest::newRow("über 25 Zeilen, weniger gesandt") << QByteArray("a\n").repeated(25) + "z\n" << QStringList{"b"}
                                                    << QByteArray() << QStringLiteral("Die Textdatei „melde.txt“ hat mehr als 25");
    QTest::newRow("sähe aus wie UTF-8") << QByteArray("\xC3\xBC\r\n\xFF\r\n") << QStringList{"Ã¼"} << QByteArray()
                                        << QStringLiteral("Die Zeilen ließen sich so nicht");
    QTest::newRow("neue Datei") << QByteArray() << QStringList{"CQ"} << QByteArray("CQ\r\n") << QString();
    QTest::newRow("nicht in Windows-1252") << QByteArray("a\r\n") << QStringList{"✓"} << QByteArray()
                                          << QStringLiteral("Zeile 1: „✓“");
    QTest::newRow("Anmerkung") << QByteArray("a\r\n") << QStringList{"a", "#b"} << QByteArray() << QStringLiteral("Zeile 2:");
    QTest::newRow("Zeilenende darin") << QByteArray("a\r\n") << QStringList{"a\nb"} << QByteArray()
                                     << QStringLiteral("Zeile 1: ein Zeilenende");
    QTest::newRow("zu lang") << QByteArray("a\r\n") << QStringList{QString(1001, u'x')} << QByteArray()
                            << QStringLiteral("Zeile 1: länger");
    QTest::newRow("26 Zeilen") << QByteArray("a\r\n") << QStringList(26, QStringLiteral("a")) << QByteArray()
                              << QStringLiteral("Höchstens 25");
}

void TestTicker::zeilenAendern()
{
    QFETCH(QByteArray, vorher);
    QFETCH(QStringList, neu);
    QFETCH(QByteArray, nachher);
    QFETCH(QString, fehler);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("melde.txt"));
    if (!vorher.isEmpty())
        QVERIFY(schreibeDatei(pfad, vorher));
    const textbearbeitung::Stand s = textbearbeitung::lesen(pfad);
    QVERIFY2(s.fehler.isEmpty(), qPrintable(s.fehler));
    const textbearbeitung::Ergebnis e = textbearbeitung::schreiben(pfad, neu, s.stand);
    QCOMPARE(e.fehler.left(fehler.size()), fehler);
    QCOMPARE(e.ok, fehler.isEmpty());
    QCOMPARE(leseDatei(pfad), fehler.isEmpty() ? nachher : vorher);
    if (e.ok) {
        // What the ticker reads now is what was sent, and the new stand is
        // the one to change it from.
        QCOMPARE(textdatei::lesen(pfad).zeilen, textbearbeitung::lesen(pfad).zeilen);
        QCOMPARE(e.neu.stand, textbearbeitung::lesen(pfad).stand);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"melde.txt"});
    }
}

void TestTicker::zeilenNichtUeberGeaendertes()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("melde.txt"));
    QVERIFY(schreibeDatei(pfad, "CQ ATV\r\n"));
    const QString stand = textbearbeitung::lesen(pfad).stand;
    // Another writer (a weather script) comes first.
    QVERIFY(schreibeDatei(pfad, "Wind 5 Bft\r\n"));
    const textbearbeitung::Ergebnis e = textbearbeitung::schreiben(pfad, {QStringLiteral("QRV")}, stand);
    QVERIFY(!e.ok && e.geaendert);
    QCOMPARE(e.neu.zeilen, QStringList{"Wind 5 Bft"});
    QCOMPARE(leseDatei(pfad), QByteArray("Wind 5 Bft\r\n"));
    // From the new stand the change goes through.
    QVERIFY(textbearbeitung::schreiben(pfad, {QStringLiteral("QRV")}, e.neu.stand).ok);
    // A folder that is not there: a German reason, nothing written.
    const textbearbeitung::Ergebnis weg =
        textbearbeitung::schreiben(ordner.filePath(QStringLiteral("fehlt/melde.txt")), {QStringLiteral("QRV")},
                                   textbearbeitung::lesen(ordner.filePath(QStringLiteral("fehlt/melde.txt"))).stand);
    QVERIFY(!weg.ok && weg.fehler.contains(QStringLiteral("lässt sich nicht schreiben")));
}

void TestTicker::zeilenGegenEinenSchreiber()
{
    // Another program rewrites the file all the while (a script, every few
    // milliseconds, by renaming a new version into place). Every change from
    // afar that says it went through must have replaced exactly the version
    // its lines were read from: its line names that version, and the other
    // program, looking after each of its writes, finds no version of its own
    // replaced by lines read from an older one.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("melde.txt"));
    QVERIFY(schreibeDatei(pfad, "V0\r\n"));
    std::atomic<bool> fertig{false};
    std::atomic<int> verloren{0}, fremde{0};
    std::thread anderer([&] {
        for (int n = 1; !fertig; ++n) {
            const QByteArray eigen = "V" + QByteArray::number(n) + "\r\n";
            QSaveFile f(pfad);
            if (f.open(QIODevice::WriteOnly) && f.write(eigen) == eigen.size() && f.commit())
                ++fremde;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Lines from afar over this version name it; over an older one
            // they replaced it unseen. (Such lines may lie there for the
            // moment between the swap and its undoing: looked at again a
            // little later, they must be gone.)
            const auto fremdUeberEigen = [&] {
                const QByteArray jetzt = leseDatei(pfad);
                return jetzt.startsWith("auf ") && jetzt != "auf " + eigen;
            };
            if (fremdUeberEigen()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                verloren += fremdUeberEigen();
            }
        }
    });
    int durch = 0;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 2000) {
        const textbearbeitung::Stand s = textbearbeitung::lesen(pfad);
        if (!s.fehler.isEmpty() || s.zeilen.isEmpty() || !s.zeilen.first().startsWith(u'V'))
            continue;
        durch += textbearbeitung::schreiben(pfad, {QStringLiteral("auf ") + s.zeilen.first()}, s.stand).ok;
    }
    fertig = true;
    anderer.join();
    QVERIFY2(durch > 0 && fremde > 100, qPrintable(QStringLiteral("%1 Änderungen, %2 fremde").arg(durch).arg(int(fremde))));
    QCOMPARE(int(verloren), 0);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"melde.txt"});
}

void TestTicker::cqAtvTickFuerTick()
{
    Aufbau a;
    gestartet(a, "# Kommentar\r\nCQ ATV\r\n", 3);
    Form1 &f = *a.form;
    QCOMPARE(f.zustand().ticker.zeilen_anzahl, qint16(1));
    QCOMPARE(f.zustand().ticker.text_zeilen[0], QStringLiteral("   CQ ATV"));
    QCOMPARE(f.windowTitle(), QStringLiteral("   ATV-Flimmrix  v" FLIMMRIX_VERSION " -  [melde.txt]"));
    // The steps themselves are the logic's; here they must reach the line.
    QCOMPARE(ticks(f, 3), (QStringList{"  CQ ATV", " CQ ATV", "CQ ATV"}));
}

void TestTicker::dateiFolgt_data()
{
    // The running file "AB" is rewritten in the middle of its pass: the new
    // lines take over when the pass ends; a file that cannot be taken leaves
    // the old ones running.
    QTest::addColumn<QByteArray>("neu");
    QTest::addColumn<QString>("art");    // how it is written: "schreiben", "umbenennen", "loeschen"
    QTest::addColumn<QString>("danach"); // the line after the pass
    QTest::newRow("neuer Text") << QByteArray("# Wetter\r\nXY 12 Grad\r\n") << "schreiben" << "Y 12 Grad";
    QTest::newRow("vom Editor umbenannt") << QByteArray("XY\r\n") << "umbenennen" << "Y";
    QTest::newRow("ungültiges Byte verdirbt nur sich") << QByteArray("X\x81YZ\r\n") << "schreiben" << QString(QChar(0x81)) + "YZ";
    QTest::newRow("leer") << QByteArray() << "schreiben" << "B";
    QTest::newRow("nur Kommentare") << QByteArray("# gleich\r\n") << "schreiben" << "B";
    QTest::newRow("kurz weg") << QByteArray() << "loeschen" << "B";
}

void TestTicker::dateiFolgt()
{
    QFETCH(QByteArray, neu);
    QFETCH(QString, art);
    QFETCH(QString, danach);
    Aufbau a;
    gestartet(a, "AB\r\n", 0);
    Form1 &f = *a.form;
    QCOMPARE(tick(f), QStringLiteral("B"));
    const QString pfad = a.pfad(QStringLiteral("melde.txt"));
    if (art == QLatin1String("loeschen")) {
        QVERIFY(QFile::remove(pfad));
    } else if (art == QLatin1String("umbenennen")) {
        QSaveFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(neu);
        QVERIFY(datei.commit());
    } else {
        a.schreibe(QStringLiteral("melde.txt"), neu);
    }
    // Written a while ago, not this very second (which could still be
    // half-written).
    if (QFile::exists(pfad)) {
        const timespec t[2] = {{std::time(nullptr) - 5, 0}, {std::time(nullptr) - 5, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), t, 0), 0);
    }
    // Never in the middle of a line: the pass runs out first.
    QCOMPARE(tick(f), QString());
    QCOMPARE(tick(f), danach);
    QCOMPARE(f.windowTitle(), QStringLiteral("   ATV-Flimmrix  v" FLIMMRIX_VERSION " -  [melde.txt]"));
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestTicker::langerDurchlaufWartetNicht_data()
{
    // Three lines; the file is rewritten while the first runs. How long the
    // rest of the pass takes decides where the new lines come in.
    QTest::addColumn<int>("zeichen");   // of each line
    QTest::addColumn<QString>("tempo"); // the menu entry's name
    QTest::addColumn<bool>("nachZeile"); // the new version comes after the first line
    QTest::newRow("kurz, schnell: nach dem Durchlauf") << 20 << "s_schnell" << false;
    QTest::newRow("lang, langsam: nach der Zeile") << 1000 << "s_langsam" << true;
    QTest::newRow("lang, schnell: nach der Zeile") << 1000 << "s_schnell" << true;
    QTest::newRow("mittel, schnell: nach dem Durchlauf") << 250 << "s_schnell" << false;
}

void TestTicker::langerDurchlaufWartetNicht()
{
    // A new version of the file never waits for a pass that would keep it
    // more than a minute; it still comes in only where a line ends.
    QFETCH(int, zeichen);
    QFETCH(QString, tempo);
    QFETCH(bool, nachZeile);
    Aufbau a;
    const QByteArray zeile(zeichen, 'a');
    gestartet(a, zeile + "\r\n" + zeile + "\r\n" + zeile + "\r\n", 0);
    Form1 &f = *a.form;
    aktion(f, qPrintable(tempo))->trigger();
    tick(f);
    a.schreibe(QStringLiteral("melde.txt"), "NEU\r\n");
    const QString pfad = a.pfad(QStringLiteral("melde.txt"));
    const timespec t[2] = {{std::time(nullptr) - 5, 0}, {std::time(nullptr) - 5, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), t, 0), 0);
    // The rest of the first line, then what follows it.
    for (int i = 2; i < zeichen; ++i)
        QVERIFY2(tick(f).startsWith(u'a'), qPrintable(QString::number(i)));
    QCOMPARE(tick(f), QString());
    QCOMPARE(tick(f), nachZeile ? QStringLiteral("EU") : QString(zeichen - 1, u'a'));
}

void TestTicker::tausendFassungen()
{
    // A weather station rewrites the file a thousand times while it runs,
    // and now and then is caught in the middle of a write (the file changed
    // this very second, cut anywhere). Every complete version gets on air
    // at the end of the pass after it; the ticker never shows anything that
    // is not part of the line on air, and is empty only where a pass ends.
    Aufbau a;
    gestartet(a, "V0000\r\n", 0);
    Form1 &f = *a.form;
    const QByteArray pfad = QFile::encodeName(a.pfad(QStringLiteral("melde.txt")));
    const std::time_t frueher = std::time(nullptr) - 5;
    QString aufSendung = QStringLiteral("V0000");
    int halbe = 0;
    for (int i = 1; i <= 1000; ++i) {
        const QByteArray zeile = QByteArray::number(10000 + i).replace(0, 1, "V");
        const QByteArray ganz = "# Wetter\r\n" + zeile + "\r\n";
        const bool halb = i % 5 == 0;
        a.schreibe(QStringLiteral("melde.txt"), halb ? ganz.left(i % ganz.size()) : ganz);
        if (halb) {
            ++halbe;
        } else {
            // Old enough to be complete; each version at a time of its own.
            const timespec t[2] = {{frueher, i}, {frueher, i}};
            QCOMPARE(::utimensat(AT_FDCWD, pfad.constData(), t, 0), 0);
        }
        QCoreApplication::processEvents();
        // The pass on air runs out first.
        QString gezeigt;
        for (int schritt = 0; schritt < 10 && !(gezeigt = tick(f)).isEmpty(); ++schritt)
            QVERIFY2(aufSendung.endsWith(gezeigt), qPrintable(QStringLiteral("%1 / %2").arg(gezeigt, aufSendung)));
        QVERIFY(gezeigt.isEmpty());
        if (!halb)
            aufSendung = QString::fromLatin1(zeile);
        QCOMPARE(tick(f), aufSendung.mid(1));
    }
    QCOMPARE(halbe, 200);
    QCOMPARE(aufSendung, QStringLiteral("V0999")); // the 1000th was caught half-written
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestTicker::dateiOhneTickerzeilen()
{
    Aufbau a;
    gestartet(a, "Alte Zeile\r\n", 2);
    ticks(*a.form, 3);
    QVERIFY(!text1(*a.form)->text().isEmpty());

    a.schreibe(QStringLiteral("leer.txt"), "# nur ein Kommentar\r\n");
    a.form->zustand().text_name = QStringLiteral("leer.txt");
    ticker::vor_dem_laden(a.form->zustand().ticker);
    a.form->text_laden();
    QCOMPARE(text1(*a.form)->text(), QString());
    QCOMPARE(ticks(*a.form, 5), QStringList(5, QString()));
    QVERIFY(a.form->zustand().ticker.text_zeilen.isEmpty());
    QCOMPARE(a.form->windowTitle(), QStringLiteral("   ATV-Flimmrix  v" FLIMMRIX_VERSION " -  [leer.txt]"));
}

void TestTicker::tickMaltNurDieLaufschrift()
{
    Malzaehler bild, zeile;

    Aufbau a;
    gestartet(a, "CQ CQ CQ de DL0TIC\r\n", 10);
    a.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(a.form.get()));
    QTest::qWait(50);
    open(*a.form)->installEventFilter(&bild);
    text1(*a.form)->installEventFilter(&zeile);
    for (int i = 0; i < 10; ++i) {
        a.form->findChild<Laufschrift *>()->tick();
        QTest::qWait(10);
    }
    QCOMPARE(bild.anzahl, 0);
    QVERIFY(zeile.anzahl >= 5);
}

void TestTicker::gezeichneteLaufschrift()
{
    // An entry longer than the part the ticker lays out at a time (a long
    // lead-in and the longest line), so that the run passes the points where
    // that part moves on along the entry.
    QByteArray zeile;
    while (zeile.size() < textdatei::maxZeichen)
        zeile += "CQ ATV de DL0TIC " + QByteArray::number(zeile.size()) + ' ';
    zeile.truncate(textdatei::maxZeichen);
    Aufbau a;
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0TIC"));
    s.vorlauf = 600;
    a.schreibe(QStringLiteral("flimmrix.cfg"), config_codec::kodieren(s));
    a.schreibe(QStringLiteral("melde.txt"), zeile + "\r\n");
    a.form->starten();
    a.form->resize(800, 600);
    a.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(a.form.get()));
    Form1 &f = *a.form;
    TickerZeile *linie = text1(f);
    // Upright and of fixed pitch, at a size whose characters are whole
    // pixels wide: every character then has a cell of its own.
    QFont mono = steuerelemente::schrift(QStringLiteral("Courier New"), 10, false, false);
    mono.setPixelSize(20);
    linie->setFont(mono);
    QVERIFY(QFontInfo(linie->font()).fixedPitch());
    const qreal breite = QFontMetricsF(linie->font()).horizontalAdvance(u'M');
    QVERIFY2(breite == qRound(breite), qPrintable(QString::number(breite)));
    const int w = qRound(breite);
    const QString eintrag = f.zustand().ticker.text_zeilen[0];
    const QRect innen = linie->rect().adjusted(2, 1, -2, -1);
    const int zellen = innen.width() / w;
    QVERIFY(zellen > 20);

    const auto bild = [linie, innen] { return linie->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(innen); };
    // Whether the spalte-th character cell from the left edge holds ink.
    const auto tinte = [w](const QImage &b, int spalte) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = spalte * w; x < (spalte + 1) * w; ++x)
                if (qGray(b.pixel(x, y)) < 128)
                    return true;
        return false;
    };

    QImage vorher;
    int ab = 0;
    for (int bis : {570, 571, 572, 600, 1022, 1023, 1024, 1025, 1500, 1501}) {
        const bool folgt = ab + 1 == bis && !vorher.isNull();
        while (ab < bis) {
            tick(f);
            ++ab;
        }
        const QImage jetzt = bild();
        // The line shows the entry from character ab on, one character per
        // cell: ink exactly where the entry has no blank.
        QString gesehen, soll;
        for (int spalte = 0; spalte < zellen - 1; ++spalte) {
            gesehen += tinte(jetzt, spalte) ? u'#' : u' ';
            soll += eintrag.at(ab + spalte) == u' ' ? u' ' : u'#';
        }
        QVERIFY2(soll.contains(u'#'), "die Stelle zeigt nur Leerzeichen");
        QCOMPARE(gesehen, soll);
        // One step moves the whole drawn line left by one cell, pixel for pixel.
        if (folgt) {
            const int rest = innen.width() - w;
            QVERIFY2(jetzt.copy(0, 0, rest, innen.height()) == vorher.copy(w, 0, rest, innen.height()),
                     qPrintable(QStringLiteral("Schritt %1 auf %2: %3").arg(ab - 1).arg(ab).arg(eintrag.mid(ab, 30))));
        }
        vorher = jetzt;
    }
}

void TestTicker::langeZeilen_data()
{
    QTest::addColumn<int>("zeichen");
    QTest::addColumn<qint16>("vorlauf");
    // Cut at the longest line the ticker runs, with one note.
    QTest::newRow("100000 Zeichen") << 100000 << qint16(40);
    QTest::newRow("Vorlauf 32767") << 10 << qint16(32767);
}

void TestTicker::langeZeilen()
{
    QFETCH(int, zeichen);
    QFETCH(qint16, vorlauf);
    Aufbau a;
    QByteArray zeile(zeichen, 'x');
    const int bleibt = std::min(zeichen, textdatei::maxZeichen);
    zeile[bleibt - 1] = 'E';
    gestartet(a, zeile + "\r\nkurz\r\n", vorlauf);
    Form1 &f = *a.form;
    QCOMPARE(f.zustand().ticker.text_zeilen[0].size(), bleibt + vorlauf);
    QCOMPARE(a.meldungen.hinweise.size(), zeichen > bleibt ? 1 : 0);
    if (zeichen > bleibt)
        QVERIFY(a.meldungen.hinweise[0].contains(QStringLiteral("länger als 1000 Zeichen")));
    const QString erste = tick(f);
    QCOMPARE(erste.size(), std::min<qsizetype>(TickerZeile::sichtbarMax, bleibt + vorlauf - 1));
    QCOMPARE(f.zustand().ticker.rest_laenge, bleibt + vorlauf - 1);
    // Far along the line the ticker shows its true end.
    f.zustand().ticker.rest_laenge = 3;
    QCOMPARE(ticks(f, 3), (QStringList{"xE", "E", ""}));
    const QString naechste = QString(vorlauf, u' ') + QStringLiteral("kurz");
    QCOMPARE(tick(f), naechste.mid(1).left(TickerZeile::sichtbarMax));
}

void TestTicker::riesigeDatei()
{
    // Fewer than 25 lines in more than a megabyte: the start is read, the
    // rest left, and the line without end is cut to the longest one.
    Aufbau a;
    QByteArray inhalt = "eins\r\n";
    inhalt += QByteArray(textdatei::maxBytes + 1000, 'y');
    gestartet(a, inhalt, 0);
    QCOMPARE(a.form->zustand().ticker.zeilen_anzahl, qint16(2));
    QCOMPARE(a.form->zustand().ticker.text_zeilen[0], QStringLiteral("eins"));
    QCOMPARE(a.form->zustand().ticker.text_zeilen[1].size(), textdatei::maxZeichen);
    QVERIFY(a.meldungen.hinweise.join(u' ').contains(QStringLiteral("zu groß")));
}

void TestTicker::textdateiFehlt()
{
    Aufbau a;
    gestartet(a, "Erste\r\n", 0);
    ticks(*a.form, 2);
    const QString stand = text1(*a.form)->text();
    QVERIFY(QFile::remove(a.pfad(QStringLiteral("melde.txt"))));
    ticker::vor_dem_laden(a.form->zustand().ticker);
    a.form->text_laden();
    QVERIFY(a.meldungen.hinweise.last().contains(QStringLiteral("„melde.txt“ kann nicht geöffnet werden")));
    // The ticker stands with what it showed.
    QCOMPARE(ticks(*a.form, 3), QStringList(3, stand));

    a.form->zustand().text_name.clear();
    a.form->text_laden();
    QVERIFY(a.meldungen.hinweise.last().contains(QStringLiteral("keine Textdatei")));
}

void TestTicker::schriftart()
{
    // The chooser starts from the font of the settings, and the choice
    // reaches both the ticker line and the call sign, its size capped.
    Aufbau a;
    gestartet(a, "CQ\r\n", 0);
    Form1 &f = *a.form;
    a.dialoge.schriftAntwort = Schrift{QStringLiteral("Garamond"), 48.0f, false, true};
    text1(f)->setFont(QFont());
    aktion(f, "schrift")->trigger();
    QCOMPARE(a.dialoge.angeboten, (Schrift{QStringLiteral("Courier New"), 28.0f, true, true}));
    QCOMPARE(text1(f)->font().pointSizeF(), 36.0);
    QCOMPARE(text1(f)->font().family(), QFont::substitutes(QStringLiteral("Garamond")).value(0));
    QCOMPARE(label1(f)->font(), text1(f)->font());
}

void TestTicker::cursorAus()
{
    Aufbau a;
    gestartet(a, "CQ\r\n", 0);
    a.form->show();
    a.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.form.get()));
    text1(*a.form)->setFocus();
    QVERIFY(text1(*a.form)->hasFocus());
    QTest::keyClick(a.form.get(), Qt::Key_F7);
    QVERIFY(!text1(*a.form)->hasFocus());
    QVERIFY(element<QPushButton>(*a.form, "Command1")->isHidden());
    // The keyboard does not bring it back: the ticker line is no tab stop.
    QTest::keyClick(a.form.get(), Qt::Key_Tab);
    QVERIFY(!text1(*a.form)->hasFocus());
}

void TestTicker::vorlaufFrage()
{
    QCOMPARE(vorlauf::titel(), QStringLiteral("  Textvorlauf, je nach Schriftgröße einstellen."));
    QCOMPARE(vorlauf::frage(40),
             QStringLiteral("Bitte Anzahl der Leerzeichen vor dem Text eingeben, \r"
                            "der Wert wird bei Programmende gespeichert.\r\r"
                            "Momentan sind eingestellt :   40   Zeichen.\r"
                            "Der Text sollte gerade rechts am Rand erscheinen.\r\r"
                            "Bei Falscheingabe und Abbruch keine Änderung.\r\r"
                            "Dieser Wert ist abhängig von der gewählten Schriftgröße und Bildschirmauflösung !"));
    QVERIFY(vorlauf::frage(0).contains(QStringLiteral("eingestellt :      Zeichen.")));
    QVERIFY(vorlauf::frage(7).contains(QStringLiteral("eingestellt :   7   Zeichen.")));
}

void TestTicker::auswahlListe()
{
    Aufbau a;
    station(a, "CQ\r\n", 0);
    for (const char *name : {"b.TXT", "A.txt", "c.Txt", "bild.bmp", ".versteckt.txt", "txt"})
        a.schreibe(QString::fromLatin1(name), "x\r\n");
    QVERIFY(QDir(a.ordner.path()).mkdir(QStringLiteral("ordner.txt")));
    a.form->starten();
    a.form->show();
    a.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.form.get()));
    Form1 &f = *a.form;
    QVERIFY(!element<QGroupBox>(f, "Frame2")); // built when first opened
    QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(element<QGroupBox>(f, "Frame2")->isVisible());
    QVERIFY(element<QListWidget>(f, "File2")->hasFocus());
    QCOMPARE(element<QGroupBox>(f, "Frame2")->title(), QStringLiteral("Bitte eine Textdatei wählen."));
    const auto liste = [&f] {
        QStringList l;
        for (int i = 0; i < element<QListWidget>(f, "File2")->count(); ++i)
            l << element<QListWidget>(f, "File2")->item(i)->text();
        return l;
    };
    QCOMPARE(liste(), (QStringList{"A.txt", "b.TXT", "c.Txt", "melde.txt"}));
    // Placed by the layout near the top-left corner of the client area.
    QCOMPARE(element<QGroupBox>(f, "Frame2")->pos(), QPoint(qRound(f.centralWidget()->width() * 0.05), qRound(f.centralWidget()->height() * 0.03)));

    element<QPushButton>(f, "abbruch_Textdatei")->click();
    a.schreibe(QStringLiteral("neu.txt"), "x\r\n");
    aktion(f, "waehleText")->trigger();
    QCOMPARE(liste(), (QStringList{"A.txt", "b.TXT", "c.Txt", "melde.txt", "neu.txt"}));
}

void TestTicker::auswahlDateiVerschwindet()
{
    Aufbau a;
    station(a, "Eins\r\n", 0);
    a.schreibe(QStringLiteral("weg.txt"), "Weg\r\n");
    a.form->starten();
    Form1 &f = *a.form;
    ticks(f, 2);
    aktion(f, "waehleText")->trigger();
    element<QListWidget>(f, "File2")->setCurrentRow(1);
    QCOMPARE(element<QListWidget>(f, "File2")->currentItem()->text(), QStringLiteral("weg.txt"));
    QVERIFY(QFile::remove(a.pfad(QStringLiteral("weg.txt"))));
    element<QPushButton>(f, "ok_textdatei")->click();
    QVERIFY(a.meldungen.hinweise.last().contains(QStringLiteral("„weg.txt“ kann nicht geöffnet werden")));
    QVERIFY(element<QGroupBox>(f, "Frame2")->isHidden());
    QVERIFY(!f.zustand().ticker.text_geladen);
    const QString stand = text1(f)->text();
    QCOMPARE(ticks(f, 2), QStringList(2, stand));
}

void TestTicker::auswahlOhneWahlSpeichertLeerenNamen()
{
    Aufbau a;
    gestartet(a, "Eins\r\n", 0);
    Form1 &f = *a.form;
    aktion(f, "waehleText")->trigger();
    element<QListWidget>(f, "File2")->clearSelection();
    element<QPushButton>(f, "ok_textdatei")->click();
    aktion(f, "Ende")->trigger();
    QCOMPARE(a.lies(QStringLiteral("flimmrix.cfg")).mid(140, 80), QByteArray(80, ' '));

    // The next start comes up without ticker text and without a message about it.
    a.meldungen.hinweise.clear();
    a.neu();
    a.form->starten();
    QVERIFY(!a.form->zustand().ticker.text_geladen);
    QVERIFY(a.meldungen.hinweise.isEmpty());
    QCOMPARE(a.form->windowTitle(), QStringLiteral("ATV-Flimmrix  v" FLIMMRIX_VERSION));
}

QTEST_MAIN(TestTicker)
#include "test_ticker.moc"
