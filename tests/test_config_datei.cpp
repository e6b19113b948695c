// The settings file on disk: written whole, the tail beyond the record kept,
// never half-written, and failures reported instead of lost.

#include "einstellungen/config_datei.h"
#include "gemeinsam/config_satz.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_werte.h"
#include "gemeinsam/zustand.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/stationsdaten.h"
#include "sonderdateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

QByteArray satz(char fuellung)
{
    return QByteArray(ConfigSatz::laenge, fuellung);
}

// Replaces the whole file, since WriteOnly truncates. A failed QVERIFY returns only from this
// helper: the test is marked as failed, but its calling function runs on. The bytes are flushed
// and the file closed when f goes out of scope, so callers can hand the path straight to the code
// under test.
void schreibe(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened and an empty one both give an empty array. A test that must tell
// the two apart has to ask for the file's existence separately.
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestConfigDatei : public QObject
{
    Q_OBJECT
private slots:
    void vorhandeneDateiErsetzt_data();
    void vorhandeneDateiErsetzt();
    void langerRest_data();
    void langerRest();
    void ordnerStattDatei();
    void ordnerFehlt();
    void lesenHoechstensEinSatz();
    void resteEntfernen();
    void seitendateiLesen_data();
    void seitendateiLesen();
    void seitendateiSchreiben();
    void stationsdatenImSatz_data();
    void stationsdatenImSatz();
    void stationsdatenNichtSchreibbar();
    void seitendateiSendeweg_data();
    void seitendateiSendeweg();
    void bildImStationsordner_data();
    void bildImStationsordner();
    void seitendateiZuGross();
};

// A file shorter than the record grows to the full 322 bytes, even from 0 or 100. One of 400 bytes
// stays at 400, because the 78 bytes behind the record must survive.
void TestConfigDatei::vorhandeneDateiErsetzt_data()
{
    QTest::addColumn<int>("alteLaenge"); // -1: no file yet
    QTest::addColumn<int>("neueLaenge");
    QTest::newRow("neu") << -1 << 322;
    QTest::newRow("0 Bytes") << 0 << 322;
    QTest::newRow("100 Bytes") << 100 << 322;
    QTest::newRow("322 Bytes") << 322 << 322;
    QTest::newRow("400 Bytes") << 400 << 400;
}

void TestConfigDatei::vorhandeneDateiErsetzt()
{
    QFETCH(int, alteLaenge);
    QFETCH(int, neueLaenge);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(config_datei::name);
    QByteArray alt;
    // Neighbouring bytes differ, so a tail that was shifted or cut shows up in the comparison.
    // With -1 the loop does not run and alt stays empty.
    for (int i = 0; i < alteLaenge; ++i)
        alt += char(i * 7);
    // Length 0 still creates a file, an empty one; only -1 leaves the name free.
    if (alteLaenge >= 0)
        schreibe(pfad, alt);

    const auto e = config_datei::schreiben(pfad, satz('R'));
    QVERIFY2(e.ok, qPrintable(e.fehler));
    const QByteArray neu = lies(pfad);
    QCOMPARE(neu.size(), neueLaenge);
    QCOMPARE(neu.left(322), satz('R'));
    // For old files of up to 322 bytes both sides are empty. Only the 400 byte row compares real
    // content here, its last 78 bytes.
    QCOMPARE(neu.mid(322), alt.mid(322));
    // Nothing of the write is left lying about.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{config_datei::name});
}

// The limit is inclusive: 65536 bytes behind the record are kept, 65537 are not.
void TestConfigDatei::langerRest_data()
{
    QTest::addColumn<qint64>("rest"); // bytes behind the record
    QTest::addColumn<bool>("behalten");
    QTest::newRow("64 KiB") << qint64(64 * 1024) << true;
    QTest::newRow("64 KiB und 1 Byte") << qint64(64 * 1024 + 1) << false;
    QTest::newRow("1 GiB Loch") << (qint64(1) << 30) << false;
}

void TestConfigDatei::langerRest()
{
    // A tail up to 64 KiB is carried over; a longer one would be copied at
    // every save: it is dropped, once, with a note.
    QFETCH(qint64, rest);
    QFETCH(bool, behalten);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(config_datei::name);
    QByteArray alt = satz('a');
    // Rows below 1 MiB are built in memory with real content. The 1 GiB row only gets its length
    // set, so the test neither allocates nor writes that much.
    if (rest < (1 << 20)) {
        for (qint64 i = 0; i < rest; ++i)
            alt += char('0' + i % 10);
        schreibe(pfad, alt);
    } else {
        // The record is written and the file closed first; resize then works by file name and
        // leaves those first bytes alone.
        schreibe(pfad, alt);
        QFile f(pfad);
        QVERIFY(f.resize(ConfigSatz::laenge + rest)); // a hole: no disk space taken
    }
    const auto e = config_datei::schreiben(pfad, satz('b'));
    QVERIFY(e.ok);
    // With the 64 KiB tail this is 322 + 65536 = 65858 bytes; in the other rows it is the bare
    // 322.
    QCOMPARE(QFileInfo(pfad).size(), behalten ? ConfigSatz::laenge + rest : qint64(ConfigSatz::laenge));
    QCOMPARE(e.hinweis.isEmpty(), behalten);
    // A kept tail must match byte for byte. A dropped one must be named in the note by its size in
    // German digit grouping, so 65537 is looked for as 65.537.
    if (behalten)
        QCOMPARE(lies(pfad).mid(322), alt.mid(322));
    else
        QVERIFY2(e.hinweis.contains(QLocale(QLocale::German).toString(rest)), qPrintable(e.hinweis));
    // The next save keeps what is there and says nothing.
    const auto wieder = config_datei::schreiben(pfad, satz('c'));
    // This holds in every row: either the tail is already gone, or it is still within the limit.
    QVERIFY(wieder.ok && wieder.hinweis.isEmpty());
}

// A folder sitting under the file's name is neither a settings file nor something to replace.
// Looking and reading say there is nothing, writing fails with a message that names the cause, and
// the folder is still there afterwards.
void TestConfigDatei::ordnerStattDatei()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(config_datei::name);
    QVERIFY(QDir(ordner.path()).mkdir(config_datei::name));
    QVERIFY(!config_datei::datei_vorhanden(pfad));
    QVERIFY(!config_datei::lesen(pfad));
    const auto e = config_datei::schreiben(pfad, satz('x'));
    QVERIFY(!e.ok);
    QVERIFY(e.fehler.contains(QStringLiteral("nicht in „flimmrix.cfg“ gespeichert")));
    QVERIFY(e.fehler.contains(QStringLiteral("Ordner")));
    QVERIFY(QFileInfo(pfad).isDir());
}

