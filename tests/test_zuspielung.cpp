// The live input: the repeater's switch on a clock of the test's own, the
// addresses it takes, the side file's values, and the input module on real
// sources that ffmpeg makes (a file, two programmes, garbage, a picture too
// large, a device that is not there, a UDP stream that stops).

#include "testhilfen.h"

#include "einblendung/uhr_overlay.h"
#include "einstellungen/seitendatei.h"
#include "sendung/zuspielsteuerung.h"
#include "zuspielung/umschalter.h"
#include "zuspielung/zuspielmodul.h"
#include "zuspielung/zuspielweg.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// One step of a scripted input: at t ms a new picture (Bild), the same picture again (Gleich), or
// the source breaking off (Verloren). Rows list these, umschalter() sorts them by t, and fahren()
// plays them to the switch.
struct Ereignis
{
    qint64 t;
    enum Art { Bild, Gleich, Verloren } art;
};
using Ereignisse = QList<Ereignis>;
// When the input went on air (true) or off (false).
using Wechsel = QList<std::pair<qint64, bool>>;

// Pictures every 40 ms from von to before bis, each new or all alike.
Ereignisse bilder(qint64 von, qint64 bis, Ereignis::Art art = Ereignis::Bild)
{
    Ereignisse e;
    // bis is excluded: bilder(0, 5000) gives 125 pictures, the last at 4960. The switching times
    // expected below count from that last picture, not from bis.
    for (qint64 t = von; t < bis; t += 40)
        e.append({t, art});
    return e;
}

// Starts from the default settings and lets the caller change a few, so that a table row names
// only what differs.
Zuspielangaben mit(const std::function<void(Zuspielangaben &)> &aenderung)
{
    Zuspielangaben a;
    aenderung(a);
    return a;
}

// Runs the switch over the events as the window does, looking every 10 ms
// (the window looks every 40 ms, and at every picture).
Wechsel fahren(const Zuspielangaben &a, Vorrang vorrang, const Ereignisse &ereignisse, qint64 bis)
{
    Umschalter s(a);
    s.setzeVorrang(vorrang);
    Wechsel w;
    bool auf = false;
    // Runs on across the ticks, so each event is handed over once. This needs the events in
    // ascending order of t.
    qsizetype i = 0;
    // Stands for the content of a picture: a new one gets the next number, Gleich repeats the last
    // number, which is how the switch can tell a still picture.
    quint64 kennung = 0;
    for (qint64 t = 0; t <= bis; t += 10) {
        // Events due are handed over before the switch is asked, with the time of the tick and not
        // their own: a loss at 3005 reaches it at 3010.
        for (; i < ereignisse.size() && ereignisse[i].t <= t; ++i) {
            if (ereignisse[i].art == Ereignis::Verloren)
                s.verloren(t);
            else
                s.bild(t, ereignisse[i].art == Ereignis::Bild ? ++kennung : kennung);
        }
        // Only changes are recorded, counted from off. An input on air at the first look therefore
        // gives {0, true}, and one that never gets there gives an empty list.
        if (s.aufSendung(t) != auf) {
            auf = !auf;
            w.append({t, auf});
        }
    }
    return w;
}

bool ffmpegDa()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// A macro and not a function, because QFAIL and QSKIP return from the function they stand in, and
// that has to be the test itself. Where the variable CI is set, a missing ffmpeg fails the test
// instead of skipping it.
#define FFMPEG_NOETIG()                                                                                           \
    do {                                                                                                          \
        if (!ffmpegDa()) {                                                                                        \
            if (qEnvironmentVariableIsSet("CI"))                                                                  \
                QFAIL("ffmpeg fehlt; unter CI ist das ein Fehler");                                               \
            QSKIP("ffmpeg fehlt");                                                                                \
        }                                                                                                         \
    } while (0)

// Runs ffmpeg to its end and is true only for a normal exit with code 0. A start that fails or a
// run beyond two minutes gives false. -y lets it overwrite an existing file without asking.
bool ffmpeg(const QStringList &argumente)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")}
                                          + argumente);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// CRC-32 as MPEG-2's tables carry it.
