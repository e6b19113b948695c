// The transport stream rate from a modulator's settings, against the
// standards' own figures: DVB-S2's spectral efficiencies (bits per symbol,
// at 1000 kS/s the rate in Mbit/s), DVB-T's table of useful bit rates at
// 8 MHz (Mbit/s, two decimals), and the reference values of our DATV
// bands. And every way an operator can mistype them.

#include "video/dvb.h"
#include "video/pcrvorzug.h"
#include "video/sdt.h"
#include "video/sendeweg.h"
#include "video/tdt.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

// Checks the arithmetic and packet handling behind a DVB transport stream. Settings strings go
// through dvb::tsRate or tsRateGenau and are compared with tabulated rates, or must fail with a
// fitting message. haushalt carries such a rate on into sendeweg::raten and tests the resulting
// plan against timing and buffer limits. Two further tests work on 188-byte packets: PcrVorzug,
// which holds tables back until it knows whether a PCR must pass them, and the time tables TDT and
// TOT, decoded here byte by byte. The tests share no state; each builds its own input.
class TestDvb : public QObject
{
    Q_OBJECT
private slots:
    void zeitTafeln_data();
    void zeitTafeln();
    void pcrVorDenTafeln();
    void referenz_data();
    void referenz();
    void s2_data();
    void s2();
    void t_data();
    void t();
    void falsch_data();
    void falsch();
    void haushalt_data();
    void haushalt();
};

void TestDvb::referenz_data()
{
    QTest::addColumn<QString>("norm");
    QTest::addColumn<qint64>("rate");
    QTest::newRow("S2 333 QPSK 2/3") << "s2,333,2/3,qpsk" << qint64(440310);
    QTest::newRow("S 333 1/2") << "s,333,1/2" << qint64(306882);
    // DVB-S, every code rate at 27500 kS/s, as the satellite tables give them.
    QTest::newRow("S 27500 1/2") << "s,27500,1/2" << qint64(25343137);
    // 27.5 million symbols of two bits, times 2/3 for the inner code and 188/204 for the
    // Reed-Solomon bytes, is 33790849.67 bit/s. tsRate drops the fraction; rounding would give
    // 33790850.
    QTest::newRow("S 27500 2/3") << "s,27500,2/3" << qint64(33790849);
    QTest::newRow("S 27500 3/4") << "s,27500,3/4" << qint64(38014705);
    QTest::newRow("S 27500 5/6") << "s,27500,5/6" << qint64(42238562);
    QTest::newRow("S 27500 7/8") << "s,27500,7/8" << qint64(44350490);
    // The fraction is written with a point, since the comma separates the fields.
    QTest::newRow("S 1500,5 3/4") << "s,1500.5,3/4" << qint64(2074220);
    // The order of kurz and piloten is free.
    QTest::newRow("S2 beide Reihenfolgen") << "s2,1000,1/2,qpsk,piloten,kurz" << qint64(830585);
}

void TestDvb::referenz()
{
    QFETCH(QString, norm);
    QFETCH(qint64, rate);
    QString fehler;
    // Compares whole optionals, so a refused setting fails the row instead of being dereferenced.
    // After success the message must still be empty.
    QCOMPARE(dvb::tsRate(norm, &fehler), std::optional<qint64>(rate));
    QVERIFY(fehler.isEmpty());
}

