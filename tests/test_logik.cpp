// The logic the windows hand their work to, tested directly: the ticker's
// steps, the answer to the lead-in question, the order and intervals of the
// picture change and when a taken picture may be copied, the call sign's text,
// the remote control's login, messages and file names, the autostart entry
// and the station folder. No window is built here; each part's wiring to this
// logic is tested with its window.

#include "fernsteuerung/anmeldung.h"
#include "fernsteuerung/protokoll.h"
#include "gemeinsam/config_satz.h"
#include "gemeinsam/zustand.h"
#include "bildwahl/bild_regeln.h"
#include "einstellungen/autostart.h"
#include "einstellungen/config_werte.h"
#include "einstellungen/stationsordner.h"
#include "kennung/morse.h"
#include "sendeplan/regeln.h"
#include "ticker/ticker_schritt.h"
#include "ticker/vorlauf.h"

#include <QHash>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimeZone>

namespace {

// A ticker with these lines and lead-in, as text_laden leaves it.
TickerZustand geladen(const QStringList &zeilen, qint16 vorlauf)
{
    TickerZustand t;
    // Each call starts from a fresh state, so a data row inherits no position, line number or
    // pause from the row before it.
    t.setze_vorlauf(vorlauf);
    ticker::uebernehmen(t, zeilen);
    return t;
}

// What the ticker line shows after each of n ticks; "-" where it keeps what
// it showed.
QStringList schritte(TickerZustand &t, int n)
{
    QStringList gezeigt;
    for (int i = 0; i < n; ++i) {
        const auto a = ticker::text_schritt(t);
        // The step hands back the whole entry and an offset; the visible text is what lies from
        // ab() on. For "ABCDEF" an offset of 1 reads as "BCDEF". An empty step result becomes "-",
        // which keeps "nothing changed" apart from "shows an empty string".
        gezeigt << (a ? a->eintrag->mid(a->ab()) : QStringLiteral("-"));
        // Checked after each tick, not just at the end: the line number must stay inside the
        // loaded lines and the remaining length must not go below zero. qMax lets line number 0
        // pass when no lines are loaded. The marker makes the list differ from any expected one,
        // so the comparison in the caller fails and prints how far the ticker came.
        if (t.zeile_nr < 0 || t.zeile_nr >= qMax<int>(t.zeilen_anzahl, 1) || t.rest_laenge < 0)
            return gezeigt << QStringLiteral("<kaputt>");
    }
    return gezeigt;
}

} // namespace

class TestLogik : public QObject
{
    Q_OBJECT
private slots:
    void tickerSchritte_data();
    void tickerSchritte();
    void tickerAnhalten();
    void tickerFuenfundzwanzigZeilen();
    void vorlaufAntworten_data();
    void vorlaufAntworten();
    void bildwechselSchritte_data();
    void bildwechselSchritte();
    void bildwechselIntervalle_data();
    void bildwechselIntervalle();
    void andererOrdner_data();
    void andererOrdner();
    void callText_data();
    void callText();
    void anmeldungPbkdf2_data();
    void anmeldungPbkdf2();
    void anmeldungHerausforderung();
    void fernNachrichten_data();
    void fernNachrichten();
    void fernDateien();
    void autostartArgument_data();
    void autostartArgument();
    void autostartEintragGilt_data();
    void autostartEintragGilt();
    void stationsordner_data();
    void stationsordner();
    void sendeplanZeilen_data();
    void sendeplanZeilen();
    void sendeplanZeiten_data();
    void sendeplanZeiten();
    void morseZurueck_data();
    void morseZurueck();
};

void TestLogik::tickerSchritte_data()
{
    QTest::addColumn<QStringList>("zeilen");
    // QFETCH needs the exact column name and type, hence the qint16 casts in the rows: a plain 3
    // would be stored as int and not fit this column.
    QTest::addColumn<qint16>("vorlauf");
    QTest::addColumn<QStringList>("gezeigt");
    // Three spaces and six characters make an entry of 9. The first tick already drops one
    // character, so 8 are seen first, the ninth tick shows the empty rest and the tenth begins
    // again.
    QTest::newRow("CQ ATV mit Vorlauf 3") << QStringList{"CQ ATV"} << qint16(3)
        << QStringList{"  CQ ATV", " CQ ATV", "CQ ATV", "Q ATV", " ATV", "ATV", "TV", "V", "", "  CQ ATV"};
    // A blank pass: the lead-in spaces alone run through.
    QTest::newRow("leere Zeile, Vorlauf 2") << QStringList{"A", "", "B"} << qint16(2)
        << QStringList{" A", "A", "", " ", "", " B", "B", "", " A"};
    // An entry of length 0 shows an empty box for one tick, then the next line.
    QTest::newRow("leere Zeile, Vorlauf 0") << QStringList{"A", "", "B"} << qint16(0)
        << QStringList{"", "", "", "", "", ""};
    // Even with nothing but empty entries each tick still yields an entry, so the box is set to ""
    // and not left as it was.
    QTest::newRow("nur leere Einträge") << QStringList{"", ""} << qint16(0) << QStringList{"", "", ""};
    // Without any line there is no entry to show: the step returns nothing, and the state must
    // still pass the range check in schritte.
    QTest::newRow("keine Zeilen") << QStringList() << qint16(3) << QStringList{"-", "-"};
}

void TestLogik::tickerSchritte()
{
    QFETCH(QStringList, zeilen);
    QFETCH(qint16, vorlauf);
    QFETCH(QStringList, gezeigt);
    TickerZustand t = geladen(zeilen, vorlauf);
    // The expected list also sets the number of ticks, so a row is lengthened simply by adding
    // what the next tick should show.
    QCOMPARE(schritte(t, int(gezeigt.size())), gezeigt);
}

void TestLogik::tickerAnhalten()
{
    TickerZustand t = geladen({"ABCDEF"}, 0);
    QCOMPARE(schritte(t, 2), (QStringList{"BCDEF", "CDEF"}));
    // Pausing leaves the position alone: after "CDEF" the three idle ticks use up no character,
    // and the next running tick shows "DEF".
    t.text_laeuft = false;
    QCOMPARE(schritte(t, 3), (QStringList{"-", "-", "-"}));
    t.text_laeuft = true;
    QCOMPARE(schritte(t, 2), (QStringList{"DEF", "EF"}));
    // A load that has begun: nothing moves until it succeeds.
    ticker::vor_dem_laden(t);
    QCOMPARE(schritte(t, 1), QStringList{"-"});
    ticker::uebernehmen(t, {"XY"});
    // The new text starts at its own beginning, not at the offset reached in the old one: with no
    // lead-in the first tick drops the X. text_laeuft was not touched in between, so the ticker
    // runs on by itself after the load.
    QCOMPARE(schritte(t, 1), QStringList{"Y"});
}