quint32 crcMpeg(const uchar *daten, int laenge)
{
    // The register starts with all ones, takes each byte from its highest bit and is not inverted
    // at the end. The more common zlib CRC-32 differs in this and would not match.
    quint32 crc = 0xFFFFFFFF;
    for (int i = 0; i < laenge; ++i) {
        crc ^= quint32(daten[i]) << 24;
        for (int b = 0; b < 8; ++b)
            crc = crc & 0x80000000 ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
    }
    return crc;
}

// A transport stream whose programme map says AVS2 (stream type 0xD2) where
// it said H.264 (0x1B): a codec the installed libraries do not decode.
QByteArray alsAvs2(QByteArray ts)
{
    // Transport packets are 188 bytes each; an incomplete one at the end is left as it is.
    for (qsizetype p = 0; p + 188 <= ts.size(); p += 188) {
        auto *k = reinterpret_cast<uchar *>(ts.data() + p);
        // The packet identifier has 13 bits: the low five of the second byte, then the whole
        // third.
        const int pid = ((k[1] & 0x1F) << 8) | k[2];
        if (k[0] != 0x47 || pid != 0x1000 || !(k[1] & 0x40))
            continue; // ffmpeg's programme map, PID 4096, where a section begins
        // The payload begins after the 4 header bytes and, if flag 0x20 is set, after the
        // adaptation field, whose first byte gives the length of what follows it.
        int ab = 4 + ((k[3] & 0x20) ? 1 + k[4] : 0);
        // At the start of a section the payload opens with a pointer byte, which says how many
        // bytes to skip before the section.
        ab += 1 + k[ab];
        uchar *t = k + ab;
        const int laenge = ((t[1] & 0x0F) << 8) | t[2];
        // The section length counts from after its first 3 bytes and includes the 4 of the CRC, so
        // ende is where the CRC begins. One stream without descriptors has length 18: ende is 17
        // and the CRC takes bytes 17 to 20.
        const int ende = 3 + laenge - 4;
        // Only a programme map (table 0x02) that lies whole within this packet is rewritten; one
        // that runs on into the next is passed over.
        if (t[0] != 0x02 || ab + 3 + laenge > 188)
            continue;
        // The stream entries begin at byte 12, after the programme's own descriptors. Each has 5
        // bytes plus its descriptors, whose length is in its last two bytes, so the step differs
        // from entry to entry.
        for (int i = 12 + (((t[10] & 0x0F) << 8) | t[11]); i + 5 <= ende; i += 5 + (((t[i + 3] & 0x0F) << 8) | t[i + 4]))
            if (t[i] == 0x1B)
                t[i] = 0xD2;
        // The changed stream type makes the old checksum wrong, and a demuxer may drop a section
        // that does not match its checksum. It is computed anew over everything before it and
        // written highest byte first.
        const quint32 crc = crcMpeg(t, ende);
        for (int b = 0; b < 4; ++b)
            t[ende + b] = uchar(crc >> (24 - 8 * b));
    }
    return ts;
}

// What an input makes of its source within frist ms: its first picture, and
// its state then.
struct Ausbeute
{
    std::optional<Zuspielbild> bild;
    Zuspiellage lage;
};

// Polls a fresh input until its first picture or, with bisFehler, until it reports an error. With
// bisFehler a picture does not end the wait but is still kept, so the caller can check that none
// came. When frist runs out, the result holds whatever there was.
Ausbeute abwarten(const Zuspielangaben &a, const QList<QSize> &groessen, int frist, bool bisFehler = false)
{
    const auto z = zuspielmodul::neu(a, groessen, [] {});
    Ausbeute aus;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < frist) {
        // After the first picture nothing more is fetched, so a later one cannot replace it.
        if (!aus.bild)
            aus.bild = z->abholen();
        aus.lage = z->lage();
        if ((aus.bild && !bisFehler) || (bisFehler && !aus.lage.fehler.isEmpty()))
            break;
        // qWait keeps the event loop running between two looks, which a plain sleep would not.
        QTest::qWait(20);
    }
    return aus;
}

} // namespace

// Lets these types travel as QVariant through the columns of the data tables. The aliases are
// needed here: the comma in std::pair<qint64, bool> would split the macro's argument.
Q_DECLARE_METATYPE(Zuspielangaben)
Q_DECLARE_METATYPE(Ereignisse)
Q_DECLARE_METATYPE(Wechsel)