void TestDvb::s2_data()
{
    QTest::addColumn<QString>("konstellation");
    QTest::addColumn<QString>("fec");
    QTest::addColumn<double>("normal");
    QTest::addColumn<double>("normalPiloten");
    QTest::addColumn<double>("kurz"); // 0: no short frame
    QTest::addColumn<double>("kurzPiloten");
    // Pilots cost rate, and so do short frames: QPSK 1/2 falls from 0.988858 to 0.965327 with
    // pilots and to 0.848840 with short frames. The 9/10 rows have zeros because that code rate is
    // refused with short frames.
    const struct
    {
        const char *k, *fec;
        double n, np, s, sp;
    } tafel[] = {
        {"qpsk", "1/4", 0.490243, 0.478577, 0.365324, 0.357467},  {"qpsk", "1/3", 0.656448, 0.640827, 0.629060, 0.615532},
        {"qpsk", "2/5", 0.789412, 0.770627, 0.760928, 0.744564},  {"qpsk", "1/2", 0.988858, 0.965327, 0.848840, 0.830585},
        {"qpsk", "3/5", 1.188304, 1.160026, 1.156532, 1.131661},  {"qpsk", "2/3", 1.322253, 1.290788, 1.288400, 1.260693},
        {"qpsk", "3/4", 1.487473, 1.452076, 1.420269, 1.389725},  {"qpsk", "4/5", 1.587196, 1.549426, 1.508181, 1.475747},
        {"qpsk", "5/6", 1.654663, 1.615288, 1.596093, 1.561768},  {"qpsk", "8/9", 1.766451, 1.724416, 1.727961, 1.690800},
        {"qpsk", "9/10", 1.788612, 1.746049, 0, 0},               {"8psk", "3/5", 1.779991, 1.739569, 1.725319, 1.692033},
        {"8psk", "2/3", 1.980636, 1.935658, 1.922040, 1.884959},  {"8psk", "3/4", 2.228124, 2.177525, 2.118761, 2.077885},
        {"8psk", "5/6", 2.478562, 2.422276, 2.381056, 2.335120},  {"8psk", "8/9", 2.646012, 2.585924, 2.577778, 2.528046},
        {"8psk", "9/10", 2.679207, 2.618365, 0, 0},               {"16apsk", "2/3", 2.637201, 2.574613, 2.548792, 2.505223},
        {"16apsk", "3/4", 2.966728, 2.896320, 2.809662, 2.761633}, {"16apsk", "4/5", 3.165623, 3.090495, 2.983575, 2.932574},
        {"16apsk", "5/6", 3.300184, 3.221863, 3.157488, 3.103514}, {"16apsk", "8/9", 3.523143, 3.439530, 3.418357, 3.359924},
        {"16apsk", "9/10", 3.567342, 3.482680, 0, 0},              {"32apsk", "3/4", 3.703295, 3.623332, 3.493093, 3.419165},
        {"32apsk", "4/5", 3.951571, 3.866247, 3.709309, 3.630805}, {"32apsk", "5/6", 4.119540, 4.030589, 3.925526, 3.842446},
        {"32apsk", "8/9", 4.397854, 4.302894, 4.249850, 4.159906}, {"32apsk", "9/10", 4.453027, 4.356875, 0, 0},
    };
    for (const auto &z : tafel)
        QTest::addRow("%s %s", z.k, z.fec) << z.k << z.fec << z.n << z.np << z.s << z.sp;
}

void TestDvb::s2()
{
    QFETCH(QString, konstellation);
    QFETCH(QString, fec);
    const QString norm = QStringLiteral("s2,1000,%1,%2").arg(fec, konstellation);
    // The checks inside return from the lambda, not from s2. A failure in one variant is recorded,
    // and the calls for the other variants still run.
    const auto pruefe = [](const QString &text, double mbits) {
        QString fehler;
        const auto r = dvb::tsRateGenau(text, &fehler);
        // An exact comparison is fine here: the zero comes unchanged from the table and marks a
        // combination that must be refused, with the short frame named as the reason.
        if (mbits == 0) {
            QVERIFY2(!r, qPrintable(text));
            QVERIFY(fehler.contains(QStringLiteral("kurzen Rahmen")));
            return;
        }
        QVERIFY2(r, qPrintable(text + u' ' + fehler));
        // The table has six decimals, so a correct rate may be off by 0.5e-6 from rounding alone;
        // the limit of 0.6e-6 leaves a little room for that. This needs the unrounded tsRateGenau,
        // whose result is in bit/s.
        QVERIFY2(qAbs(*r / 1e6 - mbits) < 0.6e-6, qPrintable(QStringLiteral("%1: %2").arg(text).arg(*r / 1e6, 0, 'f', 7)));
    };
    QFETCH(double, normal);
    QFETCH(double, normalPiloten);
    QFETCH(double, kurz);
    QFETCH(double, kurzPiloten);
    pruefe(norm, normal);
    pruefe(norm + QStringLiteral(",piloten"), normalPiloten);
    pruefe(norm + QStringLiteral(",kurz"), kurz);
    pruefe(norm + QStringLiteral(",kurz,piloten"), kurzPiloten);
}

