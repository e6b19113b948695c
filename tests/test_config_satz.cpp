// The settings record on disk: every field at its offset, text fields cut and
// padded, numbers little-endian, and what short or broken records yield.

#include "bytes.h"
#include "gemeinsam/config_satz.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_werte.h"
#include "gemeinsam/zustand.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

namespace {

// Pins down the byte layout of the settings record by encoding sample records and comparing byte
// ranges with literals, then decoding patched, shortened or random bytes and checking fields and
// notes. Most tests start from musterSatz and change their own copy, so no state passes from one
// test to the next. The byte tests stay within config_codec; the tests that call config_werte go
// one step further, between the record and the running program's Zustand and Schrift. There the
// text is trimmed, rounded or turned into flags, which the codec itself leaves alone.
QByteArray bytesAb(const QByteArray &satz, int offset, int laenge)
{
    return satz.mid(offset, laenge);
}

using bytes::le16;
using bytes::le32;

// Several values here differ from what a replaced field gets: call_left is -400 against 400, and
// the picture has a full path against plain Apollo.bmp. A test can so tell a value that was read
// from one that was filled in. 0x1234 has two different bytes, so a swapped byte order shows.
ConfigSatz musterSatz()
{
    ConfigSatz s;
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0ABC"));
    s.setzeText(&ConfigSatz::vorname, QStringLiteral("Jürgen"));
    s.setzeText(&ConfigSatz::qth, QStringLiteral("Köln"));
    s.reserve_a = 0x1234;
    s.reserve_b = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    s.setzeText(&ConfigSatz::bild_datei, QStringLiteral("/srv/atv/Apollo.bmp"));
    s.setzeText(&ConfigSatz::text_datei, QStringLiteral("melde.txt"));
    s.farbe_text = 0x0080FFFF;
    s.farbe_call = 0x00C0C0C0;
    s.call_top = 300;
    s.call_left = -400;
    s.call_sichtbar = -1;
    s.setzeText(&ConfigSatz::schrift_name, QStringLiteral("Courier New"));
    s.schrift_groesse = 28;
    // Flags are stored as 16-bit numbers, -1 for true and 0 for false;
    // lesenEntferntRandLeerzeichen reads these two back as bool.
    s.schrift_fett = -1;
    s.schrift_kursiv = 0;
    s.vorlauf = 40;
    return s;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is no test
// of its own: it fills the table for the slot of the same name, which then runs once per row.
class TestConfigSatz : public QObject
{
    Q_OBJECT
private slots:
    void felderAnIhrenOffsets_data();
    void felderAnIhrenOffsets();
    void textfelderSchneidenUndFuellen_data();
    void textfelderSchneidenUndFuellen();
    void falschBreitesFeldVerschiebtNichts();
    void lesenEntferntRandLeerzeichen();
    void schriftgroesseGeradeGerundet_data();
    void schriftgroesseGeradeGerundet();
    void kurzeDateien_data();
    void kurzeDateien();
    void unbrauchbareWerte();
    void zufallsbytesBleibenErhalten();
    void ersterStartSatz();
};

void TestConfigSatz::felderAnIhrenOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("erwartet");

    // The rows leave no gap: each offset is the one before plus that field's width, such as 15 +
    // 15 = 30 for qth and 30 + 20 = 50 for reserve_a. The last field starts at 320 and takes two
    // bytes, which gives the 322 checked below.
    QTest::newRow("rufzeichen") << 0 << QByteArray("DL0ABC         ");
    QTest::newRow("vorname") << 15 << QByteArray("J\xFCrgen         ");
    QTest::newRow("qth") << 30 << QByteArray("K\xF6ln                ");
    QTest::newRow("reserve_a") << 50 << le16(0x1234);
    QTest::newRow("reserve_b") << 52 << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    QTest::newRow("bild_datei") << 60 << QByteArray("/srv/atv/Apollo.bmp").leftJustified(80, ' ');
    QTest::newRow("text_datei") << 140 << QByteArray("melde.txt").leftJustified(80, ' ');
    // Low byte first, so 0x0080FFFF becomes FF FF 80 00. The length 4 must be given, since the
    // constructor would otherwise stop at the zero byte.
    QTest::newRow("farbe_text") << 220 << QByteArray("\xFF\xFF\x80\x00", 4);
    QTest::newRow("farbe_call") << 224 << le32(0x00C0C0C0);
    QTest::newRow("call_top") << 228 << le16(300);
    // -400 in two's complement is 65536 - 400 = 65136 = 0xFE70, stored as 70 FE.
    QTest::newRow("call_left") << 230 << QByteArray("\x70\xFE", 2);
    QTest::newRow("call_sichtbar") << 232 << QByteArray("\xFF\xFF", 2);
    QTest::newRow("schrift_name") << 234 << QByteArray("Courier New").leftJustified(80, ' ');
    QTest::newRow("schrift_groesse") << 314 << le16(28);
    QTest::newRow("schrift_fett") << 316 << le16(-1);
    QTest::newRow("schrift_kursiv") << 318 << le16(0);
    QTest::newRow("vorlauf") << 320 << le16(40);
}

void TestConfigSatz::felderAnIhrenOffsets()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, erwartet);
    const QByteArray satz = config_codec::kodieren(musterSatz());
    QCOMPARE(satz.size(), 322);
    // The expected value decides how many bytes are compared, so a row has to carry the field's
    // full width, padding included.
    QCOMPARE(bytesAb(satz, offset, erwartet.size()), erwartet);
    // And back: the decoded record encodes to the same bytes.
    QCOMPARE(config_codec::kodieren(config_codec::dekodieren(satz)), satz);
}