class TestZuspielung : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data only fills the table for the
    // slot of the same name, so the two have to be renamed together.
    void umschalter_data();
    void umschalter();
    void adressen_data();
    void adressen();
    void pausen();
    void seitendatei();

    void quellen_data();
    void quellen();
    void abbruchWirdGemerkt();

    void imFenster();
};

void TestZuspielung::umschalter_data()
{
    QTest::addColumn<Zuspielangaben>("angaben");
    // Carried as int, because Vorrang is not declared as a metatype here; umschalter() casts it
    // back.
    QTest::addColumn<int>("vorrang");
    QTest::addColumn<Ereignisse>("ereignisse");
    QTest::addColumn<qint64>("bis");
    QTest::addColumn<Wechsel>("wechsel");

    // The rows with vorgabe expect the default hold of 2000 ms and the drop after 950 ms, so a
    // change to the defaults moves their numbers.
    const Zuspielangaben vorgabe;
    const auto gueltig = int(Vorrang::WennGueltig);
    // The last picture at 4960: off once 950 ms have passed without one, so
    // that the outputs' next frame shows the test card within the second.
    QTest::newRow("hält 2 s, fällt nach 1 s ab") << vorgabe << gueltig << bilder(0, 5000) << qint64(8000)
                                                << Wechsel{{2000, true}, {5910, false}};
    // The first run ends at 1480 and the second lasts from 2700 to 3980, both short of 2 s.
    // Silence does not count towards the hold: at 2000 the last picture is only 520 ms old, and
    // still the input stays off.
    QTest::newRow("ein Flackern schaltet nicht")
        << vorgabe << gueltig << bilder(0, 1500) + bilder(2700, 4000) << qint64(8000) << Wechsel{};
    // From 2960 to 3800 no picture comes for 840 ms, less than 950, so the input stays on until
    // 5960 + 950 = 6910.
    QTest::newRow("eine kurze Lücke unter der Abfallzeit bleibt auf Sendung")
        << vorgabe << gueltig << bilder(0, 3000) + bilder(3800, 6000) << qint64(8000)
        << Wechsel{{2000, true}, {6910, false}};
    // The last new picture comes at 3960, so 3000 ms of the same one end at 6960, although
    // pictures keep arriving. New ones from 12000 on have to pass the hold again, until 14000.
    QTest::newRow("ein stehendes Bild gilt als verloren")
        << mit([](Zuspielangaben &a) { a.standbildMs = 3000; }) << gueltig
        << bilder(0, 4000) + bilder(4000, 12000, Ereignis::Gleich) + bilder(12000, 16000) << qint64(17000)
        << Wechsel{{2000, true}, {6960, false}, {14000, true}, {16910, false}};
    QTest::newRow("ohne Standbildzeit bleibt ein stehendes Bild")
        << vorgabe << gueltig << bilder(0, 1000) + bilder(1000, 9000, Ereignis::Gleich) << qint64(10000)
        << Wechsel{{2000, true}, {9910, false}};
    // On air at 2000 plus one minute gives 62000. Pictures going on until 99960 do not bring it
    // back; only the gap up to 102000 clears the limit, and the hold then ends at 104000.
    QTest::newRow("das Zeitlimit nimmt sie ab, bis sie einmal abfiel")
        << mit([](Zuspielangaben &a) { a.zeitlimitMin = 1; }) << gueltig << bilder(0, 100000) + bilder(102000, 110000)
        << qint64(112000) << Wechsel{{2000, true}, {62000, false}, {104000, true}, {110910, false}};
    // The loss at 3005 is seen at the tick 3010, without the 950 ms of waiting. The next picture
    // comes at 3040, so the hold ends at 5040.
    QTest::newRow("ein Abbruch nimmt sie sofort ab, die Haltezeit beginnt neu")
        << vorgabe << gueltig << bilder(0, 8000) + Ereignisse{{3005, Ereignis::Verloren}} << qint64(10000)
        << Wechsel{{2000, true}, {3010, false}, {5040, true}, {8910, false}};
    QTest::newRow("Testbild immer") << vorgabe << int(Vorrang::Testbild) << bilder(0, 5000) << qint64(8000) << Wechsel{};
    // Missing pictures still take it off: the last one comes at 69980, which gives 70930.
    QTest::newRow("Zuspielung immer: ohne Haltezeit, Standbild und Zeitlimit")
        << mit([](Zuspielangaben &a) {
               a.standbildMs = 1000;
               a.zeitlimitMin = 1;
           })
        << int(Vorrang::Immer) << bilder(0, 500) + bilder(500, 70000, Ereignis::Gleich) << qint64(72000)
        << Wechsel{{0, true}, {70930, false}};
    // The first run ends at 4880, just short of 5000, and the gap of 1120 ms up to 6000 makes the
    // hold start again.
    QTest::newRow("eine längere Haltezeit")
        << mit([](Zuspielangaben &a) { a.haltenMs = 5000; }) << gueltig << bilder(0, 4900) + bilder(6000, 12000)
        << qint64(14000) << Wechsel{{11000, true}, {12910, false}};
}