void TestDvb::t_data()
{
    QTest::addColumn<QString>("konstellation");
    QTest::addColumn<QString>("fec");
    QTest::addColumn<QList<double>>("mbits"); // guard 1/4, 1/8, 1/16, 1/32
    // A shorter guard interval leaves more time for data: the symbol is stretched by 1 + guard.
    // For 64qam 7/8, 26.13 * 1.25 / 1.03125 gives 31.67, the last value of its row.
    const struct
    {
        const char *k, *fec;
        QList<double> m;
    } tafel[] = {
        {"qpsk", "1/2", {4.98, 5.53, 5.85, 6.03}},      {"qpsk", "2/3", {6.64, 7.37, 7.81, 8.04}},
        {"qpsk", "3/4", {7.46, 8.29, 8.78, 9.05}},      {"qpsk", "5/6", {8.29, 9.22, 9.76, 10.05}},
        {"qpsk", "7/8", {8.71, 9.68, 10.25, 10.56}},    {"16qam", "1/2", {9.95, 11.06, 11.71, 12.06}},
        {"16qam", "2/3", {13.27, 14.75, 15.61, 16.09}}, {"16qam", "3/4", {14.93, 16.59, 17.56, 18.10}},
        {"16qam", "5/6", {16.59, 18.43, 19.52, 20.11}}, {"16qam", "7/8", {17.42, 19.35, 20.49, 21.11}},
        {"64qam", "1/2", {14.93, 16.59, 17.56, 18.10}}, {"64qam", "2/3", {19.91, 22.12, 23.42, 24.13}},
        {"64qam", "3/4", {22.39, 24.88, 26.35, 27.14}}, {"64qam", "5/6", {24.88, 27.65, 29.27, 30.16}},
        {"64qam", "7/8", {26.13, 29.03, 30.74, 31.67}},
    };
    for (const auto &z : tafel)
        QTest::addRow("%s %s", z.k, z.fec) << z.k << z.fec << z.m;
}

void TestDvb::t()
{
    QFETCH(QString, konstellation);
    QFETCH(QString, fec);
    QFETCH(QList<double>, mbits);
    const QStringList schutz{QStringLiteral("1/4"), QStringLiteral("1/8"), QStringLiteral("1/16"), QStringLiteral("1/32")};
    for (int i = 0; i < 4; ++i) {
        // For DVB-T the constellation comes before the code rate; the s2 strings have them the
        // other way round.
        const QString norm = QStringLiteral("t,8000,%1,%2,%3").arg(konstellation, fec, schutz[i]);
        const auto r = dvb::tsRateGenau(norm, nullptr);
        // 0.005 is half of the table's last decimal, the most that rounding can account for.
        QVERIFY2(r && qAbs(*r / 1e6 - mbits[i]) <= 0.005, qPrintable(norm));
        // The rate goes with the bandwidth: ATV's 2 MHz carry a quarter,
        // 7 MHz seven eighths.
        const auto schmal = dvb::tsRateGenau(QStringLiteral("t,2000,%1,%2,%3").arg(konstellation, fec, schutz[i]), nullptr);
        QVERIFY(schmal && qAbs(*schmal * 4 - *r) < 1);
        const auto sieben = dvb::tsRateGenau(QStringLiteral("t,7000,%1,%2,%3").arg(konstellation, fec, schutz[i]), nullptr);
        // Multiplied out instead of divided, so the difference is eight times that of the 7 MHz
        // rate: under 8 here means under 1 bit/s there.
        QVERIFY(sieben && qAbs(*sieben * 8 - *r * 7) < 8);
    }
}

