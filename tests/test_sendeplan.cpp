// The station's schedule: followed along a clock that a test drives (a
// week minute by minute, the changes of summer time, a clock that NTP steps
// forwards and backwards), what a rule switches and gives back, the file
// read and written, and the window that follows a schedule saved meanwhile;
// the identification's turns on such clocks, and its picture in the window.

#include "testhilfen.h"
#include "testpfade.h"

#include "einstellungen/config_datei.h"
#include "einblendung/kennung_overlay.h"
#include "kennung/kennung.h"
#include "kennung/sprechmodul.h"
#include "sendeplan/ablauf.h"
#include "sendeplan/plandatei.h"
#include "sendeplan/schaltung.h"
#include "sendung/kennungsteuerung.h"
#include "sendung/sendebild.h"
#include "sendung/zuspielsteuerung.h"
#include "fernbedienung/fernbedienung.h"
#include "sendung/sendeplandialog.h"
#include "sendung/sendeplansteuerung.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QFile>
#include <QTimeZone>

class TestSendeplan : public QObject
{
    Q_OBJECT
private slots:
    void schritte_data();
    void schritte();
    void wochen_data();
    void wochen();
    void schaltung_data();
    void schaltung();
    void datei();
    void beispiele();
    void imFenster();
    void editor();
    void kennungTakte_data();
    void kennungTakte();
    void locator_data();
    void locator();
    void kennbild();
    void sprache();
};

namespace {

const QString woche = QStringLiteral("# Die Woche der Station\n"
                                     "Mo-Fr 19:30-22:00 name=Runde bild=runde.bmp\n"
                                     "Sa,So 10:00-18:00 name=Bake bilder=bake*.bmp wechsel=30\n"
                                     "So 02:15-02:45 name=Wartung video=aus\n"
                                     "täglich 22:00-06:00 name=Nacht text=nacht.txt\n");

const QTimeZone &berlin()
{
    static const QTimeZone z("Europe/Berlin");
    return z;
}

// 2027-03-29 is a Monday.
QDateTime um(int tag, int monat, int h, int m, int s = 0)
{
    return QDateTime(QDate(2027, monat, tag), QTime(h, m, s), berlin());
}

QString name(const sendeplan::Ablauf &a)
{
    return a.regel() ? a.regel()->name : QStringLiteral("-");
}

} // namespace

void TestSendeplan::schritte_data()
{
    // The clock's readings one after the other, what holds after each, and
    // how often what holds changed.
    QTest::addColumn<QList<QDateTime>>("uhr");
    QTest::addColumn<QString>("gilt");
    QTest::addColumn<int>("wechsel");
    QTest::newRow("die Runde kommt und geht") << QList{um(29, 3, 19, 29, 59), um(29, 3, 19, 30), um(29, 3, 21, 59, 59), um(29, 3, 22, 0)}
                                              << "- Runde Runde Nacht" << 2;
    QTest::newRow("NTP zurück über den Beginn") << QList{um(29, 3, 19, 30, 1), um(29, 3, 19, 29, 58), um(29, 3, 19, 30, 2)}
                                                << "Runde Runde Runde" << 1;
    QTest::newRow("NTP zurück über das Ende") << QList{um(29, 3, 21, 59, 59), um(29, 3, 22, 0, 1), um(29, 3, 21, 59, 58), um(29, 3, 22, 0, 3)}
                                              << "Runde Nacht Nacht Nacht" << 2;
    QTest::newRow("NTP vor über eine ganze Regel") << QList{um(29, 3, 19, 0), um(29, 3, 23, 0)} << "- Nacht" << 1;
    QTest::newRow("NTP vor mitten in die Regel") << QList{um(29, 3, 19, 0), um(29, 3, 20, 0), um(29, 3, 20, 0, 1)}
                                                 << "- Runde Runde" << 1;
    QTest::newRow("NTP vor über das Ende ins Nichts") << QList{um(30, 3, 5, 59), um(30, 3, 6, 30)} << "Nacht -" << 2;
    QTest::newRow("Uhr neu gestellt: einen Tag zurück") << QList{um(30, 3, 20, 0), um(29, 3, 20, 0)} << "Runde Runde" << 2;
    QTest::newRow("Uhr neu gestellt: zwei Stunden vor den Beginn") << QList{um(29, 3, 20, 0), um(29, 3, 18, 0)} << "Runde -" << 2;
    QTest::newRow("Mitternacht in der Nacht") << QList{um(29, 3, 23, 59, 59), um(30, 3, 0, 0), um(30, 3, 0, 0, 1)}
                                              << "Nacht Nacht Nacht" << 1;
    // 2027-03-28: 02:00 is 03:00; the night lasts an hour less, the wartung is not there.
    QTest::newRow("Sommerzeit beginnt") << QList{um(28, 3, 1, 59, 59), QDateTime(QDate(2027, 3, 28), QTime(3, 0), berlin()), um(28, 3, 6, 0)}
                                        << "Nacht Nacht -" << 2;
}