void TestConfigSatz::textfelderSchneidenUndFuellen_data()
{
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("gespeichert");
    QTest::addColumn<QString>("gelesen");

    QTest::newRow("Rufzeichen mit 20 Zeichen") << "rufzeichen" << QStringLiteral("DL0ABCDEFGHIJKLMNOPQ")
                                               << QByteArray("DL0ABCDEFGHIJKL") << QStringLiteral("DL0ABCDEFGHIJKL");
    // The cut counts stored bytes, and ü takes one of them (FC): 20 of the 25 characters remain.
    QTest::newRow("QTH mit 25 Zeichen") << "qth" << QStringLiteral("Bad Münstereifel-Nord 123")
                                        << QByteArray("Bad M\xFCnstereifel-Nor") << QStringLiteral("Bad Münstereifel-Nor");
    const QString pfad100 = QStringLiteral("/") + QString(99, u'p');
    QTest::newRow("Pfad mit 100 Zeichen") << "bild_datei" << pfad100 << pfad100.left(80).toLatin1() << pfad100.left(80);
    QTest::newRow("Schrift mit 100 Zeichen") << "schrift_name" << pfad100 << pfad100.left(80).toLatin1() << pfad100.left(80);
    // An empty text is stored as 15 spaces and reads back as empty, because the padding is dropped
    // on reading.
    QTest::newRow("leer") << "vorname" << QString() << QByteArray(15, ' ') << QString();
    // The euro sign as byte 80 is Windows-1252; Latin-1 has no such character. The literal is
    // split before the e because e is a hex digit and would be taken into the escape \xDF.
    QTest::newRow("Umlaute und Euro") << "vorname" << QStringLiteral("Grüße €") << QByteArray("Gr\xFC\xDF" "e \x80").leftJustified(15, ' ')
                                      << QStringLiteral("Grüße €");
    QTest::newRow("fremde Zeichen als ?") << "rufzeichen" << QStringLiteral("DL0Ω") << QByteArray("DL0?           ")
                                          << QStringLiteral("DL0?");
}

void TestConfigSatz::textfelderSchneidenUndFuellen()
{
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QByteArray, gespeichert);
    QFETCH(QString, gelesen);
    // The field is found by its name in the record's table; its width comes from there.
    const ConfigFeld *eintrag = nullptr;
    for (const ConfigFeld &f : config_felder)
        if (feld == QLatin1String(f.name))
            eintrag = &f;
    // Must come before std::get, which throws when glied holds a pointer to another kind of field.
    // It also stops the row if the name was not found.
    QVERIFY(eintrag && eintrag->art == ConfigFeld::Art::Text);
    ConfigSatz s;
    s.setzeText(std::get<ConfigSatz::Textfeld>(eintrag->glied), text);
    const QByteArray bytes = config_codec::kodieren(s);
    QCOMPARE(bytes.size(), 322);
    QCOMPARE(bytes.mid(eintrag->offset, eintrag->breite), gespeichert);
    // Reads the field of s, not the encoded bytes. gelesen is given no width, so a shortened text
    // here shows that setzeText has already cut it.
    QCOMPARE(ConfigSatz::gelesen(s.*std::get<ConfigSatz::Textfeld>(eintrag->glied)), gelesen);
}

void TestConfigSatz::falschBreitesFeldVerschiebtNichts()
{
    // A text field that was filled without its width (a programming slip)
    // is cut or padded on writing; the fields behind it keep their offsets.
    ConfigSatz s = musterSatz();
    // Assigning directly bypasses setzeText, so the field holds 29 bytes instead of 15 until
    // kodieren cuts it.
    s.rufzeichen = "DL0ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    s.vorname = "Ede";
    s.reserve_b = "\x01";
    const QByteArray bytes = config_codec::kodieren(s);
    QCOMPARE(bytes.size(), 322);
    QCOMPARE(bytes.left(15), QByteArray("DL0ABCDEFGHIJKL"));
    QCOMPARE(bytes.mid(15, 15), QByteArray("Ede            "));
    // The reserve is padded with zero bytes, where text fields get spaces. The explicit length
    // keeps those zeros in the expected value.
    QCOMPARE(bytes.mid(52, 8), QByteArray("\x01\0\0\0\0\0\0\0", 8));
    QCOMPARE(bytes.mid(60, 19), QByteArray("/srv/atv/Apollo.bmp"));
    QCOMPARE(bytes.mid(320, 2), le16(40));
}

