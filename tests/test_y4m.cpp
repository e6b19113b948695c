// The video stream's format: the command line that asks for it, the header
// that tells ffmpeg what it gets, and the colours in both matrices.

#include "testpfade.h"
#include "aufruf/aufruf.h"
#include "text/aufzaehlung.h"
#include "video/dvb.h"
#include "video/videoausgang.h"
#include "video/y4m.h"

#include <QTemporaryDir>

#include <QImage>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Checks the video stream side of the program through Qt Test: reading formats and command lines,
// the YUV4MPEG2 header, the conversion to YCbCr, and the writer that carries a stream into a file.
// Qt Test runs the private slots in order of declaration, and a slot whose name ends in _data
// fills the table for the slot named without that ending, which then runs once per row. The rows
// hold both input and expected result, so a new case usually needs a row and no new code. No state
// is kept in the class; tests that need files make their own temporary folder or read the built
// manual page.
class TestY4m : public QObject
{
    Q_OBJECT
private slots:
    void formate_data();
    void formate();
    void aufrufe_data();
    void aufrufe();
    void sendeschirmAufruf();
    void ausschaltenFuerDiesenLauf();
    void hilfeUndStation();
    void handbuchNenntDieNormen_data();
    void handbuchNenntDieNormen();
    void kopf_data();
    void kopf();
    void naeheresSeitenverhaeltnis_data();
    void naeheresSeitenverhaeltnis();
    void farben_data();
    void farben();
    void nurNeueZeilen();
    void dateiGehtWeiter();
    void pruefenLaesstDasZielInRuhe();
};

// The accepted rows sit on the limits, 16x16@1 at the bottom and 1920x1080@60 at the top, and the
// refused ones lie a step outside: 15 and 1921 wide, 1081 high, 0 and 61 pictures a second. Moving
// a limit in the reader means moving both kinds of row.
void TestY4m::formate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("groesse"); // invalid: refused
    QTest::addColumn<int>("bilder");
    QTest::newRow("PAL") << "720x576@25" << QSize(720, 576) << 25;
    QTest::newRow("HD") << "1920x1080@60" << QSize(1920, 1080) << 60;
    QTest::newRow("kleinste") << "16x16@1" << QSize(16, 16) << 1;
    QTest::newRow("ungerade") << "321x241@5" << QSize(321, 241) << 5;
    // Spaces around the whole text are forgiven here, unlike in the values of --bildwechsel and
    // --sendeschirm, which are refused with a stray space.
    QTest::newRow("Leerzeichen außen") << " 640x480@30 " << QSize(640, 480) << 30;
    // Each text serves as its own row name. The default QSize() is invalid, which is how formate()
    // knows that a refusal is expected.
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
    // Comparing the two truth values catches both mistakes: a good format refused and a bad one
    // let through.
    QCOMPARE(bool(f), groesse.isValid());
    // The return keeps the empty optional from being dereferenced below. A refusal must also have
    // filled the message.
    if (!f) {
        QVERIFY(fehler.contains(QStringLiteral("Videoformat")));
        return;
    }
    QCOMPARE(QSize(f->breite, f->hoehe), groesse);
    QCOMPARE(f->bilder, bilder);
}