void TestDvb::falsch_data()
{
    QTest::addColumn<QString>("norm");
    QTest::addColumn<QString>("grund"); // a part of the German message
    QTest::newRow("leer") << "" << "Norm";
    QTest::newRow("unbekannte Norm") << "c,333,1/2" << "Norm „c“";
    // Names are matched with their case, so S2 is not s2.
    QTest::newRow("Großbuchstaben") << "S2,333,2/3,qpsk" << "Norm";
    QTest::newRow("S zu wenig") << "s,333" << "s,SYMBOLRATE,FEC";
    QTest::newRow("S zu viel") << "s,333,1/2,qpsk" << "s,SYMBOLRATE,FEC";
    QTest::newRow("S 3/5") << "s,333,3/5" << "1/2, 2/3, 3/4, 5/6 oder 7/8";
    QTest::newRow("FEC 0,5") << "s,333,0.5" << "Coderate";
    QTest::newRow("FEC 2/2") << "s,333,2/2" << "Coderate";
    // Spaces around a field are not trimmed away but make it invalid.
    QTest::newRow("FEC Leerzeichen") << "s,333, 1/2" << "Coderate";
    QTest::newRow("SR zu klein") << "s,9,1/2" << "Symbolrate „9“";
    QTest::newRow("SR zu groß") << "s,45001,1/2" << "Symbolrate";
    QTest::newRow("SR negativ") << "s,-333,1/2" << "Symbolrate";
    // A decimal comma splits the symbol rate into two fields. The complaint is therefore about the
    // form of the whole setting, not about the number.
    QTest::newRow("SR Komma") << "s,333,5,1/2" << "s,SYMBOLRATE,FEC";
    // A general number parser would take 3e2 as 300; here digits with an optional short fraction
    // are wanted.
    QTest::newRow("SR Exponent") << "s,3e2,1/2" << "Symbolrate";
    QTest::newRow("SR vier Stellen") << "s,333.3333,1/2" << "Symbolrate";
    QTest::newRow("SR Punkt am Ende") << "s,333.,1/2" << "Symbolrate";
    // U+0663 is the Arabic-Indic digit three. Unicode counts it as a digit, so a check by
    // character class would let it pass.
    QTest::newRow("SR arabische Ziffern") << QString::fromUtf8("s,\u0663\u0663\u0663,1/2") << "Symbolrate";
    QTest::newRow("SR Leerzeichen") << "s, 333,1/2" << "Symbolrate";
    QTest::newRow("S2 ohne Konstellation") << "s2,333,2/3" << "KONSTELLATION";
    QTest::newRow("S2 64qam") << "s2,333,2/3,64qam" << "Konstellation „64qam“";
    QTest::newRow("S2 8PSK 1/2") << "s2,333,1/2,8psk" << "3/5, 2/3, 3/4, 5/6, 8/9, 9/10";
    // 4/5 is valid for QPSK, as 2/3 in the next row is for 8PSK: the permitted code rates depend
    // on the constellation.
    QTest::newRow("S2 8PSK 4/5") << "s2,333,4/5,8psk" << "Coderate „4/5“";
    QTest::newRow("S2 32APSK 2/3") << "s2,333,2/3,32apsk" << "Coderate";
    QTest::newRow("S2 9/10 kurz") << "s2,333,9/10,qpsk,kurz" << "kurzen Rahmen";
    QTest::newRow("S2 kurz doppelt") << "s2,333,1/2,qpsk,kurz,kurz" << "je einmal";
    QTest::newRow("S2 Unbekanntes") << "s2,333,1/2,qpsk,lang" << "„lang“";
    QTest::newRow("S2 7/8") << "s2,333,7/8,qpsk" << "Coderate";
    QTest::newRow("T zu wenig") << "t,8000,64qam,2/3" << "SCHUTZINTERVALL";
    // The bandwidth is given in kHz, so 8 MHz has to be written 8000.
    QTest::newRow("T Bandbreite MHz") << "t,8,64qam,2/3,1/4" << "Bandbreite „8“";
    QTest::newRow("T Bandbreite zu groß") << "t,9000,64qam,2/3,1/4" << "Bandbreite";
    // Unlike the symbol rate, which may be 1500.5, the bandwidth takes no fraction.
    QTest::newRow("T Bandbreite Bruch") << "t,2000.5,qpsk,1/2,1/4" << "Bandbreite";
    QTest::newRow("T 256qam") << "t,8000,256qam,2/3,1/4" << "Konstellation";
    QTest::newRow("T 8psk") << "t,8000,8psk,2/3,1/4" << "Konstellation";
    QTest::newRow("T FEC 9/10") << "t,8000,qpsk,9/10,1/4" << "Coderate";
    QTest::newRow("T Schutz 1/2") << "t,8000,qpsk,1/2,1/2" << "Schutzintervall „1/2“";
    // 2/8 equals 1/4 in value, but the interval has to be written in its usual form.
    QTest::newRow("T Schutz 2/8") << "t,8000,qpsk,1/2,2/8" << "Schutzintervall";
}

