// The picture chooser and the automatic picture change: the ways of taking a
// picture and when it may be copied, the copy in each format, browsing drives
// and folders, the rotation through the station folder with pictures coming,
// going and broken, pausing while a chooser is open, "Stop Automat", and what
// the menu entries allow at each moment.

#include "flimmrix_version.h"
#include "testhilfen.h"

#include "fehlerausgabe.h"

#include "dateien/dateiliste.h"
#include "oberflaeche/steuerelemente.h"
#include "bildwahl/bild_regeln.h"
#include "bildwahl/bild_wechsel.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/seitendatei.h"
#include "wmf_bauer.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A small picture of one colour in the format the name's ending asks for.
void einfarbig(const QString &pfad, QColor farbe)
{
    if (pfad.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) {
        WmfBauer b;
        b.fenster(0, 0, 100, 100).pinsel(0, farbe.rgb()).stift(5, 0, 0).rechteck(-1, -1, 101, 101);
        QVERIFY(schreibeDatei(pfad, b.fertig()));
        return;
    }
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(farbe);
    const QString ende = QFileInfo(pfad).suffix().toLower();
    const char *format = ende == QLatin1String("ico")   ? "ICO"
                         : ende == QLatin1String("png") ? "PNG"
                         : ende == QLatin1String("jpg") ? "JPEG"
                                                        : "BMP";
    QVERIFY(bild.save(pfad, format));
}

// The colour in the middle of what the picture box shows; invalid for an empty box.
QColor gezeigteFarbe(Form1 &f)
{
    if (!bildDa(f))
        return {};
    const Bild bild = open(f)->gezeigt();
    if (bild.leer())
        return {};
    return bild.zeichnen(QSize(9, 9)).pixelColor(4, 4);
}

// A station, started and shown.
void station(Aufbau &a)
{
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0BLD"));
    s.setzeText(&ConfigSatz::bild_datei, QString());
    s.setzeText(&ConfigSatz::text_datei, QString());
    a.schreibe(QStringLiteral("flimmrix.cfg"), config_codec::kodieren(s));
    a.neu();
    a.form->starten();
    a.form->resize(900, 700);
    a.form->show();
    a.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.form.get()));
}

// The same, its station folder holding these pictures, each of one colour.
void stationMitBildern(Aufbau &a, std::initializer_list<std::pair<const char *, Qt::GlobalColor>> bilder)
{
    for (const auto &[name, farbe] : bilder)
        einfarbig(a.pfad(QLatin1String(name)), farbe);
    station(a);
}

BildWechsel *wechsel(Form1 &f) { return f.findChild<BildWechsel *>(); }

// "Neues Bild laden", to ordner, the picture named so selected, "OK".
void nimmBild(Form1 &f, const QString &ordner, const QString &name)
{
    aktion(f, "ladBildneu")->trigger();
    geheZu(f, ordner);
    QVERIFY(waehle(file1(f), name));
    element<QPushButton>(f, "OK_Befehl")->click();
    QVERIFY(bildDa(f));
}

// The picture change running, as "Automatischer Bildwechsel" and "Starten" leave it.
void starteWechsel(Form1 &f)
{
    aktion(f, "auto_go")->trigger();
    element<QPushButton>(f, "auto_start")->click();
}

} // namespace

class TestBilder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { steuerelemente::schriftersatzEinrichten(); }

    void auswahlListen();
    void wegeDesNehmens_data();
    void wegeDesNehmens();
    void kopieInJedemFormat_data();
    void kopieInJedemFormat();
    void kopieScheitert();
    void reihumMitKommendenUndGehenden();
    void pauseInBeidenAuswahlen_data();
    void pauseInBeidenAuswahlen();
    void stopAutomatBringtDasGewaehlteBild_data();
    void stopAutomatBringtDasGewaehlteBild();
    void schlechteBilderBeimNehmen_data();
    void schlechteBilderBeimNehmen();
    void weitereFormateImWechsel();
    void seitenverhaeltnisImFenster();
};