void TestZuspielung::umschalter()
{
    QFETCH(Zuspielangaben, angaben);
    QFETCH(int, vorrang);
    QFETCH(Ereignisse, ereignisse);
    QFETCH(qint64, bis);
    QFETCH(Wechsel, wechsel);
    // The row with the break appends its loss at 3005 behind all the pictures, while fahren()
    // needs them in order. The stable sort keeps events of the same time as the row lists them.
    std::stable_sort(ereignisse.begin(), ereignisse.end(), [](const Ereignis &a, const Ereignis &b) { return a.t < b.t; });
    QCOMPARE(fahren(angaben, Vorrang(vorrang), ereignisse, bis), wechsel);
}

void TestZuspielung::adressen_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<int>("art"); // -1: refused
    // A part of the message that a refusal has to contain; empty for addresses that are taken.
    QTest::addColumn<QString>("fehler");

    QTest::newRow("UDP") << QStringLiteral("udp://239.1.2.3:5000") << int(zuspielweg::Art::Netz) << QString();
    QTest::newRow("SRT") << QStringLiteral("srt://gegenstelle:9000?mode=caller") << int(zuspielweg::Art::Netz) << QString();
    QTest::newRow("RTMP") << QStringLiteral("rtmp://server/live/db0abc") << int(zuspielweg::Art::Server) << QString();
    QTest::newRow("HLS") << QStringLiteral("https://server/hls/relais.m3u8") << int(zuspielweg::Art::Server) << QString();
    QTest::newRow("leer") << QStringLiteral("  ") << -1 << QStringLiteral("keine Zuspielung");
    QTest::newRow("ohne Rechner") << QStringLiteral("udp://") << -1 << QStringLiteral("fehlt der Rechner");
    QTest::newRow("fremdes Protokoll") << QStringLiteral("concat:/etc/passwd|/etc/group") << -1
                                       << QStringLiteral("gibt es nicht");
    QTest::newRow("fremdes Schema") << QStringLiteral("ftp://server/film.ts") << -1 << QStringLiteral("keine Zuspielung");
    // The side file keeps one key to a line, so a line break in an address would begin a Vorrang
    // entry of its own there.
    QTest::newRow("Steuerzeichen") << QStringLiteral("udp://a:1\nVorrang=2") << -1 << QStringLiteral("Steuerzeichen");
    // Expects a machine without this device; a number this high is rarely in use.
    QTest::newRow("kein Gerät") << QStringLiteral("/dev/video97") << -1
                                << QStringLiteral("Das Aufnahmegerät /dev/video97 gibt es nicht.");
    QTest::newRow("ein Ordner ist keine Datei") << QStringLiteral("/tmp") << -1 << QStringLiteral("keine Datei");
    QTest::newRow("zu lang") << QStringLiteral("udp://") + QString(1000, u'a') << -1 << QStringLiteral("länger als 1000");
}

void TestZuspielung::adressen()
{
    QFETCH(QString, adresse);
    QFETCH(int, art);
    QFETCH(QString, fehler);
    const zuspielweg::Geprueft g = zuspielweg::pruefen(adresse);
    // A source is there exactly when the address is taken. Otherwise fehler holds the reason.
    QCOMPARE(g.quelle.has_value(), art >= 0);
    if (g.quelle)
        QCOMPARE(int(g.quelle->art), art);
    else
        QVERIFY2(g.fehler.contains(fehler), qPrintable(g.fehler));
}