void TestDvb::falsch()
{
    QFETCH(QString, norm);
    QFETCH(QString, grund);
    QString fehler;
    QVERIFY(!dvb::tsRate(norm, &fehler));
    // Compares a fragment of the message, so its wording can change around the part that tells the
    // operator what is wrong.
    QVERIFY2(fehler.contains(grund), qPrintable(fehler));
}

void TestDvb::haushalt_data()
{
    // What the rate budget must give whatever the channel: PAT and PMT
    // within 0.5 s and the SDT within 2 s though each may go two packets
    // late, the PCR within 40 ms (usual channels) or 100 ms (narrow ones)
    // though it may go three packets late, the sound within a receiver's
    // buffer of 3584 bytes, SD MPEG-2 within Main Level; and a refusal that
    // names the smallest rate that works.
    QTest::addColumn<QString>("norm");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("ton");
    QTest::addColumn<QString>("abgelehnt"); // empty: taken
    QTest::newRow("333 kS/s") << "s2,333,2/3,qpsk" << "720x576@25" << "h264" << "1khz" << "";
    QTest::newRow("125 kS/s, CIF, Ton") << "s2,125,2/3,qpsk" << "352x288@25" << "h264" << "1khz" << "";
    QTest::newRow("66 kS/s, CIF, H.265") << "s2,66,2/3,qpsk" << "352x288@25" << "h265" << "kein" << "";
    QTest::newRow("250 kS/s, CIF, Ton") << "s2,250,2/3,qpsk" << "352x288@25" << "h264" << "1khz" << "";
    QTest::newRow("2 Mbit/s mit 64k Ton") << "s2,1500,2/3,qpsk" << "720x576@25" << "h264" << "1khz" << "";
    QTest::newRow("MPEG-2 breit") << "s2,27500,3/4,8psk" << "720x576@25" << "mpeg2" << "kein" << "";
    QTest::newRow("DVB-T 8 MHz, HD") << "t,8000,64qam,2/3,1/4" << "1920x1080@25" << "h264" << "1khz" << "";
    // The refusal must also name a setting that would work at this rate; at 33 kS/s, in the next
    // row, there is none.
    QTest::newRow("66 kS/s, PAL") << "s2,66,2/3,qpsk" << "720x576@25" << "h264" << "1khz"
                                  << "176x144@25 in H.265 ohne Ton";
    QTest::newRow("33 kS/s") << "s2,33,2/3,qpsk" << "352x288@25" << "h265" << "kein" << "mit keiner Einstellung";
}