void TestBilder::auswahlListen()
{
    Aufbau a;
    for (const char *name : {"b.BMP", "A.bmp", "c.Wmf", "d.ico", "e.png", "Bild mit Ümlaut.bmp", ".versteckt.bmp"})
        einfarbig(a.pfad(QString::fromUtf8(name)), Qt::red);
    QVERIFY(QDir(a.ordner.path()).mkpath(QStringLiteral("ordner.bmp/innen")));
    QVERIFY(QDir(a.ordner.path()).mkdir(QStringLiteral("Zweiter")));
    station(a);
    Form1 &f = *a.form;
    QVERIFY(!element<QGroupBox>(f, "Frame1")); // built when first opened
    QTest::keyClick(&f, Qt::Key_B, Qt::ControlModifier);
    auto *frame = element<QGroupBox>(f, "Frame1");
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(frame->title(), QStringLiteral("Bitte ein Bild wählen, Format:  *.BMP  *.WMF  *.ICO"));
    QVERIFY(file1(f)->hasFocus());
    QCOMPARE(frame->pos(), QPoint(qRound(f.centralWidget()->width() * 0.05), qRound(f.centralWidget()->height() * 0.03)));
    // Matched and sorted without regard to letter case; folders are no pictures.
    QCOMPARE(eintraege(file1(f)), (QStringList{"A.bmp", "b.BMP", "Bild mit Ümlaut.bmp", "c.Wmf", "d.ico"}));

    // Dir1: the way down from the root to the station folder, then its folders.
    const QStringList ordner = eintraege(dir1(f));
    QCOMPARE(ordner.first(), QStringLiteral("/"));
    const int hier = dir1(f)->currentRow();
    QCOMPARE(ordner[hier].trimmed(), QFileInfo(a.ordner.path()).fileName());
    QCOMPARE(ordner.mid(hier + 1).replaceInStrings(QStringLiteral(" "), QString()),
             (QStringList{"ordner.bmp", "Zweiter"}));
    // Drive1 names the drive the folder lies on.
    auto *drive = element<QComboBox>(f, "Drive1");
    QVERIFY(drive->count() >= 1);
    QCOMPARE(drive->itemText(0), QStringLiteral("/"));
    QVERIFY(a.ordner.path().startsWith(drive->currentData().toString()));

    // Browsing: into a folder and back up; File1 follows Dir1.
    QVERIFY(oeffneOrdner(f, QStringLiteral("ordner.bmp")));
    QVERIFY(eintraege(file1(f)).isEmpty());
    QCOMPARE(eintraege(dir1(f)).last().trimmed(), QStringLiteral("innen"));
    QVERIFY(oeffneOrdner(f, QFileInfo(a.ordner.path()).fileName()));
    QCOMPARE(file1(f)->count(), 5);
    // Choosing the drive again comes back to the folder last shown there.
    QVERIFY(oeffneOrdner(f, QStringLiteral("Zweiter")));
    emit drive->activated(drive->currentIndex());
    QCOMPARE(dir1(f)->currentItem()->text().trimmed(), QStringLiteral("Zweiter"));
}