void TestConfigDatei::ordnerFehlt()
{
    // The station folder went away (a removed stick, a renamed share): the
    // write fails, is reported, and leaves nothing behind.
    QTemporaryDir ordner;
    // The subfolder is never created, so the path has no parent to write into.
    const QString pfad = ordner.filePath(QStringLiteral("weg/") + config_datei::name);
    const auto e = config_datei::schreiben(pfad, satz('x'));
    QVERIFY(!e.ok);
    // The user has to learn that the settings are not lost as long as the program runs, so the
    // wording is checked as well as the failure.
    QVERIFY(e.fehler.contains(QStringLiteral("Sie bleiben im Programm erhalten")));
    QVERIFY(!QFileInfo::exists(pfad));
}

// Three states are told apart: no file, a file longer than the record, and an empty one. Of the
// 5322 bytes written first, only the leading 322 come back.
void TestConfigDatei::lesenHoechstensEinSatz()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(config_datei::name);
    QVERIFY(!config_datei::datei_vorhanden(pfad));
    schreibe(pfad, satz('q') + QByteArray(5000, 'z'));
    QVERIFY(config_datei::datei_vorhanden(pfad));
    QCOMPARE(*config_datei::lesen(pfad), satz('q'));
    schreibe(pfad, QByteArray());
    QVERIFY(config_datei::datei_vorhanden(pfad));
    // An empty file still gives a result, one of zero bytes. That differs from the missing result
    // for a folder in ordnerStattDatei, so callers must check the length before they decode.
    QCOMPARE(*config_datei::lesen(pfad), QByteArray());
}