void TestZuspielung::pausen()
{
    // The pause doubles from one second with each attempt: the sixth gives 32 s, and the seventh
    // would give 64 s but is held at 60 s. The 1000th shows that the limit holds where plain
    // doubling would long have overflowed an int.
    QCOMPARE(zuspielweg::pauseMs(1), 1000);
    QCOMPARE(zuspielweg::pauseMs(2), 2000);
    QCOMPARE(zuspielweg::pauseMs(6), 32000);
    QCOMPARE(zuspielweg::pauseMs(7), 60000);
    QCOMPARE(zuspielweg::pauseMs(1000), 60000);
}

void TestZuspielung::seitendatei()
{
    // The values are chosen to differ from the defaults. Since defaults are not written, a field
    // lost on the way would come back as its default and the comparison would fail.
    seitendatei::Daten d;
    d.zuspielung.adresse = QStringLiteral("udp://239.1.2.3:5000");
    d.zuspielung.dienst = QStringLiteral("DB0XYZ Relais");
    d.zuspielung.haltenMs = 3000;
    d.zuspielung.standbildMs = 10000;
    d.zuspielung.zeitlimitMin = 15;
    d.zuspielung.laufschrift = true;
    d.zuspielung.uhr = false;
    d.vorrang = Vorrang::Immer;
    QCOMPARE(seitendatei::aus(seitendatei::text(d)), d);
    // Defaults are not written; a value out of range leaves its default.
    QVERIFY(!seitendatei::text(seitendatei::Daten()).contains("Zuspielung"));
    // Each of the four numbers is out of its range, while the address beside them is good and has
    // to be read all the same.
    const seitendatei::Daten k = seitendatei::aus("[Sendung]\nZuspielung=udp://a:1\nZuspielungAbfall=5\n"
                                                  "ZuspielungHalten=-1\nVorrang=7\nZuspielungUhr=2\n");
    QCOMPARE(k.zuspielung.adresse, QStringLiteral("udp://a:1"));
    QCOMPARE(k.zuspielung.abfallMs, Zuspielangaben().abfallMs);
    QCOMPARE(k.zuspielung.haltenMs, Zuspielangaben().haltenMs);
    QCOMPARE(k.zuspielung.uhr, true);
    QCOMPARE(k.vorrang, Vorrang::WennGueltig);
    // An address with a stream key keeps the file its owner's.
    QVERIFY(seitendatei::aus("[Sendung]\nZuspielung=rtmp://s/live/geheim\n").geheim());
}

void TestZuspielung::quellen_data()
{
    QTest::addColumn<QStringList>("machen"); // ffmpeg's arguments, into the file quelle.ts
    QTest::addColumn<QString>("dienst");
    QTest::addColumn<QColor>("farbe"); // of the first picture; invalid: none comes
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<bool>("avs2"); // the file's programme map rewritten to a codec the libraries lack

    // Two seconds of one colour, 50 pictures of 720 x 576, as an input for ffmpeg; the codec is
    // added by the row.
    const auto farbe = [](const char *name) {
        return QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("color=c=%1:s=720x576:r=25:d=2").arg(QLatin1String(name))};
    };
    const QStringList h264{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                           QStringLiteral("ultrafast")};
    QTest::newRow("eine Datei") << farbe("red") + h264 << QString() << QColor(Qt::red) << QString() << false;
    QTest::newRow("MPEG-2") << farbe("blue") + QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video")} << QString()
                            << QColor(Qt::blue) << QString() << false;
    // Two inputs become two streams, each put into a programme of its own by st=: red into 10,
    // green into 20. The colour is called lime because ffmpeg's green is a darker one, while lime
    // is the full green of Qt::green.
    const QStringList zwei = farbe("red") + farbe("lime")
                             + QStringList{QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-map"),
                                           QStringLiteral("1"), QStringLiteral("-program"),
                                           QStringLiteral("program_num=10:title=Erstes:st=0"), QStringLiteral("-program"),
                                           QStringLiteral("program_num=20:title=Zweites:st=1")}
                             + h264;
    QTest::newRow("zwei Programme: das erste") << zwei << QString() << QColor(Qt::red) << QString() << false;
    QTest::newRow("zwei Programme: nach Nummer") << zwei << QStringLiteral("20") << QColor(Qt::green) << QString() << false;
    QTest::newRow("zwei Programme: nach Name") << zwei << QStringLiteral("Zweites") << QColor(Qt::green) << QString() << false;
    // An invalid colour tells quellen() to wait for an error instead of a picture.
    QTest::newRow("zwei Programme: keines so") << zwei << QStringLiteral("Drittes") << QColor()
                                              << QStringLiteral("kein Programm „Drittes“ (2 Programme)") << false;
    // Five pictures are enough here, since the size alone has to get the input refused.
    QTest::newRow("zu groß") << QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("color=c=red:s=7680x4320:r=25:d=0.2"), QStringLiteral("-c:v"),
                                            QStringLiteral("mpeg2video")}
                             << QString() << QColor() << QStringLiteral("größer als die größten 4096 x 2304") << false;
    QTest::newRow("nur Ton") << QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("sine=d=1"), QStringLiteral("-c:a"), QStringLiteral("mp2")}
                             << QString() << QColor() << QStringLiteral("hat kein Bild") << false;
    // Not ffmpeg's: bytes of nothing at all.
    QTest::newRow("Müll") << QStringList() << QString() << QColor() << QStringLiteral("Zuspielung") << false;
    QTest::newRow("ein Codec, den die Bibliotheken nicht kennen")
        << farbe("red") + h264 << QString() << QColor() << QStringLiteral("in AVS2 kodiert; das dekodieren die installierten Bibliotheken nicht") << true;
}