void TestBilder::wegeDesNehmens_data()
{
    QTest::addColumn<QString>("ordner");   // "programm" or "fremd": where the picture comes from
    QTest::addColumn<QString>("weg");
    QTest::addColumn<bool>("gewaehlt");    // an entry is selected
    QTest::addColumn<bool>("genommen");    // the picture is shown afterwards
    QTest::addColumn<bool>("offen");       // the panel is still open
    QTest::addColumn<bool>("speicherbar"); // saveInFLX afterwards

    for (const char *o : {"programm", "fremd"}) {
        const bool fremd = QByteArray(o) == "fremd";
        const QByteArray z = QByteArray(" aus ") + o;
        QTest::newRow("Doppelklick" + z) << o << "doppelklick" << true << true << false << fremd;
        QTest::newRow("Enter" + z) << o << "enter" << true << true << false << fremd;
        QTest::newRow("Enter ohne Wahl" + z) << o << "enter" << false << false << true << fremd;
        QTest::newRow("Buchstabe" + z) << o << "buchstabe" << true << false << true << fremd;
        QTest::newRow("OK" + z) << o << "ok" << true << true << false << fremd;
        QTest::newRow("OK ohne Wahl" + z) << o << "ok" << false << false << true << fremd;
        QTest::newRow("Abbrechen" + z) << o << "abbrechen" << true << false << false << false;
    }
}

void TestBilder::wegeDesNehmens()
{
    QFETCH(QString, ordner);
    QFETCH(QString, weg);
    QFETCH(bool, gewaehlt);
    QFETCH(bool, genommen);
    QFETCH(bool, offen);
    QFETCH(bool, speicherbar);

    Aufbau a;
    QTemporaryDir fremd;
    const QString quelle = ordner == QLatin1String("fremd") ? fremd.path() : a.ordner.path();
    einfarbig(QDir(quelle).filePath(QStringLiteral("gruen.bmp")), Qt::green);
    einfarbig(QDir(quelle).filePath(QStringLiteral("rot.bmp")), Qt::red);
    station(a);
    Form1 &f = *a.form;
    // Paused by the panel: every way out and every typed character lets a
    // running change go on.
    f.zustand().wechsel_aktiv = true;
    f.zustand().wechsel_gestoppt = false;
    aktion(f, "ladBildneu")->trigger();
    QVERIFY(!f.zustand().wechsel_aktiv);
    if (quelle != a.ordner.path())
        geheZu(f, quelle);
    QCOMPARE(eintraege(file1(f)), (QStringList{"gruen.bmp", "rot.bmp"}));
    if (gewaehlt)
        QVERIFY(waehle(file1(f), QStringLiteral("gruen.bmp")));
    else
        file1(f)->clearSelection();

    if (weg == QLatin1String("doppelklick")) {
        const QRect feld = file1(f)->visualItemRect(file1(f)->item(0));
        QTest::mouseClick(file1(f)->viewport(), Qt::LeftButton, {}, feld.center());
        QTest::mouseDClick(file1(f)->viewport(), Qt::LeftButton, {}, feld.center());
    } else if (weg == QLatin1String("enter")) {
        QTest::keyClick(file1(f), Qt::Key_Return);
    } else if (weg == QLatin1String("buchstabe")) {
        QTest::keyClicks(file1(f), QStringLiteral("r"));
        QCOMPARE(file1(f)->currentItem()->text(), QStringLiteral("rot.bmp")); // the list moves as it does
    } else if (weg == QLatin1String("ok")) {
        element<QPushButton>(f, "OK_Befehl")->click();
    } else {
        element<QPushButton>(f, "abbruch_befehl")->click();
    }
    QVERIFY(bildDa(f));

    QCOMPARE(element<QGroupBox>(f, "Frame1")->isVisible(), offen);
    QVERIFY(f.zustand().wechsel_aktiv);
    QCOMPARE(aktion(f, "saveInFLX")->isEnabled(), speicherbar);
    if (genommen) {
        QCOMPARE(gezeigteFarbe(f), QColor(Qt::green));
        QCOMPARE(f.zustand().bild_pfad, QDir(quelle).filePath(QStringLiteral("gruen.bmp")));
    } else {
        QVERIFY(!gezeigteFarbe(f).isValid());
        // "OK" without a selection leaves no picture chosen.
        if (weg == QLatin1String("ok"))
            QCOMPARE(f.zustand().bild_pfad, QString());
    }
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestBilder::kopieInJedemFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kennung");
    QTest::addColumn<bool>("ja"); // the answer to "replace the other file?"
    QTest::newRow("Bitmap") << "Gruß aus Köln.bmp" << QByteArray("BM") << true;
    QTest::newRow("Symbol") << "zeichen.ico" << QByteArray("\0\0\1\0", 4) << true;
    QTest::newRow("Metafile") << "zeichnung.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4) << true;
    QTest::newRow("Bitmap, Nein") << "Gruß aus Köln.bmp" << QByteArray("BM") << false;
    QTest::newRow("Metafile, Nein") << "zeichnung.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4) << false;
}

