// Every file the program writes, on a full disk and in a read-only folder:
// written whole or left exactly as it was, never reported as written when it
// was not, and no temporary file left behind. The disk is a small tmpfs of
// the test's own, mounted in a mount namespace of the test process alone, so
// that nothing else on the machine sees it fill up and it goes with the
// process. Mounting needs root (as CI and the fresh-machine check run); a
// developer's run as another user skips, a CI run fails.

#include "bildio/bild.h"
#include "bildio/bildablage.h"
#include "dateien/stueckweise.h"
#include "gemeinsam/config_satz.h"
#include "einstellungen/autostart.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/seitendatei.h"
#include "ticker/textbearbeitung.h"
#include "video/videoausgang.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr const char *groesse = "size=256k,mode=0755";

// The mount point; empty when no filesystem of the test's own could be made.
QString platte;
QString warumKeinePlatte;

// Made in main before any thread starts: a mount namespace belongs to the
// thread that made it, and the writers run on other threads too.
void platteBereiten()
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        warumKeinePlatte = QStringLiteral("kein eigener Mount-Namensraum (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    QByteArray vorlage = QDir::tempPath().toLocal8Bit() + "/flimmrix-platte-XXXXXX";
    if (!::mkdtemp(vorlage.data())) {
        warumKeinePlatte = QStringLiteral("kein Ordner für die Platte");
        return;
    }
    if (::mount("tmpfs", vorlage.constData(), "tmpfs", 0, groesse) != 0) {
        warumKeinePlatte = QStringLiteral("tmpfs lässt sich nicht einhängen (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
        ::rmdir(vorlage.constData());
        return;
    }
    platte = QString::fromLocal8Bit(vorlage);
}

void platteWeg()
{
    if (platte.isEmpty())
        return;
    const QByteArray pfad = QFile::encodeName(platte);
    ::umount2(pfad.constData(), MNT_DETACH);
    ::rmdir(pfad.constData());
}

// Writable again and emptied, or (nurLesen) read-only.
bool einhaengen(bool nurLesen)
{
    const QByteArray pfad = QFile::encodeName(platte);
    return ::mount(nullptr, pfad.constData(), nullptr, MS_REMOUNT | (nurLesen ? MS_RDONLY : 0), groesse) == 0;
}

// Fills the disk up to frei bytes (rounded to its pages).
bool fuellen(qint64 frei = 0)
{
    QFile f(QDir(platte).filePath(QStringLiteral("fuellung")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray stueck(4096, 'F');
    while (f.write(stueck) == stueck.size()) {
    }
    f.close();
    if (frei > 0 && !f.resize(std::max<qint64>(0, f.size() - frei)))
        return false;
    return true;
}

QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

QStringList inhalt(const QString &ordner)
{
    QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    namen.removeAll(QStringLiteral("fuellung"));
    return namen;
}

QByteArray bmp(QRgb farbe)
{
    QImage bild(16, 8, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return bytes;
}

enum class Schreiber { Einstellungen, Seitendatei, SeitendateiGeheim, Lauftext, Bildkopie, Empfang, Autostart };

// What each writer replaces, and what it is there before.
struct Datei
{
    QString name;
    QByteArray alt;
};

Datei dateiVon(Schreiber s)
{
    switch (s) {
    case Schreiber::Einstellungen:
        return {QStringLiteral("flimmrix.cfg"), QByteArray(ConfigSatz::laenge, 'A') + "Rest"};
    case Schreiber::Seitendatei:
    case Schreiber::SeitendateiGeheim:
        return {seitendatei::name, "[Sendung]\nBildwechsel=30\nVideo=--ts|udp://127.0.0.1:5004|--dvb|s2,333,2/3,qpsk\n"};
    case Schreiber::Lauftext:
        return {QStringLiteral("melde.txt"), "# Kommentar\r\nCQ ATV\r\n"};
    case Schreiber::Bildkopie:
    case Schreiber::Empfang:
        return {QStringLiteral("karte.bmp"), bmp(qRgb(255, 0, 0))};
    case Schreiber::Autostart:
        return {QStringLiteral("autostart/flimmrix.desktop"), "[Desktop Entry]\nType=Application\nExec=alt\n"};
    }
    return {};
}

// Writes the writer's file anew; empty when it says it did, else its reason.
QString schreibe(Schreiber s, const QString &ordner)
{
    const QString pfad = QDir(ordner).filePath(dateiVon(s).name);
    switch (s) {
    case Schreiber::Einstellungen: {
        ConfigSatz satz = ConfigSatz::ersterStart();
        satz.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0NEU"));
        return config_datei::schreiben(pfad, config_codec::kodieren(satz)).fehler;
    }
    case Schreiber::Seitendatei:
    case Schreiber::SeitendateiGeheim: {
        seitendatei::Daten d = seitendatei::lesen(ordner);
        d.bildwechsel = 10;
        if (s == Schreiber::SeitendateiGeheim)
            d.fernPasswort = QStringLiteral("pbkdf2-sha256$1000$00$00");
        return seitendatei::schreiben(ordner, d);
    }
    case Schreiber::Lauftext: {
        const textbearbeitung::Stand stand = textbearbeitung::lesen(pfad);
        return textbearbeitung::schreiben(pfad, {QStringLiteral("QRV auf 10 GHz")}, stand.stand).fehler;
    }
    case Schreiber::Bildkopie: {
        QString fehler;
        Bild::ausRaster(QImage::fromData(bmp(qRgb(0, 0, 255))), Bild::Art::Bitmap).speichern(pfad, &fehler);
        return fehler;
    }
    case Schreiber::Empfang: {
        // As the remote control receives it: piece by piece into the
        // folder, then put in its place.
        Stueckweise empfang(ordner);
        const QByteArray bytes = bmp(qRgb(0, 0, 255));
        if (!empfang.anhaengen(bytes.left(100)) || !empfang.anhaengen(bytes.mid(100)) || !empfang.abschliessen())
            return empfang.fehler();
        return bildablage::ablegen(ordner, dateiVon(s).name, empfang.pfad(), true).fehler;
    }
    case Schreiber::Autostart: {
        QString fehler;
        autostart::setzen(pfad, true, QStringLiteral("/usr/bin/flimmrix"), ordner, &fehler);
        return fehler;
    }
    }
    return {};
}

} // namespace

class TestPlatte : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void ganzOderGarNicht_data();
    void ganzOderGarNicht();
    void videoEndetNachGanzemBild();
};

void TestPlatte::init()
{
    if (platte.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(QStringLiteral("keine eigene Platte: ") + warumKeinePlatte));
        QSKIP(qPrintable(QStringLiteral("keine eigene Platte: ") + warumKeinePlatte));
    }
    QVERIFY(einhaengen(false));
    // Emptied; the mount point itself stays.
    QDir d(platte);
    for (const QFileInfo &e : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QVERIFY(e.isDir() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath()));
}

void TestPlatte::ganzOderGarNicht_data()
{
    QTest::addColumn<int>("schreiber");
    QTest::addColumn<bool>("nurLesen");
    QTest::addColumn<QString>("grund"); // what the reason says
    const QList<std::pair<const char *, Schreiber>> alle{
        {"Einstellungen", Schreiber::Einstellungen}, {"Seitendatei", Schreiber::Seitendatei},
        {"Seitendatei mit Schlüssel", Schreiber::SeitendateiGeheim}, {"Laufschrift", Schreiber::Lauftext},
        {"Bildkopie", Schreiber::Bildkopie}, {"Bild aus der Ferne", Schreiber::Empfang},
        {"Autostart", Schreiber::Autostart}};
    for (const auto &[name, s] : alle) {
        QTest::addRow("%s: volle Platte", name) << int(s) << false << QStringLiteral("Der Datenträger ist voll.");
        QTest::addRow("%s: nur lesbar", name) << int(s) << true << QStringLiteral("Im Ordner darf nicht geschrieben werden");
    }
}

void TestPlatte::ganzOderGarNicht()
{
    QFETCH(int, schreiber);
    QFETCH(bool, nurLesen);
    QFETCH(QString, grund);
    const auto s = Schreiber(schreiber);
    const Datei d = dateiVon(s);
    const QString pfad = QDir(platte).filePath(d.name);
    QVERIFY(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(d.alt) == d.alt.size());
    }
    const QString ordner = QFileInfo(pfad).absolutePath();
    const QStringList vorher = inhalt(ordner);
    QVERIFY(nurLesen ? einhaengen(true) : fuellen());

    const QString fehler = schreibe(s, platte);
    QVERIFY2(fehler.contains(grund), qPrintable(fehler.isEmpty() ? QStringLiteral("als geschrieben gemeldet") : fehler));
    QCOMPARE(lies(pfad), d.alt);
    QCOMPARE(inhalt(ordner), vorher);

    // With room again, the same writer writes: it failed for the disk alone.
    QVERIFY(einhaengen(false));
    QVERIFY(QFile::remove(QDir(platte).filePath(QStringLiteral("fuellung"))) || nurLesen);
    QCOMPARE(schreibe(s, platte), QString());
    QVERIFY(lies(pfad) != d.alt);
    QCOMPARE(inhalt(ordner), vorher);
}