void TestLogik::tickerFuenfundzwanzigZeilen()
{
    // The loader keeps at most 25 lines; stepping runs them in order and
    // starts again at the first.
    QStringList zeilen;
    for (int i = 1; i <= 25; ++i)
        zeilen << QStringLiteral("Zeile %1").arg(i);
    TickerZustand t = geladen(zeilen, 0);
    QStringList anfaenge;
    QString vorher;
    // One pass takes 9 lines of 7 characters and 16 of 8, which is 63 + 128 = 191 ticks. The 27th
    // start comes at tick 199, so 400 is only a bound that ends the loop if the ticker got stuck.
    for (int i = 0; i < 400 && anfaenge.size() < 27; ++i) {
        const auto a = ticker::text_schritt(t);
        const QString jetzt = a->eintrag->mid(a->ab());
        // A line's start is the first non-empty text after an empty one. vorher is empty before
        // the first tick, so the very first line is counted too.
        if (vorher.isEmpty() && !jetzt.isEmpty())
            anfaenge << jetzt;
        vorher = jetzt;
    }
    // The Z is missing because the first tick of an entry already moves it on by one character.
    QCOMPARE(anfaenge.first(), QStringLiteral("eile 1"));
    QCOMPARE(anfaenge[24], QStringLiteral("eile 25"));
    QCOMPARE(anfaenge[25], QStringLiteral("eile 1"));
    QCOMPARE(anfaenge[26], QStringLiteral("eile 2"));
}

void TestLogik::vorlaufAntworten_data()
{
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<qint16>("vorlauf"); // the lead-in was 4
    QTest::newRow("25") << "25" << qint16(25);
    // Zero, negative numbers and text without a leading number are not taken: the old lead-in
    // stays.
    QTest::newRow("0") << "0" << qint16(4);
    QTest::newRow("-5") << "-5" << qint16(4);
    QTest::newRow("abc") << "abc" << qint16(4);
    // The result has to fit a qint16. 40000 is above 32767 and is refused, not wrapped to a
    // negative number.
    QTest::newRow("40000") << "40000" << qint16(4);
    QTest::newRow("32767") << "32767" << qint16(32767);
    // The range counts after rounding: 32767.5 would become 32768, one more than fits, so the old
    // value stays.
    QTest::newRow("32767.5") << "32767.5" << qint16(4);
    // Reading stops at the first character that cannot belong to the number, and blanks are
    // skipped even between digits, so "1 2" in the next row is twelve.
    QTest::newRow("12abc") << "12abc" << qint16(12);
    QTest::newRow("1 2") << "1 2" << qint16(12);
    // "0" is refused but 0.4 gives 0: the test for more than zero looks at the number before it is
    // rounded. A lead-in of 0 can thus come out of an accepted answer.
    QTest::newRow("0.4") << "0.4" << qint16(0);
    // Halves go to the even neighbour: 2.5 becomes 2, and 3.5 in the next row becomes 4. Rounding
    // halves up would give 3 here.
    QTest::newRow("2.5") << "2.5" << qint16(2);
    QTest::newRow("3.5") << "3.5" << qint16(4);
    // &H starts a hexadecimal and &O an octal number: 1F is 16 + 15 = 31, and 17 is 8 + 7 = 15.
    QTest::newRow("&H1F") << "&H1F" << qint16(31);
    QTest::newRow("&O17") << "&O17" << qint16(15);
    // Whether taken as 65535 or as the 16-bit value -1, this lies outside the accepted range.
    QTest::newRow("&HFFFF") << "&HFFFF" << qint16(4);
    QTest::newRow("1e2") << "1e2" << qint16(100);
    QTest::newRow("leer") << "" << qint16(4);
    QTest::newRow("Leerzeichen vorn") << "   6" << qint16(6);
}

void TestLogik::vorlaufAntworten()
{
    QFETCH(QString, antwort);
    QFETCH(qint16, vorlauf);
    // The local variable vorlauf does not hide the namespace: before a :: only namespaces, types
    // and templates are looked up.
    QCOMPARE(vorlauf::neuer_wert(antwort, 4), vorlauf);
}

void TestLogik::bildwechselSchritte_data()
{
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<int>("bild_nr");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("naechste");
    const QStringList abc{"A.bmp", "B.bmp", "C.bmp"};
    // bild_nr counts from 0 and names the picture shown now; naechste is the index to pass in at
    // the next change.
    QTest::newRow("erstes") << abc << 0 << "A.bmp" << 1;
    QTest::newRow("letztes, dann wieder vorn") << abc << 2 << "C.bmp" << 0;
    QTest::newRow("eins allein") << QStringList{"A.bmp"} << 0 << "A.bmp" << 0;
    // An empty name means there is no picture to show in this step; the index goes back to 0, so a
    // folder filled later starts with its first picture.
    QTest::newRow("leerer Ordner") << QStringList() << 0 << "" << 0;
    // The index still points past the end of a list that has become shorter. This step shows
    // nothing and resets to 0, so the picture left over comes with the next step, not with this
    // one.
    QTest::newRow("Liste geschrumpft") << QStringList{"A.bmp"} << 2 << "" << 0;
    QStringList viele;
    for (int i = 0; i < 33000; ++i)
        viele << QStringLiteral("%1.bmp").arg(i);
    // 32767 is the largest index a qint16 holds. Its successor would overflow, so the sequence
    // goes back to 0 although the list has 33000 names; the pictures from index 32768 on are not
    // reached by stepping.
    QTest::newRow("mehr als 16 Bit") << viele << 32767 << "32767.bmp" << 0;
}

void TestLogik::bildwechselSchritte()
{
    QFETCH(QStringList, liste);
    QFETCH(int, bild_nr);
    QFETCH(QString, name);
    QFETCH(int, naechste);
    const auto s = bildwechsel::schritt(liste, qint16(bild_nr));
    QCOMPARE(s.name, name);
    QCOMPARE(int(s.naechste), naechste);
}

void TestLogik::bildwechselIntervalle_data()
{
    // The column names do not give the times: sek30 selects 10000 ms, sek60 30000 ms and sek120
    // 60000 ms. The rows, not the names, fix what each choice means.
    QTest::addColumn<bool>("sek30");
    QTest::addColumn<bool>("sek60");
    QTest::addColumn<bool>("sek120");
    QTest::addColumn<int>("intervall");
    // With none of the three chosen there is still an interval, one second, and not zero.
    QTest::newRow("keine: Testwert") << false << false << false << 1000;
    QTest::newRow("10 Sekunden") << true << false << false << 10000;
    QTest::newRow("30 Sekunden") << false << true << false << 30000;
    QTest::newRow("60 Sekunden") << false << false << true << 60000;
}

void TestLogik::bildwechselIntervalle()
{
    QFETCH(bool, sek30);
    QFETCH(bool, sek60);
    QFETCH(bool, sek120);
    QFETCH(int, intervall);
    QCOMPARE(bildwechsel::intervall(sek30, sek60, sek120), intervall);
}

void TestLogik::andererOrdner_data()
{
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<bool>("anders");
    // Upper and lower case, a slash at the end and detours over ".." make no difference: such a
    // path still counts as the station folder. A folder inside it is a different one.
    QTest::newRow("derselbe") << "/srv/station" << false;
    QTest::newRow("andere Schreibung") << "/SRV/Station" << false;
    QTest::newRow("mit Schrägstrich am Ende") << "/srv/station/" << false;
    QTest::newRow("über ..") << "/srv/bilder/../station" << false;
    QTest::newRow("Unterordner") << "/srv/station/neu" << true;
    QTest::newRow("anderer") << "/home/dl0abc" << true;
}