void TestConfigDatei::resteEntfernen()
{
    // Only what a write cut short leaves: the name, a dot, six letters or digits.
    QTemporaryDir ordner;
    // Two names fit and must go: aB3x9Z and 000000. The others each miss by one thing: alt is too
    // short, sieben7 has seven characters, ab_cde holds an underscore, and anders.cfg belongs to
    // another file.
    const QStringList namen{"flimmrix.cfg", "flimmrix.cfg.aB3x9Z", "flimmrix.cfg.000000", "flimmrix.cfg.alt",
                            "flimmrix.cfg.sieben7", "flimmrix.cfg.ab_cde", "anders.cfg.aB3x9Z"};
    for (const QString &n : namen) {
        QFile f(ordner.filePath(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    config_datei::reste_entfernen(ordner.filePath(QStringLiteral("flimmrix.cfg")));
    // The listing is sorted by name, so the expected list has to be in that order too.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"anders.cfg.aB3x9Z", "flimmrix.cfg", "flimmrix.cfg.ab_cde", "flimmrix.cfg.alt",
                          "flimmrix.cfg.sieben7"}));
}

void TestConfigDatei::seitendateiLesen_data()
{
    // The values as "flaeche bildwechsel sendeschirm laufschrift", and the
    // picture display as "formate seitenverhaeltnis randfarbe" behind them
    // when any is set; a value out of range or unreadable stays at its
    // default, the others count.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("werte");
    QTest::newRow("wie geschrieben") << QByteArray("[Sendung]\nFlaeche=1920x1030\nBildwechsel=30\nSendeschirm=2\nLaufschrift=100\n")
                                     << "1920x1030 30 2 100";
    // Spaces around key and value do not matter, and neither does the carriage return. The same
    // keys under another section are ignored, so Bildwechsel stays 0.
    QTest::newRow("CR LF, Leerzeichen, andere Abschnitte")
        << QByteArray("[Anderes]\r\nFlaeche=1x1\r\nBildwechsel=10\r\n[Sendung]\r\n  Flaeche = 1280 x 984 \r\n") << "1280x984 0 0 0";
    QTest::newRow("fremder Abschnitt") << QByteArray("[Anderes]\nFlaeche=800x600\n") << "- 0 0 0";
    // The last line has no line break and must count all the same.
    QTest::newRow("kleinste") << QByteArray("[Sendung]\nFlaeche=100x100") << "100x100 0 0 0";
    QTest::newRow("zu klein") << QByteArray("[Sendung]\nFlaeche=99x600\n") << "- 0 0 0";
    QTest::newRow("zu groß") << QByteArray("[Sendung]\nFlaeche=8193x600\n") << "- 0 0 0";
    // The three refused values come before the good one, which shows that a bad line does not end
    // the reading.
    QTest::newRow("Werte außerhalb") << QByteArray("[Sendung]\nBildwechsel=5\nSendeschirm=17\nLaufschrift=50\nFlaeche=800x600\n")
                                     << "800x600 0 0 0";
    QTest::newRow("Werte ohne Zahl") << QByteArray("[Sendung]\nBildwechsel=zehn\nSendeschirm=-1\nLaufschrift=\n") << "- 0 0 0";
    QTest::newRow("Unsinn") << QByteArray("\xFF\xFE[Sendung\nFlaeche=x\n\0\0") << "- 0 0 0";
    QTest::newRow("leer") << QByteArray() << "- 0 0 0";
    // Hex digits may be in either case; the test prints them in lower case.
    QTest::newRow("Bilddarstellung")
        << QByteArray("[Sendung]\nWeitereBildformate=1\nSeitenverhaeltnisBehalten=1\nRandfarbe=#1a2B3c\n")
        << "- 0 0 0 1 1 1a2b3c";
    // A switch is on only with 1; neither 2 nor ja counts. With all three at their defaults, the
    // picture part is missing from the expected text.
    QTest::newRow("Bilddarstellung außerhalb")
        << QByteArray("[Sendung]\nWeitereBildformate=2\nSeitenverhaeltnisBehalten=ja\nRandfarbe=rot\n") << "- 0 0 0";
    // Without the # the colour is refused and stays 000000. The part is still printed, because the
    // aspect ratio switch is set.
    QTest::newRow("Randfarbe ohne #") << QByteArray("[Sendung]\nSeitenverhaeltnisBehalten=1\nRandfarbe=00ff00\n")
                                     << "- 0 0 0 0 1 000000";
    // The digits 111 are clock, date and UTC. The font entry is name, size, bold, italic, so
    // 36,0,1 ends as "36 01". The position may be negative.
    QTest::newRow("Uhr") << QByteArray("[Sendung]\nUhr=1\nUhrDatum=1\nUhrUtc=1\nUhrOrt=-20, 3000\nUhrFarbe=#FFFF00\n"
                                       "UhrGrund=#000080\nUhrSchrift=DejaVu Sans,36,0,1\n")
                         << "- 0 0 0 uhr 111 -20,3000 ffff00 000080 DejaVu Sans 36 01";
    QTest::newRow("Uhr außerhalb") << QByteArray("[Sendung]\nUhr=ja\nUhrOrt=40000,1\nUhrFarbe=gelb\n"
                                                 "UhrSchrift=Arial,2,1,0\nUhrSchrift=,20,1,0\n")
                                   << "- 0 0 0";
}