void TestDvb::haushalt()
{
    QFETCH(QString, norm);
    QFETCH(QString, format);
    QFETCH(QString, codec);
    QFETCH(QString, ton);
    QFETCH(QString, abgelehnt);
    sendeweg::Weg w;
    w.art = sendeweg::Art::Ts;
    w.ziel = QStringLiteral("-");
    w.norm = norm;
    // These optionals are dereferenced unchecked, here and in the next three lines. A new row must
    // therefore use a norm, format, codec and sound that can be read.
    w.tsRate = *dvb::tsRate(norm, nullptr);
    w.format = *y4m::formatLesen(format, nullptr);
    w.codec = *sendeweg::codecLesen(codec, nullptr);
    w.ton = *sendeweg::tonLesen(ton, nullptr);
    QString fehler;
    const auto r = sendeweg::raten(w, &fehler);
    if (!abgelehnt.isEmpty()) {
        QVERIFY(!r);
        // The message has to give the smallest working rate as well, recognised by its unit.
        QVERIFY2(fehler.contains(abgelehnt) && fehler.contains(QStringLiteral("kbit/s")), qPrintable(fehler));
        return;
    }
    QVERIFY2(r, qPrintable(fehler));
    // The margin is in millionths of the rate and rounded up before it is taken off. Were it 100,
    // a rate of 440310 would give 44.031, and adding 999999 before the integer division makes that
    // 45.
    QCOMPARE(r->ts, w.tsRate - (w.tsRate * sendeweg::margeVorgabe + 999999) / 1000000);
    const sendeweg::Multiplex &m = r->mux;
    // Duration of one packet in seconds: 1504 bits over the rate, about 4.3 ms at 349 kbit/s. The
    // limits below add two or three of these for packets that go out late.
    const double paketS = 188 * 8.0 / double(r->ts);
    QVERIFY(m.patPeriodeS + 2 * paketS <= 0.5);
    QVERIFY(m.sdtPeriodeS + 2 * paketS <= 2.0);
    // 349 kbit/s divides narrow channels from usual ones. Just there, three late packets take
    // about 13 ms, which leaves 27 ms of the 40 for the PCR period.
    const double pcrGrenze = r->ts < 349000 ? 100 : 40;
    QVERIFY2(m.pcrPeriodeMs + 3 * paketS * 1000 <= pcrGrenze, qPrintable(QString::number(m.pcrPeriodeMs)));
    QVERIFY(r->video > 0 && r->video < r->ts);
    if (r->audio) {
        // An audio frame of 1152 samples lasts 24 ms at 48 kHz. The receiver holds the sound for
        // the delay plus one PES packet; at 64 kbit/s its 3584 bytes would last 448 ms.
        const double pesS = m.tonRahmenJePes * 1152 / 48000.0;
        QVERIFY((m.verzugMs / 1000.0 + pesS) * r->audio / 8 <= 3584);
    }
    // The video buffer's span must be shorter than the delay, given in milliseconds and converted
    // here.
    QVERIFY(m.vbvSekunden < m.verzugMs / 1000.0);
    if (w.codec == sendeweg::Codec::Mpeg2) {
        QVERIFY(r->video <= 15000000);
        // The buffer limit is in bits, as rate times seconds. At the full 15 Mbit/s it allows
        // about 0.122 s.
        QVERIFY(r->video * m.vbvSekunden <= 1835008);
    }
}