// A row with text in the fehler column expects a refusal, and aufrufe() then looks at nothing
// else, so its target and format are left empty. The other rows must be accepted without a message
// and match every column.
void TestY4m::aufrufe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("ziel");    // "" none
    QTest::addColumn<QString>("format");  // as W x H @ R
    QTest::addColumn<int>("wechsel");     // 0 none
    QTest::addColumn<QString>("fehler");  // part of the message; "" none
    QTest::newRow("nichts") << QStringList() << "" << "720x576@25" << 0 << "";
    // A lone dash is taken as the value of --y4m, not as another option.
    QTest::newRow("nur Ziel") << QStringList{"--y4m", "-"} << "-" << "720x576@25" << 0 << "";
    QTest::newRow("mit Format") << QStringList{"--y4m", "a.y4m", "--format", "1280x720@50"} << "a.y4m"
                                << "1280x720@50" << 0 << "";
    QTest::newRow("Bildwechsel") << QStringList{"--bildwechsel", "10", "--y4m", "-"} << "-" << "720x576@25" << 10 << "";
    QTest::newRow("Format ohne Ziel") << QStringList{"--format", "320x240@25"} << "" << "" << 0 << "nur zusammen";
    // The size 20x20 is within the limits; the rate of 99 is what gets refused, as it is above 60.
    QTest::newRow("falsches Format") << QStringList{"--y4m", "-", "--format", "20x20@99"} << "" << "" << 0 << "geht nicht";
    QTest::newRow("Bildwechsel 5") << QStringList{"--bildwechsel", "5"} << "" << "" << 0 << "1, 10, 30 oder 60";
    // The value tested is 10 with a leading space. It is refused although 10 itself is allowed, so
    // the text has to match exactly.
    QTest::newRow("Bildwechsel 010") << QStringList{"--bildwechsel", " 10"} << "" << "" << 0 << "1, 10, 30 oder 60";
    QTest::newRow("Wert fehlt") << QStringList{"--y4m"} << "" << "" << 0 << "fehlt der Wert";
    QTest::newRow("unbekannt") << QStringList{"--laut"} << "" << "" << 0 << "Unbekannte Angabe";
    QTest::newRow("16:9") << QStringList{"--y4m", "-", "--seitenverhaeltnis", "16:9"} << "-" << "720x576@25 16:9" << 0 << "";
    // The aspect ratio comes before the target and the format it depends on. Whether the options
    // fit together can therefore be judged only once the whole line has been read.
    QTest::newRow("4:3 bei NTSC") << QStringList{"--seitenverhaeltnis", "4:3", "--y4m", "-", "--format", "720x480@30"}
                                  << "-" << "720x480@30 4:3" << 0 << "";
    QTest::newRow("Seitenverhältnis bei HD") << QStringList{"--y4m", "-", "--format", "1280x720@25", "--seitenverhaeltnis", "16:9"}
                                             << "" << "" << 0 << "nur für die Rundfunkformate";
    QTest::newRow("Seitenverhältnis 5:4") << QStringList{"--y4m", "-", "--seitenverhaeltnis", "5:4"} << "" << "" << 0 << "4:3 oder 16:9";
    QTest::newRow("Seitenverhältnis ohne Ziel") << QStringList{"--seitenverhaeltnis", "4:3"} << "" << "" << 0 << "nur zusammen";
    // The encoded streams and what belongs to them.
    const QStringList ts{"--ts", "udp://10.0.0.5:1234"};
    // Two prefixes build the rows below: ts alone lacks a rate and is refused as such, while datv
    // adds a modulator setting that supplies one. Rows testing some other option start from datv,
    // so that the missing rate doesn't hide the message they look for.
    const QStringList datv = ts + QStringList{"--dvb", "s2,333,2/3,qpsk"};
    QTest::newRow("DATV") << datv << "udp://10.0.0.5:1234" << "720x576@25" << 0 << "";
    QTest::newRow("DATV alles") << datv + QStringList{"--codec", "h265", "--ton", "1khz", "--anbieter", "DARC OV", "--pmt-pid", "4096",
                                                      "--video-pid", "300", "--audio-pid", "301", "--dienst-id", "65535", "--format", "352x288@25"}
                                << "udp://10.0.0.5:1234" << "352x288@25" << 0 << "";
    QTest::newRow("Rate direkt") << ts + QStringList{"--ts-rate", "2.5M"} << "udp://10.0.0.5:1234" << "720x576@25" << 0 << "";
    QTest::newRow("RTMP") << QStringList{"--rtmp", "rtmp://s/live/k", "--ton", "stille"} << "rtmp://s/live/k" << "720x576@25" << 0 << "";
    QTest::newRow("TS ohne Rate") << ts << "" << "" << 0 << "braucht die Rate";
    QTest::newRow("zwei Videos") << datv + QStringList{"--rtmp", "rtmp://s/live/k"} << "" << "" << 0 << "nur ein Video";
    QTest::newRow("DVB ohne TS") << QStringList{"--dvb", "s2,333,2/3,qpsk"} << "" << "" << 0 << "nur zusammen";
    QTest::newRow("DVB mit y4m") << QStringList{"--y4m", "-", "--dvb", "s2,333,2/3,qpsk"} << "" << "" << 0 << "gilt nicht zusammen mit „--y4m“";
    QTest::newRow("Codec mit y4m") << QStringList{"--codec", "h264", "--y4m", "-"} << "" << "" << 0 << "gilt nicht zusammen mit „--y4m“";
    QTest::newRow("PID mit RTMP") << QStringList{"--rtmp", "rtmp://s/a/b", "--video-pid", "300"} << "" << "" << 0 << "gilt nicht zusammen mit „--rtmp“";
    QTest::newRow("falsche Norm") << ts + QStringList{"--dvb", "s3,333,2/3"} << "" << "" << 0 << "Norm „s3“";
    QTest::newRow("Rate zu klein") << ts + QStringList{"--dvb", "s,66,1/2"} << "" << "" << 0 << "mindestens";
    // The same modulator setting passes in the row DATV without a codec named. The smallest usable
    // rate thus depends on the codec, and the check needs both options.
    QTest::newRow("Rate zu klein mit MPEG-2") << datv + QStringList{"--codec", "mpeg2"} << "" << "" << 0 << "MPEG-2 nicht: es braucht mindestens";
    QTest::newRow("Codec vp9") << datv + QStringList{"--codec", "vp9"} << "" << "" << 0 << "Codec „vp9“";
    QTest::newRow("Codec groß") << datv + QStringList{"--codec", "H264"} << "" << "" << 0 << "Codec „H264“";
    QTest::newRow("Ton laut") << datv + QStringList{"--ton", "laut"} << "" << "" << 0 << "Ton „laut“";
    QTest::newRow("Morse") << datv + QStringList{"--ton", "stille,morse"} << "udp://10.0.0.5:1234" << "720x576@25" << 0 << "";
    // In morse=12/600 the first number is the speed in words per minute and the second the pitch
    // in hertz. The rows below go under each limit, with 4 words per minute and with 200 Hz.
    QTest::newRow("Morse mit Höhe, allein") << datv + QStringList{"--ton", "1khz,morse=12/600,allein"} << "udp://10.0.0.5:1234" << "720x576@25" << 0 << "";
    QTest::newRow("Morse ohne Ton") << datv + QStringList{"--ton", "kein,morse"} << "" << "" << 0 << "braucht einen Ton";
    QTest::newRow("Morse 4 WpM") << datv + QStringList{"--ton", "stille,morse=4"} << "" << "" << 0 << "„morse=4“ gibt es im Ton nicht";
    QTest::newRow("Morse 200 Hz") << datv + QStringList{"--ton", "stille,morse=20/200"} << "" << "" << 0 << "„morse=20/200“";
    QTest::newRow("Morse und Sprache") << datv + QStringList{"--ton", "stille,morse,sprache"} << "" << "" << 0 << "nicht beides";
    QTest::newRow("allein ohne Kennung") << datv + QStringList{"--ton", "stille,allein"} << "" << "" << 0 << "nur mit morse oder sprache";
    QTest::newRow("Kennung Unsinn") << datv + QStringList{"--ton", "stille,pfeifen"} << "" << "" << 0 << "„pfeifen“ gibt es im Ton nicht";
    QTest::newRow("Rate 5") << ts + QStringList{"--ts-rate", "5"} << "" << "" << 0 << "Rate „5“";
    // A fraction is accepted with a unit, as 2.5M above, but not as a plain number, where it would
    // mean part of a bit.
    QTest::newRow("Rate Bruch ohne Einheit") << ts + QStringList{"--ts-rate", "440310.5"} << "" << "" << 0 << "Rate „440310.5“";
    QTest::newRow("Rate zu groß") << ts + QStringList{"--ts-rate", "101M"} << "" << "" << 0 << "Rate „101M“";
    QTest::newRow("Rate negativ") << ts + QStringList{"--ts-rate", "-1M"} << "" << "" << 0 << "Rate";
    QTest::newRow("Rate kbit") << ts + QStringList{"--ts-rate", "440kbit"} << "" << "" << 0 << "Rate";
    QTest::newRow("Anbieter zu lang") << datv + QStringList{"--anbieter", QString(41, u'A')} << "" << "" << 0 << "zu lang";
    // Both ends of the PID range are tested. A transport stream's PID has 13 bits; DVB keeps the
    // low ones, 16 among them, for its tables, and 8191 marks null packets.
    QTest::newRow("PMT-PID 16") << datv + QStringList{"--pmt-pid", "16"} << "" << "" << 0 << "PID „16“";
    QTest::newRow("Video-PID 8191") << datv + QStringList{"--video-pid", "8191"} << "" << "" << 0 << "PID „8191“";
    // PIDs are read as plain decimal digits: neither a hexadecimal prefix nor a plus sign gets
    // through, though common number parsers accept them.
    QTest::newRow("Audio-PID hex") << datv + QStringList{"--audio-pid", "0x101"} << "" << "" << 0 << "PID „0x101“";
    QTest::newRow("PID mit Plus") << datv + QStringList{"--audio-pid", "+300"} << "" << "" << 0 << "PID";
    // Just one PID is given, so the clash is with a default: another stream uses 257 when nothing
    // is said. The comparison has to run on the final values, after the defaults are in place.
    QTest::newRow("gleiche PIDs") << datv + QStringList{"--video-pid", "257"} << "" << "" << 0 << "verschiedene PIDs";
    QTest::newRow("Dienst 0") << datv + QStringList{"--dienst-id", "0"} << "" << "" << 0 << "1 bis 65535";
    QTest::newRow("Stationsdaten") << QStringList{"--station", "a", "--rufzeichen", "DL0ABC", "--qth", "Köln"} << "" << "720x576@25" << 0 << "";
    QTest::newRow("Stationsdaten mit Video") << QStringList{"--rufzeichen", "DL0ABC", "--y4m", "-"} << "" << "" << 0 << "„--y4m“ gilt nicht zusammen mit „--rufzeichen“";
    QTest::newRow("Stationsdaten mit Sendeschirm") << QStringList{"--sendeschirm", "1", "--vorname", "Otto"} << "" << "" << 0 << "„--sendeschirm“ gilt nicht";
    // Köln passes in the row Stationsdaten, so letters outside ASCII are not refused as such. Here
    // it is letters that cannot be stored, and the user is told so instead of finding the name
    // changed later.
    QTest::newRow("QTH nicht speicherbar") << QStringList{"--qth", "\u0141\u00f3d\u017a"} << "" << "" << 0 << "nicht speichern kann";
    QTest::newRow("Rufzeichen mit Steuerzeichen") << QStringList{"--rufzeichen", "DL\n0ABC"} << "" << "" << 0 << "Steuerzeichen";
    // This row and the next give the same contradiction in both orders, since a check made while
    // reading one option would miss the other when it comes second.
    QTest::newRow("Rate gegen Modulator") << QStringList{"--ts", "-", "--dvb", "s2,333,2/3,qpsk", "--ts-rate", "2M"} << "" << "" << 0
                                          << "widerspricht „--dvb s2,333,2/3,qpsk“";
    QTest::newRow("Modulator gegen Rate") << QStringList{"--ts", "-", "--ts-rate", "2M", "--dvb", "s2,333,2/3,qpsk"} << "" << "" << 0
                                          << "widerspricht";
    QTest::newRow("Marge ohne Modulator") << QStringList{"--ts", "-", "--ts-rate", "2M", "--ts-marge", "50"} << "" << "" << 0
                                          << "„--ts-marge“ gilt nur zusammen mit „--dvb“";
    QTest::newRow("Marge zu groß") << datv + QStringList{"--ts-marge", "20000"} << "" << "" << 0 << "0 bis 10000 ppm";
    QTest::newRow("leeres Rufzeichen") << QStringList{"--rufzeichen", " "} << "" << "" << 0 << "leeres Rufzeichen";
    // The service ID has 16 bits and 0 is refused, so 65536 is the first value too large; 65535 is
    // accepted in the row DATV alles.
    QTest::newRow("Dienst 65536") << datv + QStringList{"--dienst-id", "65536"} << "" << "" << 0 << "1 bis 65535";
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
        // Part of the message is enough, so its wording can change around the tested words. On
        // failure the whole message is printed.
        QVERIFY2(a.fehler.contains(fehler), qPrintable(a.fehler));
        return;
    }
    QVERIFY2(a.fehler.isEmpty(), qPrintable(a.fehler));
    // The target counts only if a video was asked for. Without one the format still holds its
    // default, which is why rows without a target expect 720x576@25.
    QCOMPARE(a.video ? a.weg.ziel : QString(), ziel);
    const y4m::Format &f = a.weg.format;
    // Square pixels add nothing to the text, so a plain format in the table also asserts that no
    // aspect ratio was set. With 16:9 the result reads 720x576@25 16:9.
    const QString seiten = f.seiten == y4m::Seitenverhaeltnis::VierZuDrei       ? QStringLiteral(" 4:3")
                           : f.seiten == y4m::Seitenverhaeltnis::SechzehnZuNeun ? QStringLiteral(" 16:9")
                                                                                : QString();
    QCOMPARE(QStringLiteral("%1x%2@%3").arg(f.breite).arg(f.hoehe).arg(f.bilder) + seiten, format);
    // A missing option and an explicit 0 look alike here; ausschaltenFuerDiesenLauf() tells them
    // apart.
    QCOMPARE(a.bildwechsel.value_or(0), wechsel);
}