void TestLogik::andererOrdner()
{
    QFETCH(QString, ordner);
    QFETCH(bool, anders);
    QCOMPARE(bildwechsel::anderer_ordner(ordner, QStringLiteral("/srv/station")), anders);
}

void TestLogik::callText_data()
{
    QTest::addColumn<QString>("rufzeichen");
    QTest::addColumn<QString>("call_text");
    QTest::newRow("gewöhnlich") << "DL0ABC" << " DL0ABC ";
    // Blanks around the call sign are removed before one is put on each side, so they do not add
    // up to two.
    QTest::newRow("Leerzeichen drumherum") << " Q0TEST " << " Q0TEST ";
    QTest::newRow("leer") << "" << "  ";
    // Of the 20 characters the first 15 remain, DL0ABCDEFGHIJKL; with the two blanks the text is
    // 17 long.
    QTest::newRow("20 Zeichen") << "DL0ABCDEFGHIJKLMNOPQ" << " DL0ABCDEFGHIJKL ";
}

void TestLogik::callText()
{
    QFETCH(QString, rufzeichen);
    QFETCH(QString, call_text);
    ConfigSatz s;
    // The call sign goes through the record's own setter, so the row covers both steps together:
    // storing in the field and building the text from it.
    s.setzeText(&ConfigSatz::rufzeichen, rufzeichen);
    QCOMPARE(config_werte::call_text_aus(s), call_text);
}

void TestLogik::anmeldungPbkdf2_data()
{
    // PBKDF2-HMAC-SHA256 as the browser's WebCrypto and Python's hashlib
    // compute it (the first row is the published test vector).
    QTest::addColumn<QByteArray>("passwort");
    QTest::addColumn<QByteArray>("salz");
    QTest::addColumn<int>("runden");
    QTest::addColumn<int>("laenge");
    QTest::addColumn<QByteArray>("schluessel"); // hex
    // 64 bytes are more than one SHA-256 output of 32, so this row also checks that a second block
    // is computed and appended.
    QTest::newRow("Testvektor") << QByteArray("passwd") << QByteArray("salt") << 1 << 64
                                << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // The key of this row stands again in anmeldungHerausforderung as the known key for an answer;
    // change both together.
    QTest::newRow("1000 Runden") << QByteArray("Geheim 73!") << QByteArray::fromHex("00112233445566778899aabbccddeeff")
                                 << 1000 << 32
                                 << QByteArray("3fb568eca5f64cfa056cb1ba6ab2896b64874c4a289f3051aecf6cc56e4abfbf");
}

void TestLogik::anmeldungPbkdf2()
{
    QFETCH(QByteArray, passwort);
    QFETCH(QByteArray, salz);
    QFETCH(int, runden);
    QFETCH(int, laenge);
    QFETCH(QByteArray, schluessel);
    // toHex writes lower-case digits, so the expected keys must be lower case as well.
    QCOMPARE(anmeldung::pbkdf2(passwort, salz, runden, laenge).toHex(), schluessel);
}

void TestLogik::anmeldungHerausforderung()
{
    // Stored as a salted key only: the password itself is nowhere in it,
    // two stored forms of one password differ, and only the right password
    // answers a challenge; a reused answer fails a new challenge.
    const QString form = anmeldung::speicherform(QStringLiteral("Geheim 73!"), 1000);
    QVERIFY(!form.contains(QStringLiteral("Geheim")));
    // The same password and rounds give another string each time because a new salt is drawn for
    // each stored form.
    QVERIFY(form != anmeldung::speicherform(QStringLiteral("Geheim 73!"), 1000));
    const auto g = anmeldung::lesen(form);
    // A failed QVERIFY leaves the function, so g may be dereferenced freely further down.
    QVERIFY(g && g->runden == 1000);
    const QByteArray h = anmeldung::herausforderung();
    QCOMPARE(h.size(), 16);
    // Random to the last byte, also where a length is no multiple of four:
    // 50 draws of 7 bytes end in (almost surely) 50 different 3-byte tails.
    QSet<QByteArray> enden;
    for (int i = 0; i < 50; ++i) {
        // Seven bytes are one group of four and three more; the three compared are exactly those
        // after the last full group.
        const QByteArray z = anmeldung::zufall(7);
        QCOMPARE(z.size(), 7);
        enden << z.right(3);
    }
    // Some repeats are allowed so that chance cannot fail the test. Tails left at a constant value
    // would give a set of size 1.
    QVERIFY2(enden.size() > 45, qPrintable(QString::number(enden.size())));
    QVERIFY(h != anmeldung::herausforderung());
    // This is the client's side: it derives the key from the password with the stored salt and
    // rounds, then ties it to this one challenge. pruefen only gets the stored form, the challenge
    // and the answer.
    const QByteArray richtig = anmeldung::antwort(anmeldung::pbkdf2("Geheim 73!", g->salz, g->runden), h);
    QVERIFY(anmeldung::pruefen(*g, h, richtig));
    // Only the first letter differs in case, which already gives another key.
    QVERIFY(!anmeldung::pruefen(*g, h, anmeldung::antwort(anmeldung::pbkdf2("geheim 73!", g->salz, g->runden), h)));
    QVERIFY(!anmeldung::pruefen(*g, anmeldung::herausforderung(), richtig));
    QVERIFY(!anmeldung::pruefen(*g, h, QByteArray()));
    // The answer Python's hashlib gives for a known key and challenge.
    QCOMPARE(anmeldung::antwort(QByteArray::fromHex("3fb568eca5f64cfa056cb1ba6ab2896b64874c4a289f3051aecf6cc56e4abfbf"),
                                QByteArray::fromHex("a1b2c3d4"))
                 .toHex(),
             QByteArray("206e52855f2b7af7d7a55508603f95c75e41750bf36239a698ee4e0fbfc41d3a"));
    // The stored form has four parts split by $: scheme, rounds, salt and key. The samples have no
    // parts at all, zero rounds, another scheme, parts that are not hex, and a key of two bytes.
    // Each must read as nothing, not as a half-filled form.
    for (const char *kaputt : {"", "pbkdf2-sha256$0$00$00", "md5$1$0011223344556677$00", "pbkdf2-sha256$10$zz$zz",
                               "pbkdf2-sha256$10$0011223344556677$0011"})
        QVERIFY2(!anmeldung::lesen(QLatin1String(kaputt)), kaputt);
}