// Flattens the parsed values into one line, so that a row can state its whole expectation as a
// string and a mismatch shows every value at once.
void TestConfigDatei::seitendateiLesen()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, werte);
    const seitendatei::Daten d = seitendatei::aus(text);
    const QString flaeche = d.flaeche ? QStringLiteral("%1x%2").arg(d.flaeche->width()).arg(d.flaeche->height()) : QStringLiteral("-");
    QString gelesen = QStringLiteral("%1 %2 %3 %4").arg(flaeche).arg(d.bildwechsel).arg(d.sendeschirm).arg(d.laufschrift);
    // Appended only when something differs from the default, which keeps the other rows at four
    // values. Colours are printed as six hex digits with leading zeros.
    if (d.weitereBildformate || d.seitenverhaeltnis || d.randfarbe)
        gelesen += QStringLiteral(" %1 %2 %3").arg(int(d.weitereBildformate)).arg(int(d.seitenverhaeltnis))
                       .arg(d.randfarbe, 6, 16, QLatin1Char('0'));
    // Comparing with a default clock catches any field that was set, even while the clock itself
    // is off. QString::arg fills the lowest placeholder left, so a font name in a row must not
    // contain a percent sign followed by a digit.
    if (!(d.uhr == seitendatei::Daten::Uhr()))
        gelesen += QStringLiteral(" uhr %1%2%3 %4,%5 %6 %7 %8 %9 %10%11")
                       .arg(int(d.uhr.an)).arg(int(d.uhr.datum)).arg(int(d.uhr.utc))
                       .arg(d.uhr.links).arg(d.uhr.oben)
                       .arg(d.uhr.farbe, 6, 16, QLatin1Char('0')).arg(d.uhr.grund, 6, 16, QLatin1Char('0'))
                       .arg(d.uhr.schrift).arg(d.uhr.punkte).arg(int(d.uhr.fett)).arg(int(d.uhr.kursiv));
    // The round trip below also runs for rows with refused values, so defaults must survive
    // writing and reading just as set values do.
    QCOMPARE(gelesen, werte);
    // What is written is read back the same.
    QVERIFY(seitendatei::aus(seitendatei::text(d)) == d);
}