void TestSendeplan::schritte()
{
    QFETCH(QList<QDateTime>, uhr);
    QFETCH(QString, gilt);
    QFETCH(int, wechsel);
    sendeplan::Ablauf a;
    a.setzePlan(sendeplan::lesen(woche));
    QStringList namen;
    int gewechselt = 0;
    for (const QDateTime &t : uhr) {
        QVERIFY(t.isValid());
        gewechselt += a.schritt(t);
        namen << name(a);
    }
    QCOMPARE(namen.join(u' '), gilt);
    // A first step into nothing is no change.
    QCOMPARE(gewechselt, wechsel);
}

void TestSendeplan::wochen_data()
{
    // A week minute by minute of real time (UTC), read off a local clock
    // in Berlin: each span begins once, also in the week whose Sunday has the
    // hour twice and the week whose Sunday lacks one.
    QTest::addColumn<QDateTime>("ab");
    QTest::addColumn<QString>("spannen");
    // Mon 22 Mar … Sun 28 Mar 2027 (summer time begins 28 Mar 02:00: the wartung at 02:15 is not there).
    QTest::newRow("Sommerzeit") << QDateTime(QDate(2027, 3, 22), QTime(0, 0), berlin()) << "Bake 2 Nacht 8 Runde 5";
    // Mon 25 Oct … Sun 31 Oct (summer time ends 31 Oct 03:00: 02:15 comes
    // twice, the wartung once, and the night it interrupts comes back once).
    QTest::newRow("Winterzeit") << QDateTime(QDate(2027, 10, 25), QTime(0, 0), berlin()) << "Bake 2 Nacht 9 Runde 5 Wartung 1";
}

void TestSendeplan::wochen()
{
    QFETCH(QDateTime, ab);
    QFETCH(QString, spannen);
    sendeplan::Ablauf a;
    a.setzePlan(sendeplan::lesen(woche));
    QMap<QString, int> begonnen;
    // The night before the Monday reaches into it: counted too.
    const QDateTime utc = ab.toUTC();
    for (int minute = 0; minute < 7 * 24 * 60; ++minute)
        if (a.schritt(utc.addSecs(minute * 60).toTimeZone(berlin())) && a.regel())
            ++begonnen[a.regel()->name];
    QStringList text;
    for (auto i = begonnen.cbegin(); i != begonnen.cend(); ++i)
        text << i.key() + u' ' + QString::number(i.value());
    QCOMPARE(text.join(u' '), spannen);
}