void TestLogik::fernNachrichten_data()
{
    // A message as a client sends it, and the command read from it as
    // "art name an zahl" (for lines and pictures more behind it), or the
    // start of the German reason it is refused.
    QTest::addColumn<QByteArray>("nachricht");
    QTest::addColumn<QString>("gelesen");
    QTest::newRow("Bild") << QByteArray(R"({"befehl":"bild","name":"karte.bmp"})") << "1 karte.bmp 0 0";
    QTest::newRow("Text") << QByteArray(R"({"befehl":"text","name":"Wetter äöü.txt"})") << "2 Wetter äöü.txt 0 0";
    QTest::newRow("Rufzeichen aus") << QByteArray(R"({"befehl":"rufzeichen","an":false})") << "3  0 0";
    QTest::newRow("Laufschrift läuft") << QByteArray(R"({"befehl":"laufschrift","laeuft":true})") << "4  1 0";
    QTest::newRow("Tempo") << QByteArray(R"({"befehl":"tempo","ms":100})") << "5  0 100";
    QTest::newRow("Bildwechsel aus") << QByteArray(R"({"befehl":"bildwechsel","sekunden":0})") << "6  0 0";
    QTest::newRow("Zustand, mehr Felder") << QByteArray(R"({"befehl":"zustand","x":[1,2]})") << "7  0 0";
    QTest::newRow("Video neu") << QByteArray(R"({"befehl":"video"})") << "8  0 0";
    QTest::newRow("Anmelden") << QByteArray(R"({"befehl":"anmelden","antwort":")" + QByteArray(64, 'a') + R"("})")
                              << "0  0 0";
    QTest::newRow("Antwort zu kurz") << QByteArray(R"({"befehl":"anmelden","antwort":"abc"})") << "„antwort“";
    QTest::newRow("Tempo 50") << QByteArray(R"({"befehl":"tempo","ms":50})") << "„ms“";
    QTest::newRow("Tempo als Text") << QByteArray(R"({"befehl":"tempo","ms":"100"})") << "„ms“";
    QTest::newRow("Bildwechsel 7") << QByteArray(R"({"befehl":"bildwechsel","sekunden":7})") << "„sekunden“";
    QTest::newRow("an als Zahl") << QByteArray(R"({"befehl":"rufzeichen","an":1})") << "„an“";
    QTest::newRow("Name fehlt") << QByteArray(R"({"befehl":"bild"})") << "„name“";
    QTest::newRow("unbekannt") << QByteArray(R"({"befehl":"herunterfahren"})") << "Unbekannter Befehl";
    QTest::newRow("kein Objekt") << QByteArray(R"(["bild"])") << "Die Nachricht ist kein";
    QTest::newRow("kaputt") << QByteArray("{\"befehl\":") << "Die Nachricht ist kein";
    QTest::newRow("zu lang") << QByteArray(R"({"befehl":"zustand","x":")" + QByteArray(protokoll::maxNachricht, 'x') + R"("})")
                             << "Die Nachricht ist länger";
    QTest::newRow("speichern") << QByteArray(R"({"befehl":"speichern"})") << "10  0 0";
    QTest::newRow("Zeilen lesen") << QByteArray(R"({"befehl":"zeilen"})") << "11  0 0 keine Zeilen";
    QTest::newRow("Zeilen schreiben") << QByteArray(R"({"befehl":"zeilen","zeilen":["QRV 18 Uhr",""],"stand":"ab"})")
                                      << "11  0 0 QRV 18 Uhr|@ab";
    QTest::newRow("Zeilen leer") << QByteArray(R"({"befehl":"zeilen","zeilen":[],"stand":""})") << "11  0 0 @";
    QTest::newRow("Zeilen ohne Stand") << QByteArray(R"({"befehl":"zeilen","zeilen":["a"]})") << "„zeilen“";
    QTest::newRow("Zeile als Zahl") << QByteArray(R"({"befehl":"zeilen","zeilen":[1],"stand":""})") << "„zeilen“";
    QTest::newRow("Bild senden") << QByteArray(R"({"befehl":"bildsenden","name":"neu.bmp","bytes":5000000})")
                                 << "12 neu.bmp 0 0 5000000 ersetzen 0 zeigen 1";
    QTest::newRow("Bild ersetzen, nicht zeigen")
        << QByteArray(R"({"befehl":"bildsenden","name":"a.WMF","bytes":1,"ersetzen":true,"zeigen":false})")
        << "12 a.WMF 0 0 1 ersetzen 1 zeigen 0";
    QTest::newRow("Bild ohne Bytes") << QByteArray(R"({"befehl":"bildsenden","name":"a.bmp","bytes":0})") << "„bytes“";
    QTest::newRow("Bild mit halbem Byte") << QByteArray(R"({"befehl":"bildsenden","name":"a.bmp","bytes":1.5})") << "„bytes“";
    QTest::newRow("Bild, Größe als Text") << QByteArray(R"({"befehl":"bildsenden","name":"a.bmp","bytes":"9"})") << "„bytes“";
    QTest::newRow("Bild ohne Namen") << QByteArray(R"({"befehl":"bildsenden","bytes":9})") << "„name“";
    QTest::newRow("Bild, ersetzen als Zahl")
        << QByteArray(R"({"befehl":"bildsenden","name":"a.bmp","bytes":9,"ersetzen":1})") << "„ersetzen“";
    QTest::newRow("Sendeweg") << QByteArray(R"({"befehl":"sendeweg","argumente":["--ts","udp://h:1","--dvb","s2,333,2/3,qpsk"]})")
                              << "13  0 0 --ts|udp://h:1|--dvb|s2,333,2/3,qpsk";
    QTest::newRow("kein Sendeweg") << QByteArray(R"({"befehl":"sendeweg","argumente":[]})") << "13  0 0 ";
    QTest::newRow("Sendeweg ohne Angaben") << QByteArray(R"({"befehl":"sendeweg"})") << "„argumente“";
    QTest::newRow("Sendeweg als Text") << QByteArray(R"({"befehl":"sendeweg","argumente":"--ts x"})") << "„argumente“";
    QTest::newRow("Sendeweg mit Zahl") << QByteArray(R"({"befehl":"sendeweg","argumente":["--ts",1]})") << "„argumente“";
    QTest::newRow("Sendeweg, zu viele Angaben")
        << QByteArray(R"({"befehl":"sendeweg","argumente":[)" + QByteArray("\"-\",").repeated(40) + R"("-"]})") << "„argumente“";
    QTest::newRow("Sendeweg, zu lange Angabe")
        << QByteArray(R"({"befehl":"sendeweg","argumente":[")" + QByteArray(1001, 'x') + R"("]})") << "„argumente“";
    QTest::newRow("Zuspielung") << QByteArray(R"({"befehl":"zuspielung","adresse":" udp://239.1.2.3:5000 ","dienst":"DB0ABC"})")
                                << "14  0 0 udp://239.1.2.3:5000|DB0ABC";
    QTest::newRow("keine Zuspielung") << QByteArray(R"({"befehl":"zuspielung","adresse":""})") << "14  0 0 |";
    QTest::newRow("Zuspielung ohne Adresse") << QByteArray(R"({"befehl":"zuspielung"})") << "„adresse“";
    QTest::newRow("Zuspielung zu lang")
        << QByteArray(R"({"befehl":"zuspielung","adresse":")" + QByteArray(1001, 'x') + R"("})") << "„adresse“";
    QTest::newRow("Zuspielung mit Zahl als Dienst") << QByteArray(R"({"befehl":"zuspielung","adresse":"","dienst":7})")
                                                    << "„dienst“";
    QTest::newRow("Vorrang Testbild") << QByteArray(R"({"befehl":"vorrang","wahl":"testbild"})") << "15  0 0";
    QTest::newRow("Vorrang immer") << QByteArray(R"({"befehl":"vorrang","wahl":"immer"})") << "15  0 2";
    QTest::newRow("Vorrang unbekannt") << QByteArray(R"({"befehl":"vorrang","wahl":"manchmal"})")
                                       << "„wahl“ muss testbild, gueltig oder immer sein.";
}

void TestLogik::fernNachrichten()
{
    QFETCH(QByteArray, nachricht);
    QFETCH(QString, gelesen);
    const protokoll::Gelesen g = protokoll::lesen(nachricht);
    if (!g.befehl) {
        QVERIFY2(g.fehler.startsWith(gelesen), qPrintable(g.fehler));
        QVERIFY(protokoll::fehlerAntwort(g.fehler).startsWith(R"({"text":)"));
        return;
    }
    const protokoll::Befehl &b = *g.befehl;
    QString text = QStringLiteral("%1 %2 %3 %4").arg(int(b.art)).arg(b.name).arg(int(b.an)).arg(b.zahl);
    if (b.art == protokoll::Art::Zeilen)
        text += b.zeilen ? u' ' + b.zeilen->join(u'|') + u'@' + b.stand : QStringLiteral(" keine Zeilen");
    if (b.art == protokoll::Art::Sendeweg)
        text += u' ' + b.argumente.join(u'|');
    if (b.art == protokoll::Art::Zuspielung)
        text += u' ' + b.adresse + u'|' + b.dienst;
    if (b.art == protokoll::Art::BildSenden)
        text += QStringLiteral(" %1 ersetzen %2 zeigen %3").arg(b.bytes).arg(int(b.ersetzen)).arg(int(b.zeigen));
    QCOMPARE(text, gelesen);
}

void TestLogik::fernDateien()
{
    // Only plain names of matching regular files right in the station
    // folder; a link counts only where it leads into the folder.
    QTemporaryDir tmp;
    QDir d(tmp.path());
    QVERIFY(d.mkpath(QStringLiteral("station/unter")) && d.mkpath(QStringLiteral("draussen")));
    for (const char *name : {"station/karte.bmp", "station/.versteckt.bmp", "station/unter/tief.bmp", "draussen/fremd.bmp",
                             "station/notiz.txt", "station/ raus.txt", "draussen/fremd.txt"}) {
        QFile f(d.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Both links lie in the station folder and match the pattern; they differ only in where they
    // lead, out of the folder or to karte.bmp inside it.
    QVERIFY(QFile::link(d.filePath(QStringLiteral("draussen/fremd.bmp")), d.filePath(QStringLiteral("station/raus.bmp"))));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("station/karte.bmp")), d.filePath(QStringLiteral("station/drinnen.bmp"))));
    // A harmless " raus.txt" beside a link "raus.txt" out of the folder: the
    // name with its space is never taken for the one without.
    QVERIFY(QFile::link(d.filePath(QStringLiteral("draussen/fremd.txt")), d.filePath(QStringLiteral("station/raus.txt"))));
    const QString station = d.filePath(QStringLiteral("station"));
    const QStringList bilder{QStringLiteral("*.bmp"), QStringLiteral("*.WMF"), QStringLiteral("*.ICO")};
    // The path comes back with the station folder as given. value_or turns a refusal into an empty
    // string, so a failure prints both values.
    QCOMPARE(protokoll::stationsdatei(station, QStringLiteral("karte.bmp"), bilder).value_or(QString()),
             QDir(station).filePath(QStringLiteral("karte.bmp")));
    QVERIFY(protokoll::stationsdatei(station, QStringLiteral("drinnen.bmp"), bilder));
    // Each name fails for its own reason: a link leading out, a way up, a subfolder, a hidden
    // file, the parent folder, no name, an existing file of the wrong kind, a missing file, an
    // absolute path and a backslash.
    for (const char *name : {"raus.bmp", "../draussen/fremd.bmp", "unter/tief.bmp", ".versteckt.bmp", "..", "",
                             "notiz.txt", "fehlt.bmp", "/etc/passwd", "unter\\tief.bmp"})
        QVERIFY2(!protokoll::stationsdatei(station, QLatin1String(name), bilder), name);
    // The same file was refused above under the picture patterns, so there it was the pattern that
    // decided.
    QVERIFY(protokoll::stationsdatei(station, QStringLiteral("notiz.txt"), {QStringLiteral("*.txt")}));
    // The first name does exist in the folder exactly as written and is still refused: blanks at
    // either end and control characters rule a name out before it matters what is on the disk.
    for (const char *name : {" raus.txt", "raus.txt", "notiz.txt ", "no\ttiz.txt", "notiz.txt\n"})
        QVERIFY2(!protokoll::stationsdatei(station, QLatin1String(name), {QStringLiteral("*.txt")}), name);
}

void TestLogik::autostartArgument_data()
{
    // As the desktop entry rules want an Exec argument: quoted when it holds
    // a reserved character, with " ` $ \\ escaped inside the quotes and
    // every backslash doubled once more by the string rule; % doubled.
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("argument");
    QTest::newRow("schlicht") << "/usr/bin/flimmrix" << "/usr/bin/flimmrix";
    QTest::newRow("Leerzeichen") << "/home/dl0abc/ATV Station" << "\"/home/dl0abc/ATV Station\"";
    QTest::newRow("Shell-Zeichen") << "/srv/a;rm -rf ~" << "\"/srv/a;rm -rf ~\"";
    // A dollar sign first becomes \$ for the quotes, then the string rule doubles that backslash,
    // giving \\$ in the file. The C++ literal doubles each backslash once more.
    QTest::newRow("Dollar und Anführung") << "/srv/$HOME\"x`y`" << "\"/srv/\\\\$HOME\\\\\"x\\\\`y\\\\`\"";
    // One backslash in the path becomes two inside the quotes and four by the string rule, written
    // as eight in this literal.
    QTest::newRow("Rückstrich") << "/srv/a\\b" << "\"/srv/a\\\\\\\\b\"";
    // A percent sign alone calls for no quotes, only for doubling.
    QTest::newRow("Prozent") << "/srv/100%" << "/srv/100%%";
    QTest::newRow("Umlaute") << "/srv/Sendung-Düsseldorf" << "/srv/Sendung-Düsseldorf";
    // The tab is the one control character that is kept: the entry holds a backslash and a t in
    // quotes instead of the character itself.
    QTest::newRow("Tabulator") << "/srv/a\tb" << "\"/srv/a\\tb\"";
}

void TestLogik::autostartArgument()
{
    QFETCH(QString, pfad);
    QFETCH(QString, argument);
    QCOMPARE(autostart::execArgument(pfad), argument);
    // A line break or another control character cannot stand in an entry:
    // none is written.
    QVERIFY(autostart::eintrag(QStringLiteral("/usr/bin/flimmrix"), pfad + QStringLiteral("\nX=1")).isEmpty());
    // Refusal means an entirely empty entry, not one with the character dropped, which would point
    // to another folder.
    QVERIFY(autostart::eintrag(QStringLiteral("/usr/bin/flimmrix"), pfad + QChar(0x1B)).isEmpty());
}

void TestLogik::autostartEintragGilt_data()
{
    QTest::addColumn<QString>("programmOrdner");
    QTest::addColumn<QString>("station");
    QTest::newRow("schlicht") << "bin" << "/srv/atv";
    QTest::newRow("Tabulator") << "a\tb" << "/srv/x\ty";
    QTest::newRow("Prozent im Programm") << "100% sicher" << "/srv/100%";
    // The \\n here is a backslash and an n, not a line break, and %u has the shape of an Exec
    // field code; both must reach the program as plain text.
    QTest::newRow("alles") << "$x \"q\" `b` \\ ä%" << "/srv/ $HOME \\n %u ;";
}

void TestLogik::autostartEintragGilt()
{
    // The entry is what Debian's checker passes and what GLib (which the
    // desktops start it with) loads and starts: the program gets exactly
    // the station folder's path.
    QFETCH(QString, programmOrdner);
    QFETCH(QString, station);
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        QSKIP("desktop-file-validate fehlt (Paket desktop-file-utils)");
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath(programmOrdner));
    const QString programm = QDir(tmp.filePath(programmOrdner)).filePath(QStringLiteral("flimmrix"));
    const QString argumente = tmp.filePath(QStringLiteral("argumente"));
    {
        // The block closes the script before it is started: Linux does not run a file that is
        // still open for writing. Closing also brings buffered text to the disk.
        QFile f(programm);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(argumente).toUtf8());
    }
    QVERIFY(QFile::setPermissions(programm, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString eintrag = tmp.filePath(QStringLiteral("flimmrix.desktop"));
    {
        QFile f(eintrag);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(autostart::eintrag(programm, station));
    }
    QProcess pruefer;
    pruefer.start(QStringLiteral("desktop-file-validate"), {eintrag});
    QVERIFY(pruefer.waitForFinished(10000));
    QCOMPARE(pruefer.exitCode(), 0);
    // Exit code 0 is not enough: the checker must also print nothing, so a mere hint on its
    // standard output fails the row.
    QCOMPARE(QString::fromUtf8(pruefer.readAll()).trimmed(), QString());
    QProcess glib;
    // The entry's path is passed as an argument of its own and read from sys.argv, so no shell or
    // Python quoting can change it. An entry that cannot be loaded ends the script with an error
    // and a non-zero exit code.
    glib.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, gi; gi.require_version('Gio', '2.0'); from gi.repository import Gio; "
                               "Gio.DesktopAppInfo.new_from_filename(sys.argv[1]).launch([], None)"),
                eintrag});
    QVERIFY(glib.waitForFinished(10000));
    QVERIFY2(glib.exitCode() == 0, glib.readAllStandardError().constData());
    // The program runs on its own: its two lines are there a moment later.
    const QString erwartet = QStringLiteral("--station\n") + station + u'\n';
    QString angekommen;
    // Up to 100 tries of 50 ms, about five seconds. Comparing the whole text each time means a
    // file that is still missing or half written is just read again.
    for (int i = 0; i < 100 && angekommen != erwartet; ++i) {
        QThread::msleep(50);
        QFile gelesen(argumente);
        if (gelesen.open(QIODevice::ReadOnly))
            angekommen = QString::fromUtf8(gelesen.readAll());
    }
    QCOMPARE(angekommen, erwartet);
}