void TestZuspielung::quellen()
{
    FFMPEG_NOETIG();
    QFETCH(QStringList, machen);
    QFETCH(QString, dienst);
    QFETCH(QColor, farbe);
    QFETCH(QString, fehler);
    QFETCH(bool, avs2);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("quelle.ts"));
    // A row without ffmpeg arguments stands for garbage: the bytes come from a formula, so they
    // are the same on every run.
    if (machen.isEmpty()) {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray muell(300000, '\0');
        for (qsizetype i = 0; i < muell.size(); ++i)
            muell[i] = char((i * 7919) ^ (i >> 5));
        f.write(muell);
    } else {
        QVERIFY(ffmpeg(machen + QStringList{QStringLiteral("-f"), QStringLiteral("mpegts"), datei}));
        if (avs2) {
            const QByteArray umgeschrieben = alsAvs2(leseDatei(datei));
            // If ffmpeg put its programme map elsewhere or gave another stream type, nothing would
            // be rewritten and the row would quietly test plain H.264.
            QVERIFY(umgeschrieben != leseDatei(datei));
            QVERIFY(schreibeDatei(datei, umgeschrieben));
        }
    }
    Zuspielangaben a;
    a.adresse = datei;
    a.dienst = dienst;
    // The first size is for the picture itself, the second comes back in weitere. Rows without a
    // colour wait for the error instead.
    const Ausbeute aus = abwarten(a, {QSize(1000, 400), QSize(200, 200)}, 15000, !farbe.isValid());
    if (!farbe.isValid()) {
        QVERIFY(!aus.bild);
        QVERIFY2(aus.lage.fehler.contains(fehler), qPrintable(aus.lage.fehler));
        return;
    }
    QVERIFY2(aus.bild, qPrintable(aus.lage.fehler));
    // 720 x 576 of square pixels fitted into 1000 x 400, and the second into 200 x 200 as the box fits it.
    QCOMPARE(aus.bild->bild.size(), QSize(500, 400));
    // The smaller scale decides: 400/576 for the first box gives 500 x 400, and 200/720 for the
    // second gives 200 x 160.
    QCOMPARE(aus.bild->weitere.size(), 1);
    QCOMPARE(aus.bild->weitere.first().size(), QSize(200, 160));
    const QColor mitte = aus.bild->bild.pixelColor(250, 200);
    // Lossy coding and the way through YUV shift a colour a little, so each channel may be off by
    // up to 23.
    QVERIFY2(std::abs(mitte.red() - farbe.red()) < 24 && std::abs(mitte.green() - farbe.green()) < 24
                 && std::abs(mitte.blue() - farbe.blue()) < 24,
             qPrintable(mitte.name()));
    QVERIFY(aus.lage.verbunden);
    QVERIFY2(aus.lage.format.startsWith(machen.contains(QStringLiteral("mpeg2video")) ? QStringLiteral("MPEG2VIDEO 720x576")
                                                                                    : QStringLiteral("H264 720x576")),
             qPrintable(aus.lage.format));
}