void TestBilder::kopieInJedemFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kennung);
    QFETCH(bool, ja);
    Aufbau a;
    QTemporaryDir fremd;
    const QString quelle = fremd.filePath(name);
    einfarbig(quelle, QColor(200, 40, 90));
    // Another file of that name in the station folder is replaced only when
    // the operator says "Ja"; "Nein" keeps it byte for byte.
    a.schreibe(name, "alt");
    station(a);
    Form1 &f = *a.form;
    nimmBild(f, fremd.path(), name);
    QVERIFY(aktion(f, "saveInFLX")->isEnabled());

    a.meldungen.antwort = ja;
    aktion(f, "saveInFLX")->trigger();
    QCOMPARE(a.meldungen.fragen.size(), 1);
    QVERIFY2(a.meldungen.fragen[0].contains(name), qPrintable(a.meldungen.fragen[0]));
    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'\n')));
    if (!ja) {
        QCOMPARE(a.lies(name), QByteArray("alt"));
        QVERIFY(aktion(f, "saveInFLX")->isEnabled());
        return;
    }
    QVERIFY(!aktion(f, "saveInFLX")->isEnabled());
    const QByteArray kopie = a.lies(name);
    QVERIFY(kopie.startsWith(kennung));
    QFile original(quelle);
    QVERIFY(original.open(QIODevice::ReadOnly));
    if (name.endsWith(QLatin1String(".wmf")))
        QCOMPARE(kopie, original.readAll()); // a metafile keeps its own bytes
    const Ladeergebnis wieder = bilddatei_laden(a.pfad(name));
    QVERIFY(wieder.ok());
    const Ladeergebnis vorher = bilddatei_laden(quelle);
    QCOMPARE(wieder.bild.art(), vorher.bild.art());
    QCOMPARE(wieder.bild.zeichnen(QSize(12, 8)).convertToFormat(QImage::Format_RGB32),
             vorher.bild.zeichnen(QSize(12, 8)).convertToFormat(QImage::Format_RGB32));
    QVERIFY(QDir(a.ordner.path()).entryList(QDir::Files).filter(QStringLiteral(".tmp")).isEmpty());

    // And the copy comes round in the automatic change.
    QCOMPARE(dateiliste::dateien(f.zustand().stations_ordner, bildwechsel::muster), QStringList{name});

    // The same picture copied again replaces nothing different: no question.
    // (Not for icons: Qt's icon codec reads uninitialised memory, so its
    // output differs from run to run.)
    if (name.endsWith(QLatin1String(".ico")))
        return;
    nimmBild(f, fremd.path(), name);
    aktion(f, "saveInFLX")->trigger();
    QCOMPARE(a.meldungen.fragen.size(), 1);
    QCOMPARE(a.lies(name), kopie);
}