void TestSendeplan::schaltung_data()
{
    // Fields as "wechsel bild text zuspielung video" ("·" empty); the
    // operator's own, then what holds after each step: a rule's name (of
    // the plan below), "-" for none, or "fremd:FELD=WERT" for the operator
    // changing a field meanwhile.
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("stand");
    const QString eigen = QStringLiteral("30 eigen.bmp eigen.txt · an");
    QTest::newRow("Regel und zurück") << QStringList{"A", "-"} << QStringList{"0 a.bmp a.txt · an", eigen};
    QTest::newRow("Bilder über ein Muster") << QStringList{"B", "-"}
                                            << QStringList{"60 bake*.bmp eigen.bmp eigen.txt udp://239.1.1.1:5000 aus", eigen};
    QTest::newRow("von Regel zu Regel") << QStringList{"A", "B", "-"}
                                        << QStringList{"0 a.bmp a.txt · an", "60 bake*.bmp eigen.bmp eigen.txt udp://239.1.1.1:5000 aus", eigen};
    QTest::newRow("der Betreiber nimmt den Text") << QStringList{"A", "fremd:2=mein.txt", "-"}
                                                  << QStringList{"0 a.bmp a.txt · an", "0 a.bmp mein.txt · an", "30 eigen.bmp mein.txt · an"};
    QTest::newRow("eine Regel nach der Hand des Betreibers") << QStringList{"A", "fremd:2=mein.txt", "C", "-"}
                                                             << QStringList{"0 a.bmp a.txt · an", "0 a.bmp mein.txt · an",
                                                                            "30 eigen.bmp c.txt · an", "30 eigen.bmp mein.txt · an"};
}

void TestSendeplan::schaltung()
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, stand);
    const sendeplan::Plan plan = sendeplan::lesen(QStringLiteral("täglich 10:00-11:00 name=A bild=a.bmp text=a.txt\n"
                                                                 "täglich 11:00-12:00 name=B bilder=bake*.bmp wechsel=60 zuspielung=udp://239.1.1.1:5000 video=aus\n"
                                                                 "täglich 12:00-13:00 name=C text=c.txt\n"));
    QCOMPARE(plan.fehler.size(), 0);
    // The wechsel's value is its seconds and pattern: two words of the stand.
    QStringList werte{"30", "eigen.bmp", "eigen.txt", "", "an"};
    int gesetzt = 0;
    std::array<sendeplan::Schaltung::Feld, sendeplan::felder> felder;
    for (int i = 0; i < sendeplan::felder; ++i)
        felder[i] = {[&werte, i] { return werte[i]; }, [&werte, &gesetzt, i](const QString &w) {
                         werte[i] = w;
                         ++gesetzt;
                     }};
    sendeplan::Schaltung s(felder);
    const auto zeile = [&werte] {
        QStringList w = werte;
        for (QString &f : w)
            if (f.isEmpty())
                f = QStringLiteral("·");
        return w.join(u' ');
    };
    for (qsizetype i = 0; i < schritte.size(); ++i) {
        const QString &schritt = schritte[i];
        if (schritt.startsWith(QLatin1String("fremd:"))) {
            const qsizetype gleich = schritt.indexOf(u'=');
            werte[schritt.mid(6, gleich - 6).toInt()] = schritt.mid(gleich + 1);
        } else {
            const sendeplan::Regel *r = nullptr;
            for (const sendeplan::Regel &regel : plan.regeln)
                if (regel.name == schritt)
                    r = &regel;
            s.umschalten(r);
            // Set once: the same rule again sets nothing.
            const int nach = gesetzt;
            s.umschalten(r);
            QCOMPARE(gesetzt, nach);
        }
        QCOMPARE(zeile(), stand[i]);
    }
    QCOMPARE(s.eigener(sendeplan::Was::Bild), werte[int(sendeplan::Was::Bild)]);
}

void TestSendeplan::datei()
{
    // Written only when every line holds, whole; read back with the size limit.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(sendeplan::dateiname);
    QCOMPARE(sendeplan::dateiLesen(pfad).vorhanden, false);
    QCOMPARE(sendeplan::dateiSchreiben(pfad, woche), QString());
    const sendeplan::Gelesen g = sendeplan::dateiLesen(pfad);
    QCOMPARE(g.text, woche);
    QCOMPARE(g.fehler, QString());
    const QString kaputt = QStringLiteral("Mo 10:00-11:00 bild=a.bmp\nDi 25:00-26:00 bild=b.bmp\nMi 10:00-11:00 farbe=rot");
    const QString warum = sendeplan::dateiSchreiben(pfad, kaputt);
    QCOMPARE(warum.count(u'\n'), 1);
    QVERIFY2(warum.startsWith(QLatin1String("Zeile 2 des Sendeplans gilt nicht")) && warum.contains(QLatin1String("Zeile 3")),
             qPrintable(warum));
    QCOMPARE(sendeplan::dateiLesen(pfad).text, woche);
    QVERIFY(sendeplan::dateiSchreiben(pfad, QStringLiteral("Mo 10:00-11:00 bild=../a.bmp")).contains(QLatin1String("ohne Ordner")));
    QVERIFY(schreibeDatei(pfad, QByteArray(sendeplan::groessteDatei + 1, '#')));
    const sendeplan::Gelesen gross = sendeplan::dateiLesen(pfad);
    QVERIFY(gross.text.isEmpty());
    QVERIFY2(gross.fehler.contains(QStringLiteral("größer als 64 KiB")), qPrintable(gross.fehler));
}