void TestZuspielung::abbruchWirdGemerkt()
{
    // A UDP stream that stops and comes back: the input keeps listening (it
    // is not opened anew, so nothing of the returning signal is missed) and
    // has its pictures again at once.
    FFMPEG_NOETIG();
    // -re sends at the pace of playback, so the seconds given are the time the stream really
    // lasts, with 25 pictures in each. The caller owns the process returned.
    const auto senden = [](int sekunden) {
        auto *p = new QProcess;
        p->start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-re"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc2=s=320x240:r=25:d=%1").arg(sekunden), QStringLiteral("-c:v"),
                  QStringLiteral("mpeg2video"), QStringLiteral("-f"), QStringLiteral("mpegts"),
                  QStringLiteral("udp://127.0.0.1:47391?pkt_size=1316")});
        return p;
    };
    // Counts the pictures fetched until there are bis of them or frist ms have passed. It looks
    // every 20 ms, twice as often as the pictures come.
    const auto zaehlen = [](Zuspieler &z, int bis, int frist) {
        int bilder = 0;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < frist && bilder < bis) {
            if (z.abholen())
                ++bilder;
            QTest::qWait(20);
        }
        return bilder;
    };
    Zuspielangaben a;
    a.adresse = QStringLiteral("udp://127.0.0.1:47391");
    // The input is set up before the sender starts, as UDP does not repeat what was sent while
    // nobody listened.
    const auto z = zuspielmodul::neu(a, {QSize(320, 240)}, [] {});
    std::unique_ptr<QProcess> sender(senden(2));
    QCOMPARE(zaehlen(*z, 20, 15000), 20);
    sender->waitForFinished();
    // Gives the last pictures time to arrive and takes away one still waiting; otherwise the check
    // after the silence would find that old one.
    QTest::qWait(200);
    z->abholen();
    // Eight seconds of silence, longer than a server's stream is given.
    QTest::qWait(8000);
    QVERIFY(!z->abholen());
    sender.reset(senden(3));
    QElapsedTimer wieder;
    wieder.start();
    QCOMPARE(zaehlen(*z, 10, 10000), 10);
    // This time includes the start of ffmpeg; the ten pictures alone take about 400 ms.
    QVERIFY2(wieder.elapsed() < 2500, qPrintable(QString::number(wieder.elapsed())));
    // Silence on UDP is not to count as a loss of the source.
    QCOMPARE(z->lage().verluste, 0);
    sender->waitForFinished();
}

