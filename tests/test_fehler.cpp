// What goes wrong on a station's disk while the program is on air: the
// settings folder turned read-only, the disk full, the picture on air
// deleted, the ticker text replaced, and the program killed while it saves
// its settings, a hundred times. The settings file is always the old or the
// new record, never half of one; failures are told in German; the program
// runs on.
//
// The read-only folder and the full disk are real file systems of their own
// (tmpfs), which only root may mount; without root those rows are skipped.

#include "testpfade.h"
#include "testhilfen.h"

#include "sonderdateien.h"

#include "dateien/dateiliste.h"
#include "dateien/regulaer.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_datei.h"
#include "ticker/laufschrift.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

// A small file system of its own in a temporary folder; unmounted at the end.
class Kleinplatte
{
public:
    explicit Kleinplatte(const QString &groesse)
    {
        m_ok = geteuid() == 0
               && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                              QStringLiteral("-o"), QStringLiteral("size=") + groesse,
                                                              QStringLiteral("tmpfs"), m_ordner.path()})
                      == 0;
    }
    ~Kleinplatte()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_ordner.path()});
    }
    bool ok() const { return m_ok; }
    QString pfad() const { return m_ordner.path(); }
    bool nurLesen()
    {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"),
                                                           m_ordner.path()})
               == 0;
    }

private:
    QTemporaryDir m_ordner;
    bool m_ok = false;
};

QByteArray satzMit(const QString &call, qint16 vorlauf)
{
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, call);
    s.vorlauf = vorlauf;
    return config_codec::kodieren(s);
}

QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

// A station in ordner: settings, a small picture, a ticker text.
void station(const QString &ordner)
{
    schreibe(ordner + QStringLiteral("/flimmrix.cfg"), satzMit(QStringLiteral("DL0ALT"), 0));
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    QVERIFY(bild.save(ordner + QStringLiteral("/Apollo.bmp"), "BMP"));
    schreibe(ordner + QStringLiteral("/melde.txt"), "Eins\r\n");
}

struct Programm
{
    Meldungsrekorder meldungen;
    Skriptdialoge dialoge;
    std::unique_ptr<Form1> form;

    explicit Programm(const QString &ordner)
    {
        form = std::make_unique<Form1>(Umgebung{ordner, &dialoge, &meldungen});
        form->starten();
    }
    // Still on air: the ticker steps and the commands answer.
    bool laeuft()
    {
        Laufschrift *l = form->findChild<Laufschrift *>();
        l->tick();
        const QString vorher = text1(*form)->text();
        l->tick();
        return text1(*form)->text() != vorher || vorher.isEmpty();
    }
};

} // namespace

class TestFehler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { steuerelemente::schriftersatzEinrichten(); }
    void schreibgeschuetzterOrdner();
    void platteVoll();
    void bildWaehrendDerSendungGeloescht();
    void tickertextErsetzt();
    void abgewuergtBeimSpeichern();
    void sonderdateien_data();
    void sonderdateien();
};

void TestFehler::sonderdateien_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("art");
    for (const char *art : {"fifo", "link-fifo", "geraet", "ordner"})
        for (const char *name : {"flimmrix.cfg", "melde.txt", "Apollo.bmp"})
            QTest::addRow("%s als %s", name, art) << QString::fromLatin1(name) << QByteArray(art);
}