void TestConfigSatz::lesenEntferntRandLeerzeichen()
{
    QByteArray satz = config_codec::kodieren(musterSatz());
    // Each replacement is exactly as long as the range it replaces, 15 or 80 bytes; otherwise the
    // fields behind it would move.
    satz.replace(0, 15, "   DL0ABC      ");
    satz.replace(60, 80, QByteArray("  Apollo.bmp").leftJustified(80, ' '));
    satz.replace(15, 15, " Ede  Wolf     ");
    Zustand z;
    z.config_satz = config_codec::dekodieren(satz);
    Schrift chooser;
    config_werte::aus_satz(z, chooser);
    // The call sign is trimmed and then set between single spaces, so three leading and six
    // trailing spaces become one on either side.
    QCOMPARE(z.call_text, QStringLiteral(" DL0ABC "));
    QCOMPARE(z.bild_pfad, QStringLiteral("Apollo.bmp"));
    // Shown as stored, padding included; inner spaces are never touched.
    QCOMPARE(z.vorname_anzeige, QStringLiteral(" Ede  Wolf     "));
    QCOMPARE(chooser.name, QStringLiteral("Courier New"));
    QCOMPARE(chooser.fett, true);
    QCOMPARE(chooser.kursiv, false);
    QCOMPARE(z.call_x, qint16(-400));
    // The lead-in is a count of spaces: 40 from the record becomes a string of 40.
    QCOMPARE(z.ticker.vorlauf_text, QString(40, u' '));
}

void TestConfigSatz::schriftgroesseGeradeGerundet_data()
{
    QTest::addColumn<float>("groesse");
    QTest::addColumn<qint16>("gespeichert");
    // Halves go to the even neighbour: 10.5 down to 10, 11.5 up to 12, 12.5 down to 12. A float
    // holds these halves exactly, so the tie is real. Other sizes go to the nearest whole number.
    QTest::newRow("10.5") << 10.5f << qint16(10);
    QTest::newRow("11.5") << 11.5f << qint16(12);
    QTest::newRow("12.5") << 12.5f << qint16(12);
    QTest::newRow("10.2") << 10.2f << qint16(10);
    QTest::newRow("35.7") << 35.7f << qint16(36);
    QTest::newRow("28") << 28.0f << qint16(28);
}

void TestConfigSatz::schriftgroesseGeradeGerundet()
{
    QFETCH(float, groesse);
    QFETCH(qint16, gespeichert);
    ConfigSatz s;
    config_werte::schrift_in_satz(s, {QStringLiteral("Garamond"), groesse, true, false});
    QCOMPARE(s.schrift_groesse, gespeichert);
    QCOMPARE(s.schrift_fett, qint16(-1));
    QCOMPARE(s.schrift_kursiv, qint16(0));
}

void TestConfigSatz::kurzeDateien_data()
{
    QTest::addColumn<int>("laenge");
    QTest::addColumn<int>("ersetzteFelder");
    QTest::addColumn<QString>("rufzeichen");
    QTest::addColumn<QString>("bild");
    QTest::addColumn<qint16>("vorlauf");
    QTest::addColumn<QString>("ersterHinweis");

    QTest::newRow("0 Bytes") << 0 << 17 << QString() << QStringLiteral("Apollo.bmp") << qint16(40) << "„rufzeichen“ fehlt";
    // 100 bytes hold the first five fields, which end at 60. bild_datei would need bytes 60 to
    // 139, so it is replaced as a whole, together with the eleven fields behind it: 17 - 5 = 12.
    QTest::newRow("100 Bytes") << 100 << 12 << QStringLiteral("DL0ABC") << QStringLiteral("Apollo.bmp") << qint16(40)
                               << "„bild_datei“ fehlt";
    // One of the two bytes of vorlauf is there, but half a number is not used.
    QTest::newRow("321 Bytes") << 321 << 1 << QStringLiteral("DL0ABC") << QStringLiteral("/srv/atv/Apollo.bmp")
                               << qint16(40) << "„vorlauf“ fehlt";
    QTest::newRow("322 Bytes") << 322 << 0 << QStringLiteral("DL0ABC") << QStringLiteral("/srv/atv/Apollo.bmp")
                               << qint16(25) << "";
}