void TestBilder::kopieScheitert()
{
    Aufbau a;
    QTemporaryDir fremd;
    einfarbig(fremd.filePath(QStringLiteral("x.bmp")), Qt::yellow);
    station(a);
    Form1 &f = *a.form;
    nimmBild(f, fremd.path(), QStringLiteral("x.bmp"));

    // A station folder that may not be written: told in German, the entry
    // stays usable for another try, the picture stays on air.
    QFile::Permissions vorher = QFile::permissions(a.ordner.path());
    QVERIFY(QFile::setPermissions(a.ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool alsRoot = geteuid() == 0;
    aktion(f, "saveInFLX")->trigger();
    QFile::setPermissions(a.ordner.path(), vorher);
    if (!alsRoot) {
        QCOMPARE(a.meldungen.hinweise.size(), 1);
        QVERIFY2(a.meldungen.hinweise[0].contains(QStringLiteral("nicht als „")), qPrintable(a.meldungen.hinweise[0]));
        QVERIFY(aktion(f, "saveInFLX")->isEnabled());
        QVERIFY(!QFile::exists(a.pfad(QStringLiteral("x.bmp"))));
    }
    QCOMPARE(gezeigteFarbe(f), QColor(Qt::yellow));

    // A folder where the copy would go: the same.
    a.meldungen.hinweise.clear();
    if (QFile::exists(a.pfad(QStringLiteral("x.bmp"))))
        QVERIFY(QFile::remove(a.pfad(QStringLiteral("x.bmp"))));
    QVERIFY(QDir(a.ordner.path()).mkdir(QStringLiteral("x.bmp")));
    aktion(f, "saveInFLX")->setEnabled(true);
    aktion(f, "saveInFLX")->trigger();
    QCOMPARE(a.meldungen.hinweise.size(), 1);
    QVERIFY(aktion(f, "saveInFLX")->isEnabled());

    // Nothing selected in the list any more: nothing to name the copy after.
    a.meldungen.hinweise.clear();
    file1(f)->clearSelection();
    aktion(f, "saveInFLX")->trigger();
    QCOMPARE(a.meldungen.hinweise.size(), 1);
    QVERIFY(a.meldungen.hinweise[0].contains(QStringLiteral("kein Bild gewählt")));
}

void TestBilder::reihumMitKommendenUndGehenden()
{
    Aufbau a;
    stationMitBildern(a, {{"A.bmp", Qt::red}, {"b.wmf", Qt::green}, {"C.ico", Qt::blue}});
    Form1 &f = *a.form;
    starteWechsel(f);
    const auto zeigtNach = [&f](QColor farbe) {
        wechsel(f)->tick();
        QTRY_COMPARE_WITH_TIMEOUT(gezeigteFarbe(f), farbe, 3000);
    };
    QVERIFY(!gezeigteFarbe(f).isValid()); // the first change one interval after "Starten"
    zeigtNach(Qt::red);
    zeigtNach(Qt::green);
    zeigtNach(Qt::blue);
    zeigtNach(Qt::red);

    // Copied in while running: it joins the rotation in its place.
    einfarbig(a.pfad(QStringLiteral("Bb.bmp")), Qt::yellow);
    zeigtNach(Qt::green);   // b.wmf
    zeigtNach(Qt::yellow);  // Bb.bmp
    // Removed while running: the rotation goes on without it.
    QVERIFY(QFile::remove(a.pfad(QStringLiteral("A.bmp"))));
    zeigtNach(Qt::blue);    // C.ico, now the third and last
    zeigtNach(Qt::green);   // round again: b.wmf first

    // A picture that cannot be loaded: one line on stderr, the air picture
    // stays, the next tick shows the next one.
    QVERIFY(schreibeDatei(a.pfad(QStringLiteral("Ba.bmp")), "kein Bild"));
    {
        Fehlerausgabe fehler;
        wechsel(f)->tick(); // Ba.bmp
        QTest::qWait(300);
        QCOMPARE(gezeigteFarbe(f), QColor(Qt::green));
        const QString text = fehler.text();
        QVERIFY2(text.startsWith(QStringLiteral("flimmrix: ")) && text.contains(QStringLiteral("Ba.bmp"))
                     && text.count(u'\n') == 1,
                 qPrintable(text));
    }
    zeigtNach(Qt::yellow); // Bb.bmp
    QVERIFY(a.meldungen.hinweise.isEmpty());
    // The next round says nothing of it again: the same note stands.
    {
        Fehlerausgabe fehler;
        zeigtNach(Qt::blue);  // C.ico
        zeigtNach(Qt::green); // b.wmf
        wechsel(f)->tick();   // Ba.bmp, still broken
        QTest::qWait(300);
        QCOMPARE(gezeigteFarbe(f), QColor(Qt::green));
        zeigtNach(Qt::yellow); // Bb.bmp
        QCOMPARE(fehler.text(), QString());
    }

    // The chooser's lists were moved to the station folder by the change.
    aktion(f, "auto_stop")->trigger();
    aktion(f, "ladBildneu")->trigger();
    QCOMPARE(eintraege(file1(f)), (QStringList{"b.wmf", "Ba.bmp", "Bb.bmp", "C.ico"}));
}

void TestBilder::pauseInBeidenAuswahlen_data()
{
    QTest::addColumn<QString>("auswahl");
    QTest::newRow("Textdatei") << "waehleText";
    QTest::newRow("Bild") << "ladBildneu";
}

void TestBilder::pauseInBeidenAuswahlen()
{
    QFETCH(QString, auswahl);
    Aufbau a;
    einfarbig(a.pfad(QStringLiteral("A.bmp")), Qt::red);
    einfarbig(a.pfad(QStringLiteral("B.bmp")), Qt::green);
    station(a);
    Form1 &f = *a.form;
    starteWechsel(f);
    wechsel(f)->tick();
    QTRY_COMPARE(gezeigteFarbe(f), QColor(Qt::red));
    // With the change running "Neues Bild laden" is disabled; a panel opened
    // while it runs pauses it all the same.
    aktion(f, "ladBildneu")->setEnabled(true);
    aktion(f, qPrintable(auswahl))->trigger();
    QVERIFY(!f.zustand().wechsel_aktiv && !f.zustand().wechsel_gestoppt); // paused
    wechsel(f)->tick();
    QTest::qWait(200);
    QCOMPARE(gezeigteFarbe(f), QColor(Qt::red));
    element<QPushButton>(f, auswahl == QLatin1String("waehleText") ? "abbruch_Textdatei" : "abbruch_befehl")->click();
    QVERIFY(f.zustand().wechsel_aktiv);
    wechsel(f)->tick();
    QTRY_COMPARE(gezeigteFarbe(f), QColor(Qt::green));

    // Stopped by the operator, leaving the panel does not start it.
    aktion(f, "auto_stop")->trigger();
    aktion(f, qPrintable(auswahl))->trigger();
    element<QPushButton>(f, auswahl == QLatin1String("waehleText") ? "abbruch_Textdatei" : "abbruch_befehl")->click();
    QVERIFY(!f.zustand().wechsel_aktiv && f.zustand().wechsel_gestoppt);
}

void TestBilder::stopAutomatBringtDasGewaehlteBild_data()
{
    QTest::addColumn<bool>("gewaehlt");
    QTest::newRow("ein Bild gewählt") << true;
    QTest::newRow("keins gewählt") << false;
}

void TestBilder::stopAutomatBringtDasGewaehlteBild()
{
    QFETCH(bool, gewaehlt);
    Aufbau a;
    QTemporaryDir fremd;
    einfarbig(fremd.filePath(QStringLiteral("eigenes.bmp")), Qt::magenta);
    einfarbig(a.pfad(QStringLiteral("A.bmp")), Qt::red);
    einfarbig(a.pfad(QStringLiteral("B.bmp")), Qt::green);
    station(a);
    Form1 &f = *a.form;
    aktion(f, "ladBildneu")->trigger();
    geheZu(f, fremd.path());
    if (gewaehlt)
        QVERIFY(waehle(file1(f), QStringLiteral("eigenes.bmp")));
    else
        file1(f)->clearSelection();
    element<QPushButton>(f, "OK_Befehl")->click();
    element<QPushButton>(f, "abbruch_befehl")->click();

    starteWechsel(f);
    for (QColor farbe : {QColor(Qt::red), QColor(Qt::green)}) {
        wechsel(f)->tick();
        QTRY_COMPARE(gezeigteFarbe(f), farbe);
    }
    wechsel(f)->tick(); // A.bmp on its way when the operator stops
    aktion(f, "auto_stop")->trigger();
    QCOMPARE(f.zustand().bild_nr, qint16(0));
    QTest::qWait(300);
    if (gewaehlt)
        QCOMPARE(gezeigteFarbe(f), QColor(Qt::magenta));
    else
        QVERIFY(!gezeigteFarbe(f).isValid());
}

void TestBilder::schlechteBilderBeimNehmen_data()
{
    QTest::addColumn<QByteArray>("inhalt");  // "<weg>": deleted between listing and taking
    QTest::addColumn<QString>("meldung");
    QTest::newRow("leer") << QByteArray() << "ist leer";
    QTest::newRow("kein Bild") << QByteArray("Dies ist kein Bild.\r\n") << "kein Bild";
    QTest::newRow("100000 x 100000") << QByteArray("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xA0\x86\x01\0\xA0\x86\x01\0\1\0\x18\0", 30)
                                              + QByteArray(24, '\0') << "zu groß";
    QTest::newRow("gelöscht") << QByteArray("<weg>") << "nicht vorhanden";
}

void TestBilder::schlechteBilderBeimNehmen()
{
    // A picture that cannot be shown leaves the one on air, and the choice
    // it came from; the reason stands in the caption, over nothing.
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    Aufbau a;
    einfarbig(a.pfad(QStringLiteral("gut.bmp")), Qt::cyan);
    QVERIFY(schreibeDatei(a.pfad(QStringLiteral("schlecht.bmp")), inhalt == "<weg>" ? QByteArray("x") : inhalt));
    station(a);
    Form1 &f = *a.form;
    aktion(f, "ladBildneu")->trigger();
    QVERIFY(waehle(file1(f), QStringLiteral("gut.bmp")));
    element<QPushButton>(f, "OK_Befehl")->click();
    QCOMPARE(gezeigteFarbe(f), QColor(Qt::cyan));
    const QString gut = f.zustand().bild_pfad;

    aktion(f, "ladBildneu")->trigger();
    QVERIFY(waehle(file1(f), QStringLiteral("schlecht.bmp")));
    if (inhalt == "<weg>")
        QVERIFY(QFile::remove(a.pfad(QStringLiteral("schlecht.bmp"))));
    element<QPushButton>(f, "OK_Befehl")->click();
    QVERIFY(bildDa(f));
    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'|')));
    QVERIFY2(f.windowTitle().contains(meldung), qPrintable(f.windowTitle()));
    QVERIFY(f.windowTitle().contains(QStringLiteral("schlecht.bmp")));
    QCOMPARE(gezeigteFarbe(f), QColor(Qt::cyan));
    QCOMPARE(f.zustand().bild_pfad, gut);
    // The next picture that loads ends the note.
    einfarbig(a.pfad(QStringLiteral("gruen.bmp")), Qt::green);
    aktion(f, "ladBildneu")->trigger();
    QVERIFY(waehle(file1(f), QStringLiteral("gruen.bmp")));
    element<QPushButton>(f, "OK_Befehl")->click();
    QCOMPARE(gezeigteFarbe(f), QColor(Qt::green));
    QCOMPARE(f.windowTitle(), QStringLiteral("ATV-Flimmrix  v" FLIMMRIX_VERSION));
}