void TestPlatte::videoEndetNachGanzemBild()
{
    // A stream into a file that the disk refuses more of ends after its last
    // whole frame, and says why; a transport stream goes through the same
    // writer in whole packets.
    const QString ziel = QDir(platte).filePath(QStringLiteral("video.y4m"));
    QVERIFY(fuellen(40 * 1024));
    const QByteArray kopf("YUV4MPEG2 W16 H16 F25:1 Ip A1:1 C420jpeg\n");
    const QByteArray rahmenKopf("FRAME\n");
    const QByteArray rahmen(10000, 'x');
    QString fehler;
    {
        Videoausgang aus(ziel, kopf, -1, rahmenKopf, 100);
        for (int i = 0; i < 20; ++i)
            aus.schreiben(rahmen);
        QVERIFY(QTest::qWaitFor([&aus] { return !aus.fehler().isEmpty(); }, 5000));
        fehler = aus.fehler();
    }
    QVERIFY2(fehler.contains(QStringLiteral("Der Datenträger ist voll.")), qPrintable(fehler));
    const qint64 bytes = QFileInfo(ziel).size();
    const qint64 bild = rahmenKopf.size() + rahmen.size();
    QVERIFY2(bytes > kopf.size() && (bytes - kopf.size()) % bild == 0,
             qPrintable(QStringLiteral("%1 Bytes: ein Bild ist angeschnitten").arg(bytes)));
}

int main(int argc, char *argv[])
{
    platteBereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int status;
    {
        QGuiApplication app(argc, argv);
        TestPlatte test;
        status = QTest::qExec(&test, argc, argv);
    }
    platteWeg();
    return status;
}

#include "test_platte.moc"