void TestFehler::sonderdateien()
{
    // Whatever lies in the station folder under the name of a settings
    // file, a ticker text or a picture, the start comes through and the
    // program goes on air; it is taken as a file that is not there.
    QFETCH(QString, name);
    QFETCH(QByteArray, art);
    QTemporaryDir ordner;
    station(ordner.path());
    const QString pfad = ordner.filePath(name);
    QVERIFY(sonderdatei(pfad, art));
    const bool einstellungen = name == QLatin1String("flimmrix.cfg");
    QObject kontext;
    if (einstellungen) // taken as a first start: the station window asks
        beantworteStartform(&kontext, QStringLiteral("DL0NEU"));
    Programm p(ordner.path());
    if (name != QLatin1String("melde.txt")) // without its text the ticker stands
        QVERIFY(p.laeuft());
    const QString alle = p.meldungen.hinweise.join(u'\n');
    if (name == QLatin1String("melde.txt"))
        QVERIFY2(alle.contains(QStringLiteral("„melde.txt“ kann nicht geöffnet werden.\nSie ist nicht vorhanden.")), qPrintable(alle));
    // The picture's note covers nothing: it stands in the caption, and the
    // test card is on air in its place.
    if (name == QLatin1String("Apollo.bmp")) {
        QVERIFY2(p.form->windowTitle().contains(QStringLiteral("Apollo.bmp“ ist nicht vorhanden.")),
                 qPrintable(p.form->windowTitle()));
        QVERIFY(!open(*p.form)->gezeigt().leer());
    }
    if (einstellungen)
        QCOMPARE(p.form->zustand().call_text, QStringLiteral(" DL0NEU "));
    QVERIFY(!dateiliste::dateien(ordner.path(), QStringLiteral("*.bmp;*.txt")).contains(name));

    // Saved settings never go through a link into a device or a pipe.
    p.meldungen.hinweise.clear();
    if (art == "geraet") {
        QVERIFY(!regulaer::ersetzbar(pfad));
        return;
    }
    aktion(*p.form, "configspeichern")->trigger();
    if (einstellungen) {
        QCOMPARE(p.meldungen.hinweise.size(), 1);
        QVERIFY(p.meldungen.hinweise[0].contains(QStringLiteral("nicht in „flimmrix.cfg“ gespeichert")));
        QVERIFY(!QFileInfo(pfad).isFile());
    } else {
        QVERIFY(p.meldungen.hinweise.isEmpty());
        QCOMPARE(lies(ordner.filePath(QStringLiteral("flimmrix.cfg"))).size(), 322);
    }
}

void TestFehler::schreibgeschuetzterOrdner()
{
    Kleinplatte platte(QStringLiteral("1m"));
    if (!platte.ok())
        QSKIP("braucht root für ein eigenes Dateisystem (tmpfs)");
    station(platte.pfad());
    Programm p(platte.pfad());
    QVERIFY(platte.nurLesen());
    const QByteArray vorher = lies(platte.pfad() + QStringLiteral("/flimmrix.cfg"));

    aktion(*p.form, "configspeichern")->trigger();
    QCOMPARE(p.meldungen.hinweise.size(), 1);
    QVERIFY2(p.meldungen.hinweise[0].contains(QStringLiteral("nicht in „flimmrix.cfg“ gespeichert")),
             qPrintable(p.meldungen.hinweise[0]));
    QCOMPARE(lies(platte.pfad() + QStringLiteral("/flimmrix.cfg")), vorher);
    QVERIFY(p.laeuft());

    // "Programm beenden" asks before anything is lost; "Nein" keeps it on air.
    p.meldungen.antwort = false;
    aktion(*p.form, "Ende")->trigger();
    QCOMPARE(p.meldungen.fragen.size(), 1);
    QVERIFY(p.laeuft());
}

void TestFehler::platteVoll()
{
    Kleinplatte platte(QStringLiteral("64k"));
    if (!platte.ok())
        QSKIP("braucht root für ein eigenes Dateisystem (tmpfs)");
    station(platte.pfad());
    Programm p(platte.pfad());
    // Fill the disk to its last page.
    {
        QFile fueller(platte.pfad() + QStringLiteral("/fueller"));
        QVERIFY(fueller.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (fueller.write(block) == block.size()) {
        }
    }
    const QByteArray vorher = lies(platte.pfad() + QStringLiteral("/flimmrix.cfg"));
    p.form->zustand().config_satz.vorlauf = 33;

    aktion(*p.form, "configspeichern")->trigger();
    QCOMPARE(p.meldungen.hinweise.size(), 1);
    QVERIFY2(p.meldungen.hinweise[0].contains(QStringLiteral("Datenträger ist voll"))
                 || p.meldungen.hinweise[0].contains(QStringLiteral("Fehler")),
             qPrintable(p.meldungen.hinweise[0]));
    QCOMPARE(lies(platte.pfad() + QStringLiteral("/flimmrix.cfg")), vorher);
    QVERIFY(p.laeuft());

    // A picture copied onto the full disk fails the same way; the file of
    // that name stays as it was.
    const QString kopie = platte.pfad() + QStringLiteral("/Apollo.bmp");
    const QByteArray bildVorher = lies(kopie);
    QString fehler;
    QVERIFY(!open(*p.form)->gezeigt().speichern(kopie, &fehler));
    QVERIFY2(fehler.contains(QStringLiteral("nicht als")), qPrintable(fehler));
    QCOMPARE(lies(kopie), bildVorher);

    // Room again: the record kept in the program reaches the disk.
    QVERIFY(QFile::remove(platte.pfad() + QStringLiteral("/fueller")));
    aktion(*p.form, "configspeichern")->trigger();
    QCOMPARE(p.meldungen.hinweise.size(), 1);
    const QByteArray nachher = lies(platte.pfad() + QStringLiteral("/flimmrix.cfg"));
    QCOMPARE(nachher.size(), 322);
    QCOMPARE(config_codec::dekodieren(nachher).vorlauf, qint16(33));
}

void TestFehler::bildWaehrendDerSendungGeloescht()
{
    QTemporaryDir ordner;
    station(ordner.path());
    Programm p(ordner.path());
    p.form->resize(640, 480);
    p.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.form.get()));
    QVERIFY(!open(*p.form)->gezeigt().leer());
    QVERIFY(QFile::remove(ordner.filePath(QStringLiteral("Apollo.bmp"))));

    // The picture on air stays, even when the window changes size.
    p.form->resize(800, 600);
    QTest::qWait(50);
    QVERIFY(!open(*p.form)->gezeigt().leer());
    QCOMPARE(open(*p.form)->grab().toImage().pixelColor(open(*p.form)->rect().center()), QColor(Qt::darkCyan));
    QVERIFY(p.meldungen.hinweise.isEmpty());

    // Asked for again, it is missing: told in the caption, over nothing,
    // and the picture on air stays.
    aktion(*p.form, "auto_stop")->trigger();
    QVERIFY(bildDa(*p.form));
    QVERIFY(p.meldungen.hinweise.isEmpty());
    QVERIFY(p.form->windowTitle().contains(QStringLiteral("nicht vorhanden")));
    QCOMPARE(open(*p.form)->grab().toImage().pixelColor(open(*p.form)->rect().center()), QColor(Qt::darkCyan));
    QVERIFY(p.laeuft());
}