void TestLogik::stationsordner_data()
{
    // In a temporary folder: "programm" holds the program (and "Apollo.bmp",
    // "melde.txt" as after a build), "prefix/bin" an installed one beside
    // "prefix/share/flimmrix", "daten" stands for $XDG_DATA_HOME.
    QTest::addColumn<QString>("station");  // --station; "-" none
    QTest::addColumn<QString>("programm"); // the program's folder
    QTest::addColumn<QString>("gewaehlt"); // "" refused
    QTest::addColumn<bool>("ausgestattet"); // got the defaults
    // A program folder that holds the defaults itself is used as the station as it is, with
    // nothing copied.
    QTest::newRow("Ordner des Programms") << "-" << "programm" << "programm" << false;
    QTest::newRow("installiert: XDG") << "-" << "prefix/bin" << "daten/flimmrix" << true;
    // Made beforehand (mkdir), it is given what it lacks.
    QTest::newRow("--station, vorhanden") << "station" << "prefix/bin" << "station" << true;
    QTest::newRow("--station, neu") << "neu/station" << "prefix/bin" << "neu/station" << true;
    QTest::newRow("--station, neu, aus dem Build") << "neu/station" << "programm" << "neu/station" << true;
    // A path that is a file cannot become a folder; the choice is refused and does not fall back
    // to another place.
    QTest::newRow("--station ist eine Datei") << "datei" << "programm" << "" << false;
}