void TestDvb::pcrVorDenTafeln()
{
    // 87 kbit/s, 17.3 ms a packet: a PCR may come at most five packets after
    // the last. Behind three tables it would come six after: it goes ahead
    // of one of them, its PCR set back by a packet; where the tables leave
    // it in time, or a packet carries no PCR, all keep their places.
    const auto paket = [](int pid, std::optional<qint64> pcr = std::nullopt) {
        QByteArray p(188, '\xFF');
        p[0] = 0x47;
        p[1] = char(pid >> 8);
        p[2] = char(pid);
        p[3] = char(pcr ? 0x30 : 0x10);
        if (pcr) {
            p[4] = 7;
            p[5] = 0x10;
            PcrVorzug::pcrSetzen(p, *pcr);
        }
        return p;
    };
    const qint64 rate = 87000;
    // Ticks of the 27 MHz clock per packet: 1504 * 27000000 / 87000, rounded to 466759. Moving a
    // packet one place forward means taking this much off its PCR.
    const qint64 jePaket = std::llround(188 * 8 * 27e6 / rate);
    PcrVorzug v(4095, rate, 100);
    // 25 seconds plus 123 ticks. A PCR is stored as a 90 kHz count and a remainder below 300, and
    // 123 makes sure that the remainder is kept too.
    const qint64 pcr = 27000000LL * 25 + 123;
    const QByteArray sdt = paket(0x11), pat = paket(0), pmt = paket(4095), video = paket(0x100);
    QCOMPARE(v.weiter(paket(0x100, pcr)).size(), 1);
    QCOMPARE(v.weiter(video), QList<QByteArray>{video});
    QCOMPARE(v.weiter(video), QList<QByteArray>{video});
    // Tables are held back and yield an empty list until the next packet that is not a table. The
    // order of the calls matters, since each one changes v.
    QVERIFY(v.weiter(sdt).isEmpty() && v.weiter(pat).isEmpty() && v.weiter(pmt).isEmpty());
    // Counted from the first PCR, two video packets and three tables put this one at place 6. It
    // moves ahead of the PMT to place 5, so its PCR becomes pcr + 5 * jePaket.
    const QList<QByteArray> raus = v.weiter(paket(0x100, pcr + 6 * jePaket));
    QCOMPARE(raus.size(), 4);
    QCOMPARE(raus[0], sdt);
    QCOMPARE(raus[1], pat);
    QCOMPARE(PcrVorzug::pcr(raus[2]), std::optional<qint64>(pcr + 5 * jePaket));
    QCOMPARE(raus[3], pmt);
    // Two tables, a PCR in time behind them: unchanged.
    QVERIFY(v.weiter(pat).isEmpty() && v.weiter(pmt).isEmpty());
    // The last PCR went out at place 5 and the PMT at 6, so these tables take 7 and 8 and this PCR
    // 9. That is four packets after the last, within the five allowed.
    QCOMPARE(v.weiter(paket(0x100, pcr + 9 * jePaket)), (QList<QByteArray>{pat, pmt, paket(0x100, pcr + 9 * jePaket)}));
    QVERIFY(v.weiter(sdt).isEmpty());
    QCOMPARE(v.weiter(paket(0x101)), (QList<QByteArray>{sdt, paket(0x101)}));
    QVERIFY(v.weiter(sdt).isEmpty());
    // At the end of the stream rest hands out what is still held and empties the store, so the
    // second call returns nothing.
    QCOMPARE(v.rest(), QList<QByteArray>{sdt});
    QVERIFY(v.rest().isEmpty());
    // The clock's wrap (33 bits at 90 kHz, times 300).
    QByteArray p = paket(0x100, 5);
    PcrVorzug::pcrSetzen(p, -10);
    // A negative value counts back from the wrap: -10 becomes 2576980377600 - 10. Taking a
    // packet's time off a PCR just past the wrap can lead to such a value.
    QCOMPARE(PcrVorzug::pcr(p), std::optional<qint64>((qint64(1) << 33) * 300 - 10));
}