void TestConfigDatei::seitendateiSchreiben()
{
    // Written whole, read back; a pipe or a link to a device under its name
    // is neither waited on nor written through.
    QTemporaryDir ordner;
    QVERIFY(seitendatei::lesen(ordner.path()) == seitendatei::Daten());
    seitendatei::Daten d;
    d.flaeche = QSize(1920, 1030);
    d.bildwechsel = 10;
    QCOMPARE(seitendatei::schreiben(ordner.path(), d), QString());
    QVERIFY(seitendatei::lesen(ordner.path()) == d);
    QCOMPARE(lies(ordner.filePath(seitendatei::name)),
             QByteArray("[Sendung]\nFlaeche=1920x1030\nBildwechsel=10\nSendeschirm=0\n"));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{seitendatei::name});
    for (const char *art : {"fifo", "geraet"}) {
        QVERIFY(sonderdatei(ordner.filePath(seitendatei::name), art));
        QVERIFY(seitendatei::lesen(ordner.path()) == seitendatei::Daten());
        QVERIFY(!seitendatei::schreiben(ordner.path(), d).isEmpty());
    }
}

void TestConfigDatei::stationsdatenImSatz_data()
{
    // Which fields are given, and what the record's bytes 0..49 then hold;
    // every other byte (and a tail beyond the record) stays as it was.
    QTest::addColumn<QStringList>("angaben"); // rufzeichen, vorname, qth; "-" not given
    QTest::addColumn<QByteArray>("felder");
    // The layout is call sign in bytes 0 to 14, first name in 15 to 29 and place in 30 to 49, each
    // filled up with spaces.
    const QByteArray alt = QByteArray("DL0ALT").leftJustified(15, ' ') + QByteArray("Otto").leftJustified(15, ' ')
                           + QByteArray("Bonn").leftJustified(20, ' ');
    // The umlaut takes one byte, F6, not the two of UTF-8; otherwise the field's width would be
    // off.
    QTest::newRow("nur QTH") << QStringList{"-", "-", "K\u00f6ln"}
                             << alt.left(30) + QByteArray("K\xF6ln").leftJustified(20, ' ');
    // Outer spaces are trimmed before the text is cut to its field: 15 characters for the name, 20
    // for the place.
    QTest::newRow("alle, beschnitten") << QStringList{"  DL9NEU  ", "Maximilian-Alexander", "Ort mit einem sehr langen Namen"}
                                       << QByteArray("DL9NEU").leftJustified(15, ' ') + QByteArray("Maximilian-Alex")
                                              + QByteArray("Ort mit einem sehr l");
    // Refused when changed (the station would send without identification),
    // laid out as the first start lays it out all the same.
    QTest::newRow("leeres Rufzeichen") << QStringList{"", "-", "-"} << QByteArray(15, ' ') + alt.mid(15);
}

void TestConfigDatei::stationsdatenImSatz()
{
    QFETCH(QStringList, angaben);
    QFETCH(QByteArray, felder);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(config_datei::name);
    // A record with odd bytes everywhere else, and a tail.
    QByteArray satz(ConfigSatz::laenge, '\0');
    for (int i = 0; i < satz.size(); ++i)
        satz[i] = char((i * 37 + 11) & 0xff);
    satz.replace(0, 50, QByteArray("DL0ALT").leftJustified(15, ' ') + QByteArray("Otto").leftJustified(15, ' ')
                            + QByteArray("Bonn").leftJustified(20, ' '));
    const QByteArray rest("Anhang hinter dem Satz");
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(satz + rest);
    }
    stationsdaten::Angaben a;
    const auto angabe = [](const QString &t) { return t == QLatin1String("-") ? std::nullopt : std::optional(t); };
    a.rufzeichen = angabe(angaben[0]);
    a.vorname = angabe(angaben[1]);
    a.qth = angabe(angaben[2]);
    QCOMPARE(stationsdaten::fehler(a).contains(QStringLiteral("leeres Rufzeichen")), a.rufzeichen && a.rufzeichen->isEmpty());
    const auto e = stationsdaten::schreiben(pfad, a);
    QVERIFY2(e.ok, qPrintable(e.fehler));
    const QByteArray neu = lies(pfad);
    QCOMPARE(neu.left(50), felder);
    QCOMPARE(neu.mid(50), satz.mid(50) + rest);
}