void TestLogik::stationsordner()
{
    QFETCH(QString, station);
    QFETCH(QString, programm);
    QFETCH(QString, gewaehlt);
    QFETCH(bool, ausgestattet);
    QTemporaryDir tmp;
    QDir d(tmp.path());
    // "neu" and "daten/flimmrix" are left out on purpose: the rows that choose them need the
    // folder to be created by the choice itself.
    for (const char *ordner : {"programm", "prefix/bin", "prefix/share/flimmrix", "station", "daten"})
        QVERIFY(d.mkpath(QLatin1String(ordner)));
    // QVERIFY inside the lambda only leaves the lambda; the failure is still recorded for the
    // test.
    const auto schreibe = [&](const QString &name, const QByteArray &inhalt) {
        QFile f(d.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    for (const char *ort : {"programm", "prefix/share/flimmrix"}) {
        schreibe(QStringLiteral("%1/Apollo.bmp").arg(QLatin1String(ort)), "BM vorgabe");
        schreibe(QStringLiteral("%1/melde.txt").arg(QLatin1String(ort)), "vorgabe");
    }
    schreibe(QStringLiteral("datei"), "");

    const QString programmOrdner = d.filePath(programm);
    // "-" becomes nullopt, which is not the same as an empty path: it stands for a start without
    // --station.
    const auto wahl = stationsordner::waehlen(station == QLatin1String("-") ? std::nullopt
                                                                            : std::optional<QString>(d.filePath(station)),
                                              programmOrdner, d.filePath(QStringLiteral("daten")),
                                              stationsordner::vorgabenOrdner(programmOrdner));
    if (gewaehlt.isEmpty()) {
        QVERIFY(wahl.ordner.isEmpty());
        // The refusal must carry a text for the user as well as the empty folder.
        QVERIFY2(wahl.fehler.contains(QStringLiteral("Stationsordner")), qPrintable(wahl.fehler));
        return;
    }
    QVERIFY2(wahl.fehler.isEmpty(), qPrintable(wahl.fehler));
    QCOMPARE(wahl.ordner, QDir(d.filePath(gewaehlt)).absolutePath());
    // melde.txt is there either because the defaults were copied or because the program folder had
    // it from the start.
    QCOMPARE(QFileInfo::exists(QDir(wahl.ordner).filePath(QStringLiteral("melde.txt"))),
             ausgestattet || gewaehlt == QLatin1String("programm"));

    // A station's own file is never replaced, however often it is chosen.
    if (ausgestattet) {
        // Choosing the folder has already put the default here; it is overwritten with different
        // text, so that a second copy would show.
        schreibe(gewaehlt + QStringLiteral("/melde.txt"), "eigener Text");
        stationsordner::ausstatten(wahl.ordner, stationsordner::vorgabenOrdner(programmOrdner));
        QFile f(QDir(wahl.ordner).filePath(QStringLiteral("melde.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eigener Text"));
    }
}

void TestLogik::sendeplanZeilen_data()
{
    // A line of the schedule, and the rule read from it as
    // "days von-bis name|bild|bilder|wechsel|text|zuspielung|video" (days as
    // seven 0/1, Monday first), or the start of the German reason.
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("gelesen");
    QTest::newRow("Abendrunde") << R"(Mo-Fr 19:30-22:00 name="Abendrunde DB0ABC" bild=runde.bmp text=runde.txt)"
                                << "1111100 1170-1320 Abendrunde DB0ABC|runde.bmp|||runde.txt||";
    QTest::newRow("Bake am Wochenende") << "Sa,So 10:00-18:00 bilder=bake*.bmp wechsel=30 text=bake.txt"
                                        << "0000011 600-1080 ||bake*.bmp|30|bake.txt||";
    QTest::newRow("Nacht über Mitternacht") << "täglich 22:00-06:00 bilder=nacht*.bmp wechsel=60 video=aus"
                                            << "1111111 1320-360 ||nacht*.bmp|60|||aus";
    QTest::newRow("über das Wochenende") << "Fr-Mo 00:00-24:00 zuspielung=aus" << "1000111 0-1440 |||||aus|";
    QTest::newRow("Liste mit Bereich") << "mo-mi,FR 7:05-8:00 zuspielung=udp://239.1.2.3:5000 video=an"
                                       << "1110100 425-480 |||||udp://239.1.2.3:5000|an";
    QTest::newRow("keine Tage") << "Werktags 19:30-22:00 bild=a.bmp" << "Zeile 1 des Sendeplans gilt nicht: „Werktags“ sind keine Tage";
    QTest::newRow("falscher Bereich") << "Mo-Fr-Sa 19:30-22:00 bild=a.bmp" << "Zeile 1 des Sendeplans gilt nicht: „Mo-Fr-Sa“";
    QTest::newRow("keine Zeit") << "Mo 19.30-22:00 bild=a.bmp" << "Zeile 1 des Sendeplans gilt nicht: „19.30-22:00“ ist keine";
    QTest::newRow("24:30") << "Mo 19:30-24:30 bild=a.bmp" << "Zeile 1 des Sendeplans gilt nicht: „19:30-24:30“";
    QTest::newRow("Beginn 24:00") << "Mo 24:00-02:00 bild=a.bmp" << "Zeile 1 des Sendeplans gilt nicht: „24:00-02:00“";
    QTest::newRow("leere Spanne") << "Mo 10:00-10:00 bild=a.bmp" << "Zeile 1 des Sendeplans gilt nicht: die Zeitspanne „10:00-10:00“ ist leer";
    QTest::newRow("nichts gilt") << "Mo 10:00-11:00 name=x" << "Zeile 1 des Sendeplans gilt nicht: die Regel sagt nicht";
    QTest::newRow("zu kurz") << "Mo 10:00-11:00" << "Zeile 1 des Sendeplans gilt nicht: eine Regel braucht";
    QTest::newRow("unbekannte Angabe") << "Mo 10:00-11:00 farbe=rot" << "Zeile 1 des Sendeplans gilt nicht: „farbe“ kennt";
    QTest::newRow("ohne Wert") << "Mo 10:00-11:00 bild=" << "Zeile 1 des Sendeplans gilt nicht: „bild=“ ist keine Angabe";
    QTest::newRow("Wechsel ohne Bilder") << "Mo 10:00-11:00 wechsel=30 text=a.txt" << "Zeile 1 des Sendeplans gilt nicht: „wechsel“ gilt nur";
    QTest::newRow("falscher Wechsel") << "Mo 10:00-11:00 bilder=*.bmp wechsel=5"
                                      << "Zeile 1 des Sendeplans gilt nicht: „wechsel“ ist 1, 10, 30 oder 60 Sekunden";
    QTest::newRow("bild und bilder") << "Mo 10:00-11:00 bild=a.bmp bilder=*.bmp" << "Zeile 1 des Sendeplans gilt nicht: „bild“ und „bilder“";
    QTest::newRow("video vielleicht") << "Mo 10:00-11:00 video=ja" << "Zeile 1 des Sendeplans gilt nicht: „video“ ist an oder aus";
    QTest::newRow("offenes Anführungszeichen") << R"(Mo 10:00-11:00 name="Runde bild=a.bmp)"
                                               << "Zeile 1 des Sendeplans gilt nicht: ein Anführungszeichen";
    QTest::newRow("zu lang") << "Mo 10:00-11:00 bild=" + QString(1000, u'a') << "Zeile 1 ist länger als 1000 Zeichen.";
}

void TestLogik::sendeplanZeilen()
{
    QFETCH(QString, zeile);
    QFETCH(QString, gelesen);
    const sendeplan::Plan p = sendeplan::lesen(zeile);
    QCOMPARE(p.regeln.size() + p.fehler.size(), 1);
    if (!p.fehler.isEmpty()) {
        QCOMPARE(p.fehler[0].zeile, 1);
        QVERIFY2(p.fehler[0].text.startsWith(gelesen), qPrintable(p.fehler[0].text));
        return;
    }
    const sendeplan::Regel &r = p.regeln[0];
    QString tage;
    for (int t = 0; t < 7; ++t)
        tage += r.tage & (1u << t) ? u'1' : u'0';
    const QString text = QStringLiteral("%1 %2-%3 %4|%5|%6|%7|%8|%9|%10")
                             .arg(tage)
                             .arg(r.von)
                             .arg(r.bis)
                             .arg(r.name, r.bild.value_or(QString()), r.bilder.value_or(QString()),
                                  r.wechsel ? QString::number(*r.wechsel) : QString(), r.text.value_or(QString()),
                                  r.zuspielung ? (r.zuspielung->isEmpty() ? QStringLiteral("aus") : *r.zuspielung) : QString())
                             .arg(r.video ? (*r.video ? QStringLiteral("an") : QStringLiteral("aus")) : QString());
    QCOMPARE(text, gelesen);
}

void TestLogik::sendeplanZeiten_data()
{
    // A schedule with the evening net, the weekend beacon and the night, at
    // moments of a week in Berlin with both changes of summer time: the
    // name of the rule that holds ("-": none), its start and end.
    QTest::addColumn<QDateTime>("jetzt");
    QTest::addColumn<QString>("gilt");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    const QTimeZone berlin("Europe/Berlin");
    const auto um = [&](int tag, int monat, int h, int m) { return QDateTime(QDate(2027, monat, tag), QTime(h, m), berlin); };
    // 2027-03-29 is a Monday; summer time begins 2027-03-28 02:00 and ends 2027-10-31 03:00.
    QTest::newRow("Montagabend in der Runde") << um(29, 3, 20, 0) << "Runde" << "2027-03-29T19:30:00" << "2027-03-29T22:00:00";
    QTest::newRow("vor der Runde: nichts") << um(29, 3, 19, 29) << "-" << "" << "";
    QTest::newRow("die Runde endet, die Nacht beginnt") << um(29, 3, 22, 0) << "Nacht" << "2027-03-29T22:00:00"
                                                        << "2027-03-30T06:00:00";
    QTest::newRow("nach Mitternacht noch die Nacht") << um(30, 3, 5, 59) << "Nacht" << "2027-03-29T22:00:00" << "2027-03-30T06:00:00";
    QTest::newRow("am Morgen nichts") << um(30, 3, 6, 0) << "-" << "" << "";
    QTest::newRow("Samstag die Bake") << um(3, 4, 12, 0) << "Bake" << "2027-04-03T10:00:00" << "2027-04-03T18:00:00";
    QTest::newRow("Freitagabend: die Runde geht vor") << um(2, 4, 21, 0) << "Runde" << "2027-04-02T19:30:00" << "2027-04-02T22:00:00";
    // The night that summer time begins in: 02:00 to 03:00 is not there, the night lasts an hour less.
    QTest::newRow("Sommerzeit beginnt in der Nacht") << um(28, 3, 4, 0) << "Nacht" << "2027-03-27T22:00:00" << "2027-03-28T06:00:00";
    QTest::newRow("Sommerzeit: Ende richtig") << um(28, 3, 5, 59) << "Nacht" << "2027-03-27T22:00:00" << "2027-03-28T06:00:00";
    QTest::newRow("Winterzeit beginnt in der Nacht") << um(31, 10, 2, 30) << "Nacht" << "2027-10-30T22:00:00" << "2027-10-31T06:00:00";
    QTest::newRow("Sonntagabend: keine Runde") << um(31, 10, 20, 0) << "-" << "" << "";
}

void TestLogik::sendeplanZeiten()
{
    QFETCH(QDateTime, jetzt);
    QFETCH(QString, gilt);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    const sendeplan::Plan p = sendeplan::lesen(QStringLiteral("# Die Woche der Station\n"
                                                              "Mo-Fr 19:30-22:00 name=Runde bild=runde.bmp\n"
                                                              "Sa,So 10:00-18:00 name=Bake bilder=bake*.bmp wechsel=30\n"
                                                              "\n"
                                                              "täglich 22:00-06:00 name=Nacht text=nacht.txt\n"));
    QCOMPARE(p.fehler.size(), 0);
    const sendeplan::Regel *r = sendeplan::gilt(p, jetzt);
    QCOMPARE(r ? r->name : QStringLiteral("-"), gilt);
    if (r) {
        QCOMPARE(sendeplan::beginn(*r, jetzt).toString(Qt::ISODate).left(19), von);
        QCOMPARE(sendeplan::ende(*r, jetzt).toString(Qt::ISODate).left(19), bis);
        QCOMPARE(r->zeile, r->name == QLatin1String("Runde") ? 2 : r->name == QLatin1String("Bake") ? 3 : 5);
    }
}

namespace {

// Morse heard back from samples as an operator's decoder does: the tone's
// envelope per millisecond, its runs measured in units of the shortest tone.
QString morseHoeren(const std::vector<float> &proben, int rate, int *einheitMs)
{
    const int block = rate / 1000;
    std::vector<bool> an;
    for (size_t ab = 0; ab + size_t(block) <= proben.size(); ab += size_t(block)) {
        float spitze = 0;
        for (int i = 0; i < block; ++i)
            spitze = std::max(spitze, std::abs(proben[ab + size_t(i)]));
        an.push_back(spitze > 0.1f);
    }
    QList<std::pair<bool, int>> laeufe;
    for (const bool b : an) {
        if (laeufe.isEmpty() || laeufe.last().first != b)
            laeufe.append({b, 0});
        ++laeufe.last().second;
    }
    int einheit = 1 << 30;
    for (const auto &[ton, ms] : laeufe)
        if (ton)
            einheit = std::min(einheit, ms);
    *einheitMs = einheit;
    QHash<QString, QChar> rueck;
    for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/?=.,-"))
        rueck.insert(morse::zeichen(c), c);
    QString text, folge;
    for (const auto &[ton, ms] : laeufe) {
        const double n = double(ms) / einheit;
        if (ton) {
            folge += n < 2 ? u'.' : u'-';
        } else if (n >= 2) {
            text += rueck.value(folge, u'?');
            folge.clear();
            if (n >= 5)
                text += u' ';
        }
    }
    if (!folge.isEmpty())
        text += rueck.value(folge, u'?');
    return text;
}

} // namespace

void TestLogik::morseZurueck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<QString>("gehoert");
    QTest::newRow("Rufzeichen, 20 WpM") << "DB0ABC" << 20 << "DB0ABC";
    QTest::newRow("mit Zusatz und Wort, 12 WpM") << "de db0abc/p qrv" << 12 << "DE DB0ABC/P QRV";
    QTest::newRow("schnell, 40 WpM") << "DL1XYZ 73" << 40 << "DL1XYZ 73";
    QTest::newRow("zu schnell wird 40") << "TEST" << 99 << "TEST";
    QTest::newRow("Fremdes fällt weg") << "DÖ1 ÄBC" << 20 << "D1 BC";
}

void TestLogik::morseZurueck()
{
    QFETCH(QString, text);
    QFETCH(int, wpm);
    QFETCH(QString, gehoert);
    int einheit = 0;
    QCOMPARE(morseHoeren(morse::klang(text, wpm, 800, 48000), 48000, &einheit), gehoert);
    // A unit is 1200 ms over the speed (the edges take a millisecond or two of the shortest tone).
    const int soll = 1200 / std::clamp(wpm, morse::langsamstWpm, morse::schnellstWpm);
    QVERIFY2(einheit >= soll - 3 && einheit <= soll + 1, qPrintable(QString::number(einheit)));
    // "PARIS" and the gap after it are the standard word of fifty units.
    int summe = 0;
    for (const int t : morse::takte(QStringLiteral("PARIS")))
        summe += std::abs(t);
    QCOMPARE(summe + 7, 50);
    QCOMPARE(morse::takte(QStringLiteral("A B")), (QList<int>{1, -1, 3, -7, 3, -1, 1, -1, 1, -1, 1}));
}

// The APPLESS form creates no application object. The processes above manage without an event loop
// because they are waited for with waitForFinished.
QTEST_APPLESS_MAIN(TestLogik)
#include "test_logik.moc"