void TestSendeplan::beispiele()
{
    // The README's and the manual page's examples are rules the reader
    // takes, the evening net, the weekend beacon and the night set.
    const auto lesen = [](const char *pfad) {
        QFile f(testpfad(pfad));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString readme = lesen(QUELLEN "/../README.md");
    const qsizetype ab = readme.indexOf(QStringLiteral("Examples:\n"));
    const qsizetype bis = readme.indexOf(QStringLiteral("### The identification"));
    QVERIFY(ab > 0 && bis > ab);
    QString zeilen;
    for (const QString &z : readme.mid(ab, bis - ab).split(u'\n'))
        if (z.startsWith(QLatin1String("    ")))
            zeilen += z + u'\n';
    QString handbuch = lesen(BUILD_DIR "/flimmrix.1");
    const qsizetype nf = handbuch.indexOf(QStringLiteral("Mo\\-Fr 19:30"));
    QVERIFY(nf > 0);
    handbuch = handbuch.mid(nf, handbuch.indexOf(QStringLiteral(".fi"), nf) - nf).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const QString &text : {zeilen, handbuch}) {
        const sendeplan::Plan p = sendeplan::lesen(text);
        QVERIFY2(p.fehler.isEmpty(), qPrintable(p.fehler.value(0).text));
        QStringList namen;
        for (const sendeplan::Regel &r : p.regeln)
            namen << r.name;
        QCOMPARE(namen, (QStringList{"Abendrunde", "Bake", "Nacht"}));
    }
}