void TestConfigDatei::stationsdatenNichtSchreibbar()
{
    // Where there is no record, the first start's is written; a folder that
    // cannot be written is said, and nothing changes.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(config_datei::name);
    ConfigSatz erwartet = stationsdaten::ersterStart({QStringLiteral("DL0NEU"), {}, {}});
    QVERIFY(stationsdaten::schreiben(pfad, {QStringLiteral("DL0NEU"), {}, {}}).ok);
    // The file must be exactly the encoded first-start record, with no bytes before or behind it.
    QCOMPARE(lies(pfad), config_codec::kodieren(erwartet));
    QCOMPARE(ConfigSatz::gelesen(erwartet.bild_datei), QStringLiteral("Apollo.bmp"));
    // A folder that is not there (root can write any folder, not a missing one).
    const auto fort = stationsdaten::schreiben(ordner.filePath(QStringLiteral("fort/flimmrix.cfg")), {QStringLiteral("DL9XXX"), {}, {}});
    QVERIFY(!fort.ok);
    QVERIFY(!fort.fehler.isEmpty());
    // Only the folder loses its write bit, the file keeps its own permissions. The write must fail
    // all the same, as a replacement needs a new entry in the folder.
    QVERIFY(QFile::setPermissions(ordner.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root passes over permission bits, so the refusal cannot be provoked there. QSKIP leaves the
    // function at this point.
    if (QFileInfo(ordner.path()).isWritable() || ::geteuid() == 0)
        QSKIP("als root ist jeder Ordner beschreibbar");
    const auto e = stationsdaten::schreiben(pfad, {QStringLiteral("DL9XXX"), {}, {}});
    QVERIFY(!e.ok);
    QVERIFY(!e.fehler.isEmpty());
    QCOMPARE(lies(pfad), config_codec::kodieren(erwartet));
    // QTemporaryDir can only delete its content once the folder is writable again.
    QFile::setPermissions(ordner.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestConfigDatei::seitendateiSendeweg_data()
{
    // The stream as its options: any character of a target survives the
    // round trip; what is no list of texts means no stream.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("sendeweg");
    QTest::newRow("Transportstrom") << QByteArray("[Sendung]\nSendeweg=[\"--ts\",\"udp://10.0.0.5:1234?ttl=2\",\"--dvb\",\"s2,333,2/3,qpsk\"]\n")
                                    << QStringList{"--ts", "udp://10.0.0.5:1234?ttl=2", "--dvb", "s2,333,2/3,qpsk"};
    // The target holds an equals sign, quotes, a line break and a section header, all of which
    // mean something in a file read line by line. JSON escaping keeps them inside the one value.
    QTest::newRow("Sonderzeichen im Ziel")
        << QByteArray("[Sendung]\nSendeweg=[\"--ts\",\"/tmp/a=b \\\"c\\\"\\n[Sendung].ts\",\"--ts-rate\",\"1M\"]\n")
        << QStringList{"--ts", "/tmp/a=b \"c\"\n[Sendung].ts", "--ts-rate", "1M"};
    QTest::newRow("RTMP mit Schlüssel") << QByteArray("[Sendung]\nSendeweg=[\"--rtmp\",\"rtmp://s/live/geheim\"]\n")
                                        << QStringList{"--rtmp", "rtmp://s/live/geheim"};
    QTest::newRow("kein JSON") << QByteArray("[Sendung]\nSendeweg=--ts udp://x:1\n") << QStringList();
    // This is valid JSON but an object, not an array, so it gives no stream.
    QTest::newRow("kein Feld") << QByteArray("[Sendung]\nSendeweg={\"ts\":1}\n") << QStringList();
    QTest::newRow("anderer Abschnitt") << QByteArray("[Anderes]\nSendeweg=[\"--ts\"]\n") << QStringList();
}

void TestConfigDatei::seitendateiSendeweg()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, sendeweg);
    const seitendatei::Daten d = seitendatei::aus(text);
    QCOMPARE(d.sendeweg, sendeweg);
    const QByteArray geschrieben = seitendatei::text(d);
    QVERIFY(seitendatei::aus(geschrieben) == d);
    // A streaming server's address carries its key: the file is the owner's alone.
    QTemporaryDir ordner;
    QCOMPARE(seitendatei::schreiben(ordner.path(), d), QString());
    if (sendeweg.contains(QStringLiteral("--rtmp")))
        QVERIFY(!(QFile(ordner.filePath(seitendatei::name)).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    // One line, whatever the target holds.
    seitendatei::Daten ohne = d;
    ohne.sendeweg.clear();
    QCOMPARE(geschrieben.count('\n'), seitendatei::text(ohne).count('\n') + (sendeweg.isEmpty() ? 0 : 1));
}

void TestConfigDatei::bildImStationsordner_data()
{
    // A station folder whose path alone is longer than the record's 80
    // characters for the picture: a picture in it is kept by its name, one
    // below it relative to it; only one outside keeps its (cut) path.
    const QString station = QStringLiteral("/srv/") + QString(90, u'x');
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("bild");
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("im Ordner") << station << station + QStringLiteral("/karte.bmp") << "karte.bmp";
    QTest::newRow("im Ordner, mit Schrägstrich") << station + u'/' << station + QStringLiteral("/karte.bmp") << "karte.bmp";
    QTest::newRow("darunter") << station << station + QStringLiteral("/nacht/karte.bmp") << "nacht/karte.bmp";
    QTest::newRow("schon ein Name") << station << "karte.bmp" << "karte.bmp";
    QTest::newRow("daneben, gleicher Anfang") << station << station + QStringLiteral("-alt/k.bmp")
                                              << (station + QStringLiteral("-alt/k.bmp")).left(80);
    QTest::newRow("anderswo") << station << "/home/dl0abc/bilder/karte.bmp" << "/home/dl0abc/bilder/karte.bmp";
}

void TestConfigDatei::bildImStationsordner()
{
    QFETCH(QString, station);
    QFETCH(QString, bild);
    QFETCH(QString, gespeichert);
    Zustand z;
    z.stations_ordner = station;
    z.config_satz = ConfigSatz::ersterStart();
    z.bild_pfad = bild;
    config_werte::dateien_in_satz(z);
    QCOMPARE(ConfigSatz::gelesen(z.config_satz.bild_datei), gespeichert);
    // What the next start makes of it is the same file again.
    if (gespeichert.size() < 80)
        QCOMPARE(QDir::cleanPath(z.imStationsordner(gespeichert)), QDir::cleanPath(z.imStationsordner(bild)));
}

void TestConfigDatei::seitendateiZuGross()
{
    // A key behind the part that is read: the remote control fails closed
    // (a password error keeps it off) instead of listening without one.
    QTemporaryDir ordner;
    QByteArray text("[Sendung]\nFernsteuerung=1\n");
    while (text.size() < 70 * 1024)
        text += "; Kommentar, der die Datei nur lang macht\n";
    text += "FernsteuerungPasswort=pbkdf2-sha256$1000$00$00\n";
    schreibe(ordner.filePath(seitendatei::name), text);
    const seitendatei::Daten d = seitendatei::lesen(ordner.path());
    QVERIFY(d.fernPasswort.isEmpty());
    QVERIFY2(d.fernPasswortFehler.contains(QStringLiteral("64 KiB")), qPrintable(d.fernPasswortFehler));
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestConfigDatei)
#include "test_config_datei.moc"