void TestY4m::hilfeUndStation()
{
    // --help and --version are answered alone; the usage names every option.
    QVERIFY(aufrufLesen({"--help"}).hilfe && aufrufLesen({"-h"}).hilfe);
    QVERIFY(aufrufLesen({"--version"}).version);
    QVERIFY(!aufrufLesen({}).hilfe && !aufrufLesen({}).version);
    // The usage and the manual page name every option of the table.
    // And the manual page names no option the program does not know.
    QFile seite(testpfad(BUILD_DIR "/flimmrix.1"));
    QVERIFY(seite.open(QIODevice::ReadOnly));
    // The source of a manual page writes an option's hyphens as a backslash and a hyphen. Without
    // undoing that, no option name would be found in it.
    const QString handbuch = QString::fromUtf8(seite.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // Guards the loop below, which would pass without checking anything if the table came back
    // empty. Raise the number freely as options are added.
    QVERIFY(aufrufAngaben().size() >= 11);
    for (const QString &angabe : aufrufAngaben()) {
        QVERIFY2(aufrufHilfe().contains(angabe), qPrintable(angabe));
        QVERIFY2(handbuch.contains(angabe), qPrintable(angabe));
    }
    // The lookbehind skips hyphens inside words, so a compound such as foo-bar does not yield an
    // option -bar. Hyphens and digits belong to the match, which takes --ts-rate whole instead of
    // stopping at --ts.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z0-9-]*"));
    for (auto treffer = option.globalMatch(handbuch); treffer.hasNext();) {
        const QString genannt = treffer.next().captured();
        QVERIFY2(aufrufAngaben().contains(genannt), qPrintable(genannt));
    }
    QCOMPARE(aufrufLesen({"--station", "/srv/atv", "--sendeschirm", "1"}).station.value_or(QString()),
             QStringLiteral("/srv/atv"));
    QVERIFY(aufrufLesen({"--station"}).fehler.contains(QStringLiteral("fehlt der Wert")));
    QVERIFY(aufrufLesen({"--laut"}).fehler.contains(QStringLiteral("flimmrix --help")));
}

void TestY4m::handbuchNenntDieNormen_data()
{
    // The manual page lists what the channels may be as the reader takes
    // them (video/dvb.cpp), and so does the usage.
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QStringList>("werte");
    // The text around %1 pins both ends of the list. An entry added to or dropped from the
    // program's table then breaks the match until the manual page follows.
    QTest::newRow("DVB-S") << QStringLiteral("DVB-S (QPSK), FEC %1.") << dvb::dvbsRaten();
    QTest::newRow("DVB-S2") << QStringLiteral("DVB-S2 mit %1,") << dvb::s2Konstellationen();
    QTest::newRow("DVB-T") << QStringLiteral("bis 100), %1,") << dvb::tKonstellationen();
    QTest::newRow("Schutzintervall") << QStringLiteral("Schutzintervall %1.") << dvb::schutzintervalle();
}

void TestY4m::handbuchNenntDieNormen()
{
    QFETCH(QString, liste);
    QFETCH(QStringList, werte);
    QFile seite(testpfad(BUILD_DIR "/flimmrix.1"));
    QVERIFY(seite.open(QIODevice::ReadOnly));
    // Manual text is wrapped, so a list may run across lines. simplified() turns each run of white
    // space into one space and lets the sentence match wherever it breaks.
    const QString handbuch = QString::fromUtf8(seite.readAll()).simplified();
    const QString erwartet = liste.arg(text::aufzaehlung(werte));
    QVERIFY2(handbuch.contains(erwartet), qPrintable(erwartet));
    // The usage is held to the bare values joined by commas, not to the prose list of the manual
    // page. The DVB-S row is left out of this second check.
    if (QTest::currentDataTag() != QLatin1String("DVB-S"))
        QVERIFY2(aufrufHilfe().contains(werte.join(QStringLiteral(", "))), qPrintable(werte.join(u' ')));
}

void TestY4m::sendeschirmAufruf()
{
    // Screen numbers start at 0, so -1 stands for a missing value; 0 as the fallback would hide
    // that the option was not read.
    QCOMPARE(aufrufLesen({"--sendeschirm", "2"}).sendeschirm.value_or(-1), 2);
    QVERIFY(!aufrufLesen({}).sendeschirm);
    for (const char *falsch : {"-1", "zwei", "17", "2 "})
        QVERIFY(aufrufLesen({"--sendeschirm", falsch}).fehler.contains(QStringLiteral("Nummer eines Bildschirms")));
}

void TestY4m::ausschaltenFuerDiesenLauf()
{
    // Whatever an option can switch on, it can switch off for this run.
    const Aufruf a = aufrufLesen({"--sendeschirm", "0", "--bildwechsel", "0", "--fernsteuerung", "aus", "--unbeaufsichtigt"});
    QVERIFY2(a.fehler.isEmpty(), qPrintable(a.fehler));
    // The fallback of -1 proves that the 0 was really given. An empty optional would mean that the
    // option was absent, which is a different thing from switching off.
    QCOMPARE(a.sendeschirm.value_or(-1), 0);
    QCOMPARE(a.bildwechsel.value_or(-1), 0);
    QVERIFY(a.ohneFernsteuerung && !a.fernsteuerung);
    QVERIFY(a.unbeaufsichtigt);
    QVERIFY(!aufrufLesen({}).unbeaufsichtigt && !aufrufLesen({}).ohneFernsteuerung);
    // The word aus must be in small letters. Anything else is read as a port, and the message
    // speaks of that.
    QVERIFY(aufrufLesen({"--fernsteuerung", "AUS"}).fehler.contains(QStringLiteral("Port")));
}

void TestY4m::kopf_data()
{
    using S = y4m::Seitenverhaeltnis;
    // The header carries the shape of a pixel, not of the picture. Width over height times that
    // shape gives the shown ratio: 720/576 is 1.25, and 1.25 times 16/15 is 4/3. For 352x576 at
    // 16:9 it is 0.611 times 32/11, or 1.778.
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<S>("seiten");
    QTest::addColumn<QByteArray>("pixel"); // the header's A field
    QTest::addColumn<double>("anzeige");   // width over height as shown
    QTest::newRow("PAL quadratisch") << QSize(720, 576) << S::Quadratisch << QByteArray("A1:1") << 1.25;
    QTest::newRow("PAL 4:3") << QSize(720, 576) << S::VierZuDrei << QByteArray("A16:15") << 4.0 / 3;
    QTest::newRow("PAL 16:9") << QSize(720, 576) << S::SechzehnZuNeun << QByteArray("A64:45") << 16.0 / 9;
    QTest::newRow("NTSC 4:3") << QSize(720, 480) << S::VierZuDrei << QByteArray("A8:9") << 4.0 / 3;
    QTest::newRow("NTSC 16:9") << QSize(720, 480) << S::SechzehnZuNeun << QByteArray("A32:27") << 16.0 / 9;
    QTest::newRow("HD") << QSize(1920, 1080) << S::Quadratisch << QByteArray("A1:1") << 16.0 / 9;
    QTest::newRow("CIF 4:3") << QSize(352, 288) << S::VierZuDrei << QByteArray("A12:11") << 4.0 / 3;
    QTest::newRow("CIF 16:9") << QSize(352, 288) << S::SechzehnZuNeun << QByteArray("A16:11") << 16.0 / 9;
    QTest::newRow("704 x 576 4:3") << QSize(704, 576) << S::VierZuDrei << QByteArray("A12:11") << 4.0 / 3;
    QTest::newRow("halbe Zeile 16:9") << QSize(352, 576) << S::SechzehnZuNeun << QByteArray("A32:11") << 16.0 / 9;
}

void TestY4m::kopf()
{
    QFETCH(QSize, groesse);
    QFETCH(y4m::Seitenverhaeltnis, seiten);
    QFETCH(QByteArray, pixel);
    QFETCH(double, anzeige);
    y4m::Format f{groesse.width(), groesse.height(), 25};
    f.seiten = seiten;
    // The header is compared byte for byte, including the closing newline, because the receiving
    // program reads size, rate and colour range from it. The rate is written as a fraction, 25:1.
    QCOMPARE(y4m::kopf(f), "YUV4MPEG2 W" + QByteArray::number(groesse.width()) + " H" + QByteArray::number(groesse.height())
                               + " F25:1 Ip " + pixel + " C420jpeg XCOLORRANGE=LIMITED\n");
    // Ratios such as 4/3 have no exact double, so the comparison allows for rounding.
    QVERIFY(qFuzzyCompare(f.anzeigeVerhaeltnis(), anzeige));
    const y4m::Format ungerade{321, 241, 5};
    // Chroma has half the size in each direction, rounded up so that the last odd column and row
    // keep a sample. For 321x241 that is 161x121, giving 77361 + 2 * 19481 = 116323 bytes.
    QCOMPARE(ungerade.bytes(), qsizetype(321 * 241 + 2 * 161 * 121));
}

void TestY4m::naeheresSeitenverhaeltnis_data()
{
    using S = y4m::Seitenverhaeltnis;
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<S>("gewaehlt");
    QTest::addColumn<double>("fenster"); // the air picture's width over height
    QTest::addColumn<S>("seiten");
    QTest::newRow("5:4-Schirm") << QSize(720, 576) << S::Quadratisch << 1.25 << S::VierZuDrei;
    // The middle is one of proportion, the root of 4/3 times 16/9, about 1.540. At 1.55 the window
    // is 1.163 times 4:3 but 16:9 only 1.147 times the window, so 16:9 wins; the plain average,
    // 1.556, would choose 4:3 and fail the next row.
    QTest::newRow("knapp unter der Mitte") << QSize(720, 576) << S::Quadratisch << 1.53 << S::VierZuDrei;
    QTest::newRow("knapp über der Mitte") << QSize(720, 576) << S::Quadratisch << 1.55 << S::SechzehnZuNeun;
    QTest::newRow("Full HD ohne Menüleiste") << QSize(720, 480) << S::Quadratisch << 1920.0 / 1030 << S::SechzehnZuNeun;
    // A ratio the user has chosen outranks the window: 1.9 alone would lead to 16:9.
    QTest::newRow("gewählt bleibt") << QSize(720, 576) << S::VierZuDrei << 1.9 << S::VierZuDrei;
    QTest::newRow("HD bleibt quadratisch") << QSize(1280, 720) << S::Quadratisch << 1.33 << S::Quadratisch;
    // Sizes outside the broadcast formats keep square pixels whatever the window looks like.
    QTest::newRow("640 x 480 bleibt quadratisch") << QSize(640, 480) << S::Quadratisch << 1.8 << S::Quadratisch;
    QTest::newRow("CIF auf 5:4-Schirm") << QSize(352, 288) << S::Quadratisch << 1.25 << S::VierZuDrei;
    QTest::newRow("QCIF auf Full HD") << QSize(176, 144) << S::Quadratisch << 1.86 << S::SechzehnZuNeun;
    QTest::newRow("320 x 240 bleibt quadratisch") << QSize(320, 240) << S::Quadratisch << 1.33 << S::Quadratisch;
}

void TestY4m::naeheresSeitenverhaeltnis()
{
    QFETCH(QSize, groesse);
    QFETCH(y4m::Seitenverhaeltnis, gewaehlt);
    QFETCH(double, fenster);
    QFETCH(y4m::Seitenverhaeltnis, seiten);
    y4m::Format f{groesse.width(), groesse.height(), 25};
    f.seiten = gewaehlt;
    QCOMPARE(y4m::mitSeiten(f, fenster).seiten, seiten);
}

void TestY4m::farben_data()
{
    // Limited range: black 16, white 235, chroma 16..240 around 128.
    QTest::addColumn<bool>("hd");
    QTest::addColumn<QColor>("farbe");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cb");
    QTest::addColumn<int>("cr");
    // Greys come out the same in both matrices, as the weights of red, green and blue add up to
    // one in each. Grey 128 gives 16 + 128 * 219 / 255 = 125.9, so 126.
    for (const bool hd : {false, true}) {
        const QByteArray m = hd ? " BT.709" : " BT.601";
        QTest::newRow("schwarz" + m) << hd << QColor(0, 0, 0) << 16 << 128 << 128;
        QTest::newRow("weiß" + m) << hd << QColor(255, 255, 255) << 235 << 128 << 128;
        QTest::newRow("grau" + m) << hd << QColor(128, 128, 128) << 126 << 128 << 128;
    }
    // The colours tell the matrices apart. Red weighs 0.299 in BT.601, so its luma is 16 + 0.299 *
    // 219 = 81; in BT.709 it weighs 0.2126, which gives 63.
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
    // The conversion is not told which matrix to use; it has to follow from the format, with
    // 1280x720 giving BT.709 and 720x576 giving BT.601.
    const y4m::Format f = hd ? y4m::Format{1280, 720, 25} : y4m::Format{720, 576, 25};
    QImage bild(f.breite, f.hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray rahmen(f.bytes(), '\0');
    y4m::umwandeln(bild, f, rahmen, 0, f.hoehe);
    // Plain char may be signed, and 235 would then read as a negative number.
    const auto *d = reinterpret_cast<const uchar *>(rahmen.constData());
    // The frame holds three planes one after another: luma, Cb, Cr. For 720x576 luma takes 414720
    // bytes and each chroma plane 103680, so Cb starts at 414720 and Cr at 518400.
    const qsizetype luma = qsizetype(f.breite) * f.hoehe;
    const qsizetype chroma = qsizetype(f.chromaBreite()) * f.chromaHoehe();
    // First, middle and last sample show that the whole plane was filled. One step of difference
    // is allowed for rounding.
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
    // The filler 0x55 is 85, which differs from the 235 and 128 that white produces, so touched
    // and untouched bytes cannot be confused.
    QByteArray rahmen(f.bytes(), '\x55');
    // The end row is exclusive. Rows 11 to 13 are asked for, and row 11 shares its chroma with row
    // 10, so luma rows 10 to 13 and chroma rows 5 and 6 get written.
    y4m::umwandeln(bild, f, rahmen, 11, 14);
    const auto *d = reinterpret_cast<const uchar *>(rahmen.constData());
    for (int zeile = 0; zeile < f.hoehe; ++zeile)
        QCOMPARE(int(d[zeile * f.breite + 5]), zeile >= 10 && zeile < 14 ? 235 : 0x55);
    const qsizetype luma = qsizetype(f.breite) * f.hoehe;
    for (int zeile = 0; zeile < f.chromaHoehe(); ++zeile)
        QCOMPARE(int(d[luma + zeile * f.chromaBreite()]), zeile >= 5 && zeile < 7 ? 128 : 0x55);
}

void TestY4m::pruefenLaesstDasZielInRuhe()
{
    // A target is checked before a stream starts, and again for every choice
    // that may be overtaken: a recording there stays whole, a missing file
    // is not made; what cannot take a stream is said.
    QTemporaryDir ordner;
    const QString aufnahme = ordner.filePath(QStringLiteral("aufnahme.y4m"));
    {
        // The inner block closes the file, so its bytes are on disk before the target is checked.
        QFile f(aufnahme);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("YUV4MPEG2 W64 H48 F25:1\n");
    }
    // An empty optional means there is no objection; otherwise it holds the message for the user.
    QCOMPARE(Videoausgang::pruefen(aufnahme), std::optional<QString>());
    // The line written above has 24 bytes. A check that opened the file for writing and truncated
    // it would leave 0.
    QCOMPARE(QFileInfo(aufnahme).size(), qint64(24));
    const QString neu = ordner.filePath(QStringLiteral("neu.y4m"));
    QCOMPARE(Videoausgang::pruefen(neu), std::optional<QString>());
    QVERIFY(!QFileInfo::exists(neu));
    QVERIFY(Videoausgang::pruefen(ordner.filePath(QStringLiteral("fehlt/a.y4m"))).value_or(QString()).contains(QStringLiteral("Den Ordner gibt es nicht")));
    QVERIFY(Videoausgang::pruefen(ordner.path()).value_or(QString()).contains(QStringLiteral("Dort liegt ein Ordner")));
}

// A class with Q_OBJECT declared in a .cpp file needs its generated moc code included in that same
// file, or the program won't link.
QTEST_MAIN(TestY4m)
#include "test_y4m.moc"

void TestY4m::dateiGehtWeiter()
{
    // A file stream that ended (a full disk) goes on after its last whole
    // frame when it starts again: one header, no frame cut in half, nothing
    // lost that was written whole.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("aufnahme.y4m"));
    const y4m::Format f{16, 16, 25};
    const QByteArray kopf = y4m::kopf(f);
    const QByteArray rahmen(f.bytes(), '\x42');
    // Handed over as soon as the writer has room.
    const auto abgeben = [](Videoausgang &v, const QByteArray &r) {
        // schreiben() returns false while it cannot take the frame. It is tried again for up to
        // five seconds with events processed in between, so a slow disk does not fail the test.
        return QTest::qWaitFor([&] { return v.schreiben(r); }, 5000);
    };
    // Carries the length of the whole frames from the first writer to the second, which resumes
    // there.
    qint64 ganz = 0;
    {
        Videoausgang a(pfad, kopf);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(abgeben(a, rahmen), qPrintable(a.fehler()));
        // Writing finishes some time after schreiben() has accepted a frame, so the count is
        // polled. It covers the header and, for each frame, the frame line plus 384 bytes: 256
        // luma and twice 64 chroma.
        QTRY_COMPARE(a.ganzGeschrieben(), kopf.size() + 2 * (y4m::rahmenZeile.size() + rahmen.size()));
        ganz = a.ganzGeschrieben();
    }
    {
        // What the full disk left: half a frame.
        QFile halb(pfad);
        QVERIFY(halb.open(QIODevice::Append));
        // The frame line with 100 of the 384 bytes. The first writer is already gone by now, so
        // nothing else is writing to the file.
        halb.write(y4m::rahmenZeile + rahmen.left(100));
    }
    {
        // With a starting length given, the writer must drop what lies beyond it and write no
        // second header. Its count goes on from that length instead of starting at 0.
        Videoausgang b(pfad, kopf, ganz);
        QVERIFY(abgeben(b, QByteArray(f.bytes(), '\x43')));
        QTRY_COMPARE(b.ganzGeschrieben(), ganz + y4m::rahmenZeile.size() + rahmen.size());
    }
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray alles = datei.readAll();
    // One header and three frames exactly: were the half frame still there, the file would be
    // longer by its frame line and 100 bytes.
    QCOMPARE(alles.size(), kopf.size() + 3 * (y4m::rahmenZeile.size() + rahmen.size()));
    QCOMPARE(alles.count("YUV4MPEG2"), 1);
    // The picture bytes are 0x42 and 0x43 throughout and cannot form this text by chance, so the
    // count is that of real frame lines.
    QCOMPARE(alles.count("FRAME\n"), 3);
    // The last frame has its own filler, which shows that the new frame stands whole at the end
    // and not one of the two older ones.
    QVERIFY(alles.endsWith(y4m::rahmenZeile + QByteArray(f.bytes(), '\x43')));
    // Resuming needs a file to go back to. What has already gone out to the target - cannot be cut
    // back, so such a stream must not be reopened.
    QVERIFY(!sendeweg::Weg::y4mNach(f, QStringLiteral("-")).wiederOeffenbar());
}