void TestFehler::tickertextErsetzt()
{
    QTemporaryDir ordner;
    station(ordner.path());
    Programm p(ordner.path());
    Laufschrift *l = p.form->findChild<Laufschrift *>();
    l->tick();
    QCOMPARE(text1(*p.form)->text(), QStringLiteral("ins"));
    // Replaced under the running ticker, even by a file half as long: the
    // ticker runs on with the lines it read.
    schreibe(ordner.filePath(QStringLiteral("melde.txt")), "Zw\r\n");
    l->tick();
    QCOMPARE(text1(*p.form)->text(), QStringLiteral("ns"));
    // Loaded again (here by setting the lead-in), the new lines run.
    aktion(*p.form, "vorlaufneu")->trigger();
    l->tick();
    QCOMPARE(text1(*p.form)->text(), QStringLiteral("w"));
    QVERIFY(p.meldungen.hinweise.isEmpty());
}

void TestFehler::abgewuergtBeimSpeichern()
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("flimmrix.cfg"));
    const QByteArray a = satzMit(QStringLiteral("DL0AAA"), 40);
    const QByteArray b = satzMit(QStringLiteral("DL0BBB"), 12);
    const QByteArray rest("Was hinter dem Satz steht, bleibt stehen.");
    schreibe(datei, a + rest);
    int alt = 0;
    int neu = 0;
    for (int runde = 0; runde < 100; ++runde) {
        QProcess schleife;
        schleife.start(testpfad(BUILD_DIR "/tests/speicherschleife"), {datei});
        QVERIFY(schleife.waitForReadyRead(10000));
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        ::kill(pid_t(schleife.processId()), SIGKILL);
        QVERIFY(schleife.waitForFinished(10000));
        const QByteArray danach = lies(datei);
        QCOMPARE(danach.size(), 322 + rest.size());
        QCOMPARE(danach.mid(322), rest);
        const QByteArray satz = danach.left(322);
        QVERIFY2(satz == a || satz == b, qPrintable(QStringLiteral("Runde %1: zerrissener Satz").arg(runde)));
        ++(satz == a ? alt : neu);
    }
    // Killed at all kinds of moments: both records were left at some point.
    QVERIFY(alt > 0 && neu > 0);
    // A kill between finishing the new file and putting it in place leaves
    // it under a temporary name; the next start clears such leftovers, and
    // nothing else: a file of the station with a similar name stays.
    schreibe(ordner.filePath(QStringLiteral("flimmrix.cfg.alt")), "eigene Sicherung");
    config_datei::reste_entfernen(datei);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("flimmrix.cfg"), QStringLiteral("flimmrix.cfg.alt")}));
}

QTEST_MAIN(TestFehler)
#include "test_fehler.moc"