void TestConfigSatz::kurzeDateien()
{
    QFETCH(int, laenge);
    QFETCH(int, ersetzteFelder);
    QFETCH(QString, rufzeichen);
    QFETCH(QString, bild);
    QFETCH(qint16, vorlauf);
    QFETCH(QString, ersterHinweis);

    ConfigSatz muster = musterSatz();
    // 25 instead of the sample's 40, which is also the replacement value; only so does the 322
    // byte row show that the lead-in was really read.
    muster.vorlauf = 25;
    const QByteArray bytes = config_codec::kodieren(muster).left(laenge);
    QStringList hinweise;
    const ConfigSatz s = config_codec::dekodieren(bytes, &hinweise);
    QCOMPARE(hinweise.size(), ersetzteFelder);
    if (!ersterHinweis.isEmpty())
        QVERIFY2(hinweise[0].contains(ersterHinweis), qPrintable(hinweise[0]));
    QCOMPARE(ConfigSatz::gelesen(s.rufzeichen), rufzeichen);
    QCOMPARE(ConfigSatz::gelesen(s.bild_datei), bild);
    QCOMPARE(s.vorlauf, vorlauf);
    // Byte 232 is where call_left ends, so below it neither the position nor its replacement can
    // be mixed with stored bytes.
    if (laenge < 232) {
        // Colours and position not reached: the first-start values.
        QCOMPARE(s.farbe_text, design_farben::tickerHintergrund);
        QCOMPARE(s.call_top, qint16(300));
        QCOMPARE(s.call_left, qint16(400));
    }
}

void TestConfigSatz::unbrauchbareWerte()
{
    ConfigSatz muster = musterSatz();
    // The record has its full length here; the values alone are refused. Each is replaced by its
    // default and gives one note.
    muster.vorlauf = -5;
    muster.schrift_groesse = 0;
    QStringList hinweise;
    const ConfigSatz s = config_codec::dekodieren(config_codec::kodieren(muster), &hinweise);
    QCOMPARE(s.vorlauf, qint16(40));
    QCOMPARE(s.schrift_groesse, qint16(28));
    QCOMPARE(hinweise.size(), 2);
    QVERIFY(hinweise.join(u' ').contains(QStringLiteral("Textvorlauf -5")));
}

void TestConfigSatz::zufallsbytesBleibenErhalten()
{
    // Any 322 bytes read and written again come back unchanged, as long as
    // lead-in and font size are usable values.
    QRandomGenerator zufall(4711);
    for (int runde = 0; runde < 200; ++runde) {
        QByteArray bytes(322, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(zufall.bounded(256));
        // Sizes 1 to 36 and, below, lead-ins 0 to 32767. A size of 0 or a negative lead-in would
        // be replaced on reading, and the bytes would then differ.
        bytes.replace(314, 2, le16(qint16(1 + zufall.bounded(36))));
        bytes.replace(320, 2, le16(qint16(zufall.bounded(32768))));
        QStringList hinweise;
        // This holds only because dekodieren keeps text fields as raw bytes. Trimming or
        // converting them there would lose leading spaces and bytes that stand for no character.
        QCOMPARE(config_codec::kodieren(config_codec::dekodieren(bytes, &hinweise)), bytes);
        QVERIFY(hinweise.isEmpty());
    }
}

void TestConfigSatz::ersterStartSatz()
{
    Zustand z;
    z.config_satz.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0ABC"));
    Schrift chooser;
    config_werte::erster_start(z, chooser, QStringLiteral("Courier New"));
    const QByteArray s = config_codec::kodieren(z.config_satz);
    QCOMPARE(s.mid(60, 80), QByteArray("Apollo.bmp").leftJustified(80, ' '));
    QCOMPARE(s.mid(140, 80), QByteArray("melde.txt").leftJustified(80, ' '));
    QCOMPARE(s.mid(220, 4), le32(design_farben::tickerHintergrund));
    QCOMPARE(s.mid(224, 4), le32(design_farben::callHintergrund));
    // call_top and call_left lie side by side, so four bytes cover both.
    QCOMPARE(s.mid(228, 4), le16(300) + le16(400));
    QCOMPARE(s.mid(234, 80), QByteArray("Courier New").leftJustified(80, ' '));
    // Size, bold, italic and lead-in in one run, from 314 to the end of the record.
    QCOMPARE(s.mid(314, 8), le16(28) + le16(-1) + le16(-1) + le16(40));
    QCOMPARE(z.bild_pfad, QStringLiteral("Apollo.bmp"));
    QCOMPARE(z.text_name, QStringLiteral("melde.txt"));
    QCOMPARE(chooser, (Schrift{QStringLiteral("Courier New"), 28.0f, true, true}));
}

// Gives the tests a QCoreApplication without a GUI. The .moc include below is needed because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestConfigSatz)
#include "test_config_satz.moc"