void TestBilder::weitereFormateImWechsel()
{
    Aufbau a;
    stationMitBildern(a, {{"a.bmp", Qt::red}, {"b.png", Qt::green}, {"c.jpg", Qt::blue}});
    Form1 &f = *a.form;
    // Off, as the Parts have it: the bitmap alone, in the change and the chooser.
    QVERIFY(!aktion(f, "weitereFormate")->isChecked());
    starteWechsel(f);
    const auto zeigtNach = [&f](QColor farbe) {
        wechsel(f)->tick();
        QTRY_VERIFY_WITH_TIMEOUT(gezeigteFarbe(f).isValid() && std::abs(gezeigteFarbe(f).hue() - farbe.hue()) < 10, 3000);
    };
    zeigtNach(Qt::red);
    zeigtNach(Qt::red);
    // On: the PNG and the JPEG join the change in their places, and the
    // side file keeps it.
    aktion(f, "weitereFormate")->trigger();
    QVERIFY(seitendatei::lesen(a.ordner.path()).weitereBildformate);
    zeigtNach(Qt::green);
    zeigtNach(Qt::blue);
    zeigtNach(Qt::red);
    aktion(f, "auto_stop")->trigger();
    aktion(f, "ladBildneu")->trigger();
    geheZu(f, a.ordner.path());
    QCOMPARE(eintraege(file1(f)), (QStringList{"a.bmp", "b.png", "c.jpg"}));
    const QString titel = element<QGroupBox>(f, "Frame1")->title();
    QVERIFY2(titel.contains(QStringLiteral("PNG")) && titel.contains(QStringLiteral("JPEG")), qPrintable(titel));
    element<QPushButton>(f, "abbruch_befehl")->click();
    // Off again: a PNG is no picture, as before.
    aktion(f, "weitereFormate")->trigger();
    QVERIFY(!seitendatei::lesen(a.ordner.path()).weitereBildformate);
    aktion(f, "ladBildneu")->trigger();
    geheZu(f, a.ordner.path());
    QCOMPARE(eintraege(file1(f)), QStringList{"a.bmp"});
    QCOMPARE(element<QGroupBox>(f, "Frame1")->title(), QStringLiteral("Bitte ein Bild wählen, Format:  *.BMP  *.WMF  *.ICO"));
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestBilder::seitenverhaeltnisImFenster()
{
    Aufbau a;
    // A tall picture on the window's wide box, proportions kept, on blue.
    QImage hoch(30, 90, QImage::Format_RGB32);
    hoch.fill(Qt::red);
    QVERIFY(hoch.save(a.pfad(QStringLiteral("hoch.bmp")), "BMP"));
    seitendatei::Daten d;
    d.seitenverhaeltnis = true;
    d.randfarbe = 0x0000FF;
    QCOMPARE(seitendatei::schreiben(a.ordner.path(), d), QString());
    station(a);
    Form1 &f = *a.form;
    QVERIFY(aktion(f, "seitenverhaeltnis")->isChecked());
    nimmBild(f, a.ordner.path(), QStringLiteral("hoch.bmp"));
    BildBox *box = open(f);
    const auto farbeBei = [box](double x) {
        const QImage bild = box->grab().toImage();
        return bild.pixelColor(int(bild.width() * x), bild.height() / 2);
    };
    QTRY_COMPARE(farbeBei(0.5), QColor(Qt::red));
    QCOMPARE(farbeBei(0.1), QColor(0, 0, 255));
    QCOMPARE(farbeBei(0.9), QColor(0, 0, 255));
    // Another colour from the dialog, kept in the side file.
    a.dialoge.farbAntwort = 0x0000FF00; // green, 0x00BBGGRR
    aktion(f, "randfarbe")->trigger();
    QCOMPARE(seitendatei::lesen(a.ordner.path()).randfarbe, 0x00FF00u);
    QTRY_COMPARE(farbeBei(0.1), QColor(0, 255, 0));
    // Off: stretched over the whole box.
    aktion(f, "seitenverhaeltnis")->trigger();
    QTRY_COMPARE(farbeBei(0.1), QColor(Qt::red));
}

QTEST_MAIN(TestBilder)
#include "test_bilder.moc"