void TestDvb::zeitTafeln_data()
{
    // A moment in Berlin, and what the TOT says: the offset now, when it
    // changes (UTC) and to what.
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("jetzt");
    QTest::addColumn<QString>("wechsel");
    QTest::addColumn<QString>("dann");
    const auto um = [](int tag, int monat, int h, int m, int s) {
        return QDateTime(QDate(2027, monat, tag), QTime(h, m, s), Qt::UTC);
    };
    // The arguments are day, then month: 4 January, 02:00:07. The offsets are BCD digits for hours
    // and minutes, so 0100 is one hour ahead of UTC.
    QTest::newRow("Winter") << um(4, 1, 2, 0, 7) << "0100" << "2027-03-28 01:00:00" << "0200";
    QTest::newRow("Sommer") << um(1, 7, 23, 59, 59) << "0200" << "2027-10-31 01:00:00" << "0100";
}

void TestDvb::zeitTafeln()
{
    QFETCH(QDateTime, utc);
    QFETCH(QString, jetzt);
    QFETCH(QString, wechsel);
    QFETCH(QString, dann);
    const auto bcdZeit = [](const QByteArray &b, int ab) {
        // The date is a 16-bit Modified Julian Day, high byte first. Qt's Julian day for the same
        // date is larger by 2400001: 51544 gives 2451545, which is 1 January 2000. The time bytes
        // are BCD, so printing them as hex yields the decimal digits.
        const int mjd = (uchar(b[ab]) << 8) | uchar(b[ab + 1]);
        return QDate::fromJulianDay(mjd + 2400001).toString(Qt::ISODate) + u' '
               + QString::asprintf("%02x:%02x:%02x", uchar(b[ab + 2]), uchar(b[ab + 3]), uchar(b[ab + 4]));
    };
    const QByteArray tdt = tdt::tdtPaket(utc);
    QCOMPARE(tdt.size(), sdt::paketBytes);
    // Sync byte 47, then 4014 for a section start on PID 0x14, 10 for payload alone and 00 for the
    // pointer. Table 70 follows with a section length of 5: two bytes of date and three of time,
    // from byte 8.
    QCOMPARE(tdt.left(8).toHex(), QByteArray("4740141000707005"));
    QCOMPARE(bcdZeit(tdt, 8), utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const QByteArray tot = tdt::totPaket(utc, QTimeZone("Europe/Berlin"));
    QCOMPARE(tot.size(), sdt::paketBytes);
    QCOMPARE(uchar(tot[5]), uchar(0x73));
    const int laenge = ((uchar(tot[6]) & 0x0F) << 8) | uchar(tot[7]);
    // Run over the whole section including its stored checksum, this CRC comes out as zero. The 3
    // stands for the table id and the two length bytes, which laenge does not count.
    QCOMPARE(sdt::crc32(tot.constData() + 5, 3 + laenge), 0u);
    QCOMPARE(bcdZeit(tot, 8), utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The local time offset descriptor after the loop's length.
    const int d = 15;
    // 15 is 8 plus five bytes of time plus two of loop length. Tag and length are followed by
    // three bytes of country and one of region, so the present offset is at d + 6, the moment of
    // change at d + 8 and the next offset at d + 13.
    QCOMPARE(uchar(tot[d]), uchar(0x58));
    QCOMPARE(uchar(tot[d + 1]), uchar(13));
    QCOMPARE(tot.mid(d + 6, 2).toHex(), jetzt.toLatin1());
    QCOMPARE(bcdZeit(tot, d + 8), wechsel);
    QCOMPARE(tot.mid(d + 13, 2).toHex(), dann.toLatin1());
    // Behind the section every byte up to the packet's end must be FF stuffing: their number is
    // compared with the bytes that remain.
    QVERIFY(tot.mid(5 + 3 + laenge).count(char(0xFF)) == tot.size() - 5 - 3 - laenge);
}

// Runs without any application object; these tests need no event loop.
QTEST_APPLESS_MAIN(TestDvb)
#include "test_dvb.moc"