void TestSendeplan::imFenster()
{
    // The window on a clock the test moves: the rule's picture and text
    // at its minute, the caption says so, the record keeps the operator's;
    // a line saved meanwhile that cannot be read is said with its number,
    // and the others hold; the rule's end brings back the operator's own.
    QTemporaryDir ordner;
    QDateTime jetzt = QDateTime(QDate(2027, 3, 29), QTime(19, 29, 58));
    Meldungsrekorder meldungen;
    Skriptdialoge dialoge;
    Umgebung u{ordner.path(), &dialoge, &meldungen};
    u.uhr = [&jetzt] { return jetzt; };
    Form1 form(u);
    QImage karte(64, 48, QImage::Format_RGB32);
    karte.fill(Qt::blue);
    QVERIFY(karte.save(ordner.filePath(QStringLiteral("blau.bmp")), "BMP"));
    karte.fill(Qt::red);
    QVERIFY(karte.save(ordner.filePath(QStringLiteral("runde.bmp")), "BMP"));
    QVERIFY(schreibeDatei(ordner.filePath(QStringLiteral("eigen.txt")), "Der Betreiber spricht\r\n"));
    QVERIFY(schreibeDatei(ordner.filePath(QStringLiteral("runde.txt")), "Heute um 20 Uhr die Runde\r\n"));
    QVERIFY(schreibeDatei(ordner.filePath(sendeplan::dateiname), "Mo-Fr 19:30-22:00 name=Abendrunde bild=runde.bmp text=runde.txt\n"));
    beantworteStartform(&form, QStringLiteral("DL0ABC"));
    form.starten();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.bild_zeigen(ordner.filePath(QStringLiteral("blau.bmp")));
    form.zustand().bild_pfad = ordner.filePath(QStringLiteral("blau.bmp"));
    form.zustand().text_name = QStringLiteral("eigen.txt");
    form.text_laden();
    QVERIFY(bildDa(form));
    // What the start said of its own files is not the schedule's.
    meldungen.hinweise.clear();
    form.sendeplan().starten();
    const auto mitte = [&form] { return form.gezeigtes_bild().zeichnen(QSize(4, 4)).pixelColor(1, 1); };
    QCOMPARE(mitte(), QColor(Qt::blue));
    QVERIFY(!form.windowTitle().contains(QLatin1String("nach Plan")));

    jetzt = jetzt.addSecs(2);
    QTRY_COMPARE_WITH_TIMEOUT(form.zustand().text_name, QStringLiteral("runde.txt"), 3000);
    QVERIFY(bildDa(form));
    QCOMPARE(mitte(), QColor(Qt::red));
    QVERIFY2(form.windowTitle().contains(QLatin1String("nach Plan: Abendrunde bis 22:00")), qPrintable(form.windowTitle()));
    QCOMPARE(form.sendeplan().zustand(), QStringLiteral("nach Plan: Abendrunde bis 22:00"));
    // Saved meanwhile: the record names the operator's picture and text.
    QString fehler;
    QVERIFY2(form.config_schreiben(&fehler), qPrintable(fehler));
    const QByteArray satz = leseDatei(ordner.filePath(config_datei::name));
    QVERIFY(satz.contains("blau.bmp"));
    QVERIFY(satz.contains("eigen.txt"));
    QVERIFY(!satz.contains("runde"));
    QCOMPARE(form.zustand().text_name, QStringLiteral("runde.txt"));
    // Nothing is left unsaved: the schedule's picture is not the operator's.
    QCOMPARE(form.fernbedienung().zustand().contains("\"ungespeichert\":[]"), true);

    // A broken line saved: said with its number, the rule beside it holds.
    QVERIFY(schreibeDatei(ordner.filePath(sendeplan::dateiname),
                          "Mo-Fr 19:30-22:00 name=Abendrunde bild=runde.bmp text=runde.txt\nMo 25:00-26:00 bild=x.bmp\n"));
    QTRY_VERIFY_WITH_TIMEOUT(form.windowTitle().contains(QLatin1String("Zeile 2 des Sendeplans gilt nicht")), 3000);
    QCOMPARE(form.sendeplan().fehler().size(), 1);
    QCOMPARE(form.zustand().text_name, QStringLiteral("runde.txt"));
    QVERIFY2(meldungen.hinweise.isEmpty(), qPrintable(meldungen.hinweise.join(u'\n')));

    // A rule's text that is not there: said over nothing, the ticker keeps its own.
    QVERIFY(schreibeDatei(ordner.filePath(sendeplan::dateiname),
                          "Mo 21:00-21:30 text=fehlt.txt\nMo-Fr 19:30-22:00 name=Abendrunde bild=runde.bmp text=runde.txt\n"));
    jetzt = QDateTime(QDate(2027, 3, 29), QTime(21, 0, 0));
    // Said on the caption, stderr and the page; the caption drops it with the next picture.
    QTRY_VERIFY_WITH_TIMEOUT(form.dienstStatus().contains(QLatin1String("fehlt.txt")), 3000);
    QVERIFY2(meldungen.hinweise.isEmpty(), qPrintable(meldungen.hinweise.join(u'\n')));
    jetzt = QDateTime(QDate(2027, 3, 29), QTime(22, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(form.zustand().text_name, QStringLiteral("eigen.txt"), 3000);
    QVERIFY(bildDa(form));
    QCOMPARE(mitte(), QColor(Qt::blue));
    QCOMPARE(form.zustand().bild_pfad, ordner.filePath(QStringLiteral("blau.bmp")));
    QVERIFY(!form.windowTitle().contains(QLatin1String("nach Plan")));

    // The file taken away while a rule holds: the operator's own at once.
    jetzt = QDateTime(QDate(2027, 3, 30), QTime(20, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(form.zustand().text_name, QStringLiteral("runde.txt"), 3000);
    QVERIFY(QFile::remove(ordner.filePath(sendeplan::dateiname)));
    QTRY_COMPARE_WITH_TIMEOUT(form.zustand().text_name, QStringLiteral("eigen.txt"), 3000);
    QVERIFY(bildDa(form));
    QCOMPARE(mitte(), QColor(Qt::blue));

    // An input by its plain name is the station folder's file; the rule's end takes it off again.
    QVERIFY(schreibeDatei(ordner.filePath(QStringLiteral("film.ts")), QByteArray(188 * 10, 'G')));
    QVERIFY(schreibeDatei(ordner.filePath(sendeplan::dateiname), "täglich 00:00-24:00 zuspielung=film.ts\n"));
    QTRY_COMPARE_WITH_TIMEOUT(form.zuspielung().angaben().adresse, ordner.filePath(QStringLiteral("film.ts")), 3000);
    QVERIFY(schreibeDatei(ordner.filePath(sendeplan::dateiname), "# nichts\n"));
    QTRY_COMPARE_WITH_TIMEOUT(form.zuspielung().angaben().adresse, QString(), 3000);
    // Switched for the run alone: the side file never heard of it.
    QVERIFY(seitendatei::lesen(ordner.path()).zuspielung.adresse.isEmpty());
}

void TestSendeplan::editor()
{
    // "Sendeplan …": a line that does not hold is named while typed and
    // keeps "Speichern" off; the good text is saved and holds at once.
    Aufbau a;
    beantworteStartform(a.form.get(), QStringLiteral("DL0ABC"));
    a.form->starten();
    a.form->sendeplan().starten();
    a.schreibe(QStringLiteral("immer.txt"), "Immer\r\n");
    bool gesehen = false;
    QTimer::singleShot(0, a.form.get(), [&] {
        auto *d = a.form->findChild<SendeplanDialog *>();
        QVERIFY(d);
        auto *text = d->findChild<QPlainTextEdit *>(QStringLiteral("planText"));
        auto *urteil = d->findChild<QLabel *>(QStringLiteral("planUrteil"));
        QPushButton *speichern = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save);
        text->setPlainText(QStringLiteral("täglich 00:00-24:00 text=immer.txt\nSa 10:00 bild=a.bmp"));
        QVERIFY(!speichern->isEnabled());
        QVERIFY2(urteil->text().startsWith(QStringLiteral("Zeile 2 des Sendeplans gilt nicht")), qPrintable(urteil->text()));
        text->setPlainText(QStringLiteral("täglich 00:00-24:00 name=Immer text=immer.txt"));
        QVERIFY(speichern->isEnabled());
        gesehen = true;
        speichern->click();
    });
    aktion(*a.form, "sendeplan")->trigger();
    QVERIFY(gesehen);
    QCOMPARE(a.lies(sendeplan::dateiname), QByteArray("täglich 00:00-24:00 name=Immer text=immer.txt\n"));
    QTRY_COMPARE_WITH_TIMEOUT(a.form->zustand().text_name, QStringLiteral("immer.txt"), 3000);
    QVERIFY(a.form->sendeplan().zustand().startsWith(QStringLiteral("nach Plan: Immer bis ")));
}

void TestSendeplan::kennungTakte_data()
{
    // The interval, the wall clock's readings (Berlin) with the steady
    // clock's at each (seconds), and the readings at which it is due (their
    // local times). The first reading sets it going.
    QTest::addColumn<int>("minuten");
    QTest::addColumn<QList<QDateTime>>("uhr");
    QTest::addColumn<QList<int>>("monoton");
    QTest::addColumn<QString>("faellig");
    const auto t = [](int h, int m, int s, int tag = 29, int monat = 3) { return um(tag, monat, h, m, s); };
    QTest::newRow("alle 10 Minuten") << 10 << QList{t(9, 59, 59), t(10, 0, 0), t(10, 9, 59), t(10, 10, 0), t(10, 10, 1)}
                                     << QList{0, 1, 600, 601, 602} << "10:00:00 10:10:00";
    QTest::newRow("nie") << 0 << QList{t(9, 59, 59), t(10, 0, 0), t(10, 10, 0)} << QList{0, 1, 601} << "";
    QTest::newRow("NTP zurück über die Wende") << 10 << QList{t(9, 59, 59), t(10, 0, 0), t(9, 59, 58), t(10, 0, 0), t(10, 10, 0)}
                                               << QList{0, 1, 2, 4, 601} << "10:00:00 10:10:00";
    QTest::newRow("NTP vor über Wenden") << 10 << QList{t(10, 1, 0), t(10, 35, 0), t(10, 40, 0)} << QList{0, 1, 301}
                                         << "10:35:00 10:40:00";
    QTest::newRow("7 Minuten: um Mitternacht neu") << 7 << QList{t(23, 55, 0), t(23, 59, 0), t(0, 0, 0, 30), t(0, 7, 0, 30)}
                                                 << QList{0, 240, 300, 720} << "00:00:00 00:07:00";
    // 2027-10-31: at 03:00 summer time it is 02:00 again; the hour twice,
    // identified on every turn of it.
    const QDateTime sommer = QDateTime(QDate(2027, 10, 31), QTime(0, 29, 59), QTimeZone::utc()).toTimeZone(berlin());
    QTest::newRow("die doppelte Stunde") << 30
                                         << QList{sommer, sommer.addSecs(1), sommer.addSecs(1800), sommer.addSecs(1801),
                                                  sommer.addSecs(3601), sommer.addSecs(5401)}
                                         << QList{0, 1, 1800, 1801, 3601, 5401} << "02:30:00 02:00:00 02:30:00 03:00:00";
}

void TestSendeplan::kennungTakte()
{
    QFETCH(int, minuten);
    QFETCH(QList<QDateTime>, uhr);
    QFETCH(QList<int>, monoton);
    QFETCH(QString, faellig);
    kennung::Zeitgeber g;
    g.setzen(minuten, uhr.first());
    QStringList gesehen;
    for (qsizetype i = 1; i < uhr.size(); ++i)
        if (g.faellig(uhr[i], qint64(monoton[i]) * 1000))
            gesehen << uhr[i].time().toString(QStringLiteral("HH:mm:ss"));
    QCOMPARE(gesehen.join(u' '), faellig);
}

void TestSendeplan::locator_data()
{
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("gut");
    QTest::addColumn<QString>("unterzeile");
    QTest::newRow("sechs") << "JO30lr" << true << "Bonn · JO30lr";
    QTest::newRow("groß geschrieben") << "JO30LR" << true << "Bonn · JO30lr";
    QTest::newRow("vier") << "jo30" << true << "Bonn · JO30";
    QTest::newRow("ohne") << "" << false << "Bonn";
    QTest::newRow("S gibt es nicht") << "SO30lr" << false << "";
    QTest::newRow("Y gibt es hinten nicht") << "JO30ly" << false << "";
    QTest::newRow("fünf") << "JO30l" << false << "";
    QTest::newRow("acht") << "JO30lr12" << false << "";
}

void TestSendeplan::locator()
{
    QFETCH(QString, locator);
    QFETCH(bool, gut);
    QFETCH(QString, unterzeile);
    QCOMPARE(kennung::locatorGueltig(locator), gut);
    if (gut || locator.isEmpty())
        QCOMPARE(kennung::unterzeile(QStringLiteral(" Bonn "), locator), unterzeile);
    // Kept in the side file only when it is one.
    QTemporaryDir ordner;
    QVERIFY(schreibeDatei(ordner.filePath(seitendatei::name),
                          "[Sendung]\nKennungMinuten=10\nKennungSekunden=5\nLocator=" + locator.toUtf8() + "\n"));
    const seitendatei::Daten d = seitendatei::lesen(ordner.path());
    QCOMPARE(d.kennung.locator, gut ? locator : QString());
    QCOMPARE(d.kennung.minuten, 10);
    QCOMPARE(d.kennung.sekunden, 5);
    QCOMPARE(seitendatei::aus(seitendatei::text(d)).kennung, d.kennung);
}

void TestSendeplan::kennbild()
{
    // On the turn of the clock the ident picture covers the air picture
    // (call sign, QTH and locator), for its seconds, in the window and in
    // what the outputs draw; "Kennung …" keeps its settings.
    QTemporaryDir ordner;
    QDateTime jetzt(QDate(2027, 3, 29), QTime(19, 59, 59));
    Meldungsrekorder meldungen;
    Skriptdialoge dialoge;
    Umgebung u{ordner.path(), &dialoge, &meldungen};
    u.uhr = [&jetzt] { return jetzt; };
    Form1 form(u);
    QVERIFY(schreibeDatei(ordner.filePath(seitendatei::name), "[Sendung]\nKennungMinuten=10\nKennungSekunden=3\nLocator=JO30lr\n"));
    beantworteStartform(&form, QStringLiteral("DL0ABC"), {}, QStringLiteral("Bonn"));
    form.starten();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *bild = form.findChild<KennungOverlay *>();
    QVERIFY(bild);
    QTest::qWait(1200);
    QVERIFY(!bild->isVisible());
    jetzt = jetzt.addSecs(1);
    QTRY_VERIFY_WITH_TIMEOUT(bild->isVisible(), 2000);
    const Sendestand s = form.sendebild().stand();
    QVERIFY(s.kennung.sichtbar);
    QCOMPARE(s.kennung.rufzeichen, QStringLiteral("DL0ABC"));
    QCOMPARE(s.kennung.unterzeile, QStringLiteral("Bonn · JO30lr"));
    QCOMPARE(form.kennung().anzahl(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!bild->isVisible(), 4000);
    QVERIFY(!form.sendebild().stand().kennung.sichtbar);
    QCOMPARE(form.kennung().anzahl(), 1);

    bool gesehen = false;
    QTimer::singleShot(0, &form, [&] {
        auto *d = form.findChild<QDialog *>(QStringLiteral("kennungDialog"));
        QVERIFY(d);
        d->findChild<QSpinBox *>(QStringLiteral("kennungMinuten"))->setValue(15);
        auto *locator = d->findChild<QLineEdit *>(QStringLiteral("kennungLocator"));
        locator->setText(QStringLiteral("XX99"));
        QPushButton *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        locator->setText(QStringLiteral("JO31"));
        QVERIFY(ok->isEnabled());
        gesehen = true;
        ok->click();
    });
    aktion(form, "kennung")->trigger();
    QVERIFY(gesehen);
    const seitendatei::Daten d = seitendatei::lesen(ordner.path());
    QCOMPARE(d.kennung.minuten, 15);
    QCOMPARE(d.kennung.locator, QStringLiteral("JO31"));
    QCOMPARE(form.kennung().einstellung().minuten, 15);
}

void TestSendeplan::sprache()
{
    // The spoken identification: the call sign spelled, the QTH after it,
    // as samples at the stream's rate that sound for a second or more.
    QCOMPARE(sprechmodul::ansage(QStringLiteral(" dl0abc/p "), QStringLiteral("Bonn")),
             QStringLiteral("Hier ist D L 0 A B C Strich P, Bonn"));
    QCOMPARE(sprechmodul::ansage(QStringLiteral("DB0XY"), QString()), QStringLiteral("Hier ist D B 0 X Y"));
    QString fehler;
    const QByteArray roh = sprechmodul::sprechen(sprechmodul::ansage(QStringLiteral("DL0ABC"), QStringLiteral("Bonn")), 48000, &fehler);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    const auto *proben = reinterpret_cast<const float *>(roh.constData());
    const qsizetype n = roh.size() / qsizetype(sizeof(float));
    QVERIFY2(n > 48000 && n < 10 * 48000, qPrintable(QString::number(n)));
    float spitze = 0;
    qsizetype laut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        spitze = std::max(spitze, std::abs(proben[i]));
        laut += std::abs(proben[i]) > 0.05f;
    }
    QVERIFY2(spitze > 0.2f && spitze <= 1.0f, qPrintable(QString::number(spitze)));
    // Speech, not a click: a good part of it sounds.
    QVERIFY2(laut > n / 10, qPrintable(QString::number(laut)));
}

QTEST_MAIN(TestSendeplan)
#include "test_sendeplan.moc"