void TestZuspielung::imFenster()
{
    // The window with a red input in a loop: on air after the hold, the
    // ticker hidden and the picture fitted; a picture chosen meanwhile is
    // the test card that comes back; F12 takes the input off at once and
    // the side file keeps it; no input brings everything back as it was.
    FFMPEG_NOETIG();
    Aufbau a;
    QImage karte(64, 48, QImage::Format_RGB32);
    karte.fill(Qt::blue);
    QVERIFY(karte.save(a.pfad(QStringLiteral("blau.bmp")), "BMP"));
    karte.fill(Qt::green);
    QVERIFY(karte.save(a.pfad(QStringLiteral("gruen.bmp")), "BMP"));
    QVERIFY(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("color=c=red:s=720x576:r=25:d=2"), QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
                    QStringLiteral("-f"), QStringLiteral("mpegts"), a.pfad(QStringLiteral("rot.ts"))}));
    // Has to come before starten(): the answer is given by a timer from inside the event loop of
    // the modal station window, which would otherwise wait for an operator.
    beantworteStartform(a.form.get(), QStringLiteral("DL0ABC"));
    a.form->starten();
    a.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(a.form.get()));
    a.form->bild_zeigen(a.pfad(QStringLiteral("blau.bmp")));
    // Pictures load on another thread, so the colour can be checked only after this wait.
    QVERIFY(bildDa(*a.form));
    Zuspielsteuerung &z = a.form->zuspielung();
    BildBox *box = open(*a.form);
    // Draws what the box shows at its own size and reads the pixel in the middle, so it tells the
    // live picture (red) from the test cards (blue, green).
    const auto mitte = [box] { return box->gezeigt().zeichnen(box->gezeigt().groesse()).pixelColor(box->gezeigt().groesse().width() / 2, box->gezeigt().groesse().height() / 2); };
    QCOMPARE(mitte(), QColor(Qt::blue));

    Zuspielangaben angaben;
    angaben.adresse = a.pfad(QStringLiteral("rot.ts"));
    // A short hold, so that the waits further down can be short as well.
    angaben.haltenMs = 300;
    // An empty string means that the input was taken; otherwise it is the reason for the refusal.
    QCOMPARE(z.waehlen(angaben), QString());
    QTRY_VERIFY_WITH_TIMEOUT(z.live(), 10000);
    QVERIFY2(mitte().red() > 200 && mitte().blue() < 60, qPrintable(mitte().name()));
    QVERIFY(!text1(*a.form)->isVisible());
    // A valid rand goes with a picture that is fitted and not stretched. Here the input alone
    // causes it, as the menu option is still off.
    QVERIFY(box->farben().rand.isValid());
    // The live picture is fitted into the box, proportions kept.
    const QSize innen = box->zielgroesse();
    const QSize gezeigt = box->gezeigt().groesse();
    QVERIFY2(gezeigt == QSize(720, 576).scaled(innen, Qt::KeepAspectRatio), qPrintable(QStringLiteral("%1x%2 in %3x%4")
        .arg(gezeigt.width()).arg(gezeigt.height()).arg(innen.width()).arg(innen.height())));
    QCOMPARE(seitendatei::lesen(a.ordner.path()).zuspielung, angaben);

    a.form->bild_zeigen(a.pfad(QStringLiteral("gruen.bmp")));
    QVERIFY(bildDa(*a.form));
    QVERIFY(z.live());
    // gezeigtes_bild() gives the chosen test card even while the box shows the input.
    QCOMPARE(a.form->gezeigtes_bild().zeichnen(QSize(4, 4)).pixelColor(1, 1), QColor(Qt::green));

    // Pictures keep their proportions from now on, chosen while the input is on air.
    aktion(*a.form, "seitenverhaeltnis")->trigger();
    QVERIFY(box->farben().rand.isValid());
    QTest::keyClick(a.form.get(), Qt::Key_F12);
    // Checked without any wait, so the key has to take effect before keyClick() returns.
    QVERIFY(!z.live());
    QCOMPARE(mitte(), QColor(Qt::green));
    QVERIFY(text1(*a.form)->isVisible());
    // With the input off, the edge now comes from the menu option alone; switching that off below
    // makes it invalid again.
    QVERIFY(box->farben().rand.isValid());
    aktion(*a.form, "seitenverhaeltnis")->trigger();
    QVERIFY(!box->farben().rand.isValid());
    QCOMPARE(z.vorrang(), Vorrang::Testbild);
    QCOMPARE(seitendatei::lesen(a.ordner.path()).vorrang, Vorrang::Testbild);
    // Well over the hold of 300 ms: if the hold could still put the input on air, it would have
    // done so by now.
    QTest::qWait(800);
    QVERIFY(!z.live());

    QTest::keyClick(a.form.get(), Qt::Key_F12, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(z.live(), 5000);
    QCOMPARE(aktion(*a.form, "vorrang_immer")->isChecked(), true);

    // Empty settings are no error but the way to remove the input, so no message comes back.
    QCOMPARE(z.waehlen({}), QString());
    QVERIFY(!z.live());
    // Green and not blue: the picture chosen during the live input is what returns.
    QCOMPARE(mitte(), QColor(Qt::green));
    QVERIFY(text1(*a.form)->isVisible());
    QCOMPARE(z.zustand(), QStringLiteral("keine Zuspielung"));
    QVERIFY(seitendatei::lesen(a.ordner.path()).zuspielung.adresse.isEmpty());
    // An input that cannot be is refused, and what ran goes on.
    Zuspielangaben geraet;
    geraet.adresse = QStringLiteral("/dev/video97");
    QVERIFY(z.waehlen(geraet).contains(QStringLiteral("gibt es nicht")));
}

// The test class is declared in a .cpp, so the code moc generates for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(TestZuspielung)
#include "test_zuspielung.moc"
