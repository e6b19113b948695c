// The main window from first start to end: the station window, the settings
// file it leaves, a restart from a prepared file, layout, the call sign placed
// with the mouse, the menu bar, and what goes wrong with bad files and disks.

#include "testpfade.h"
#include "flimmrix_version.h"
#include "oberflaeche/deutsch.h"
#include "einstellungen/autostart.h"
#include "fehlerausgabe.h"
#include "testhilfen.h"

#include "bytes.h"

#include "gemeinsam/config_satz.h"
#include "fernbedienung/fernbedienung.h"
#include "sendung/sendebild.h"
#include "start/station.h"
#include "oberflaeche/bildbox.h"
#include "oberflaeche/farbe.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/startform.h"
#include "ticker/tickerzeile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QAction>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QDialog>
#include <QWindow>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QLockFile>
#include <QTcpServer>
#include <QtEndian>

namespace {

using bytes::le16;
// Reads a signed 16-bit field out of saved record bytes at a given offset. le16 goes the other way
// and builds the two bytes that einstellungsdateien_data plants in a record.
const auto feld16 = bytes::s16;

// A record as a station would have it after some weeks on air.
QByteArray vorbereiteterSatz()
{
    // Starts from the first-start record, so fields not named here keep valid values. The blanks
    // before several texts are deliberate: neustartMitVorbereiteterDatei relies on them to tell
    // what is trimmed for use from what is stored back unchanged. Positions are in twips, 15 to
    // the pixel, so left 1500 and top 750 put the call sign at (100, 50). Colours are 0x00BBGGRR,
    // so farbe_text is blue and farbe_call is green.
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("   DB0XYZ"));
    s.setzeText(&ConfigSatz::vorname, QStringLiteral("  Erika"));
    s.setzeText(&ConfigSatz::qth, QStringLiteral("Hamburg"));
    s.setzeText(&ConfigSatz::bild_datei, QStringLiteral("  karte.bmp"));
    s.setzeText(&ConfigSatz::text_datei, QStringLiteral(" lauf.txt"));
    s.farbe_text = 0x00FF0000;
    s.farbe_call = 0x0000FF00;
    s.call_top = 750;
    s.call_left = 1500;
    s.call_sichtbar = 0;
    s.setzeText(&ConfigSatz::schrift_name, QStringLiteral("  Garamond"));
    s.schrift_groesse = 18;
    s.schrift_fett = 0;
    s.schrift_kursiv = -1;
    s.vorlauf = 12;
    return config_codec::kodieren(s);
}

// The default names are the ones a first start looks for, so a station set up this way starts
// without a complaint about either file. A failing QVERIFY in here leaves only this helper: the
// test is marked as failed but the caller carries on.
void legeBildUndTextAn(const Aufbau &a, const QString &bild = QStringLiteral("Apollo.bmp"),
                       const QString &text = QStringLiteral("melde.txt"))
{
    QImage karte(64, 48, QImage::Format_RGB32);
    karte.fill(Qt::darkCyan);
    // The format is given explicitly, so the bytes are a real BMP whatever suffix the caller
    // passes in bild.
    QVERIFY(karte.save(a.pfad(bild), "BMP"));
    a.schreibe(text, "# Kommentar\r\nCQ ATV\r\n");
}

QColor hintergrundVon(const QWidget *w)
{
    // Takes the colour from the widget's palette and not from painted pixels, so it works without
    // a repaint and is not disturbed by text drawn over the background.
    return w->palette().color(QPalette::Window);
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot named X_data runs before
// X and supplies its rows, and X is then called once per row. The tests that need a station build
// their own Aufbau with its own folder, so they do not depend on the files of an earlier test.
// What they do share is the process: the environment, qApp and m_konfig.
class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void ersterStartBisProgrammBeenden();
    void uhrPlatzierenUndBehalten();
    void startformEingaben_data();
    void startformEingaben();
    void startformNurUeberDenKnopf();
    void startformFremdeZeichen();
    void stationsdatenMitTasten_data();
    void stationsdatenMitTasten();
    void neustartMitVorbereiteterDatei();
    void schliessfeldSchreibtNicht();
    void einstellungenSpeichernDannSchliessfeld();
    void einstellungsdateien_data();
    void einstellungsdateien();
    void schreibfehlerBeimBeenden();
    void zuLangeNamenWerdenGemeldet_data();
    void zuLangeNamenWerdenGemeldet();
    void fehlendeDateienBeimStart();
    void layoutFolgtDerGroesse_data();
    void layoutFolgtDerGroesse();
    void rechteMaustastePlatziert();
    void andereTastenPlatzierenNicht_data();
    void andereTastenPlatzierenNicht();
    void positionAufSechzehnBitGeklemmt();
    void menue_data();
    void menue();
    void tastenkuerzelAuchAusDerLaufschrift();
    void sendeschirmAufEinemSchirm();
    void beimAnmeldenStarten();
    void wiederAufSendungWieZuvor_data();
    void wiederAufSendungWieZuvor();
    void angabenNurFuerDiesenLauf_data();
    void angabenNurFuerDiesenLauf();
    void zweiterStartAbgewiesen();
    void sendeschirmBleibtVorn();
    void unbeaufsichtigtOhneKasten();
    void ohneBildschirmWieGespeichert_data();
    void ohneBildschirmWieGespeichert();
    void editorStarten_data();
    void editorStarten();
    void echteDialogeFolgenDenFlags_data();
    void echteDialogeFolgenDenFlags();
    void qtsDialogeDeutsch();

private:
    // Stands in for the user's configuration folder during the whole run and is deleted together
    // with the test object.
    QTemporaryDir m_konfig;
    void starteMitFenster(Aufbau &a);
    // First start in a folder with picture and ticker text, window shown.
    void ersterStartMitFenster(Aufbau &a);
};

void TestForm1::initTestCase()
{
    // Autostart entries go into a folder of the test's own.
    QVERIFY(m_konfig.isValid());
    // Has to be set before a test touches autostart, or the entry would land in the real
    // configuration folder of whoever runs the tests. beimAnmeldenStarten reads the same variable
    // to find the entry.
    qputenv("XDG_CONFIG_HOME", m_konfig.path().toUtf8());
    steuerelemente::schriftersatzEinrichten();
}

// The order matters: starten() reads the settings and, on a first start, runs the start form while
// the main window is still hidden; show() comes after that. Waiting for activation is needed
// because key presses, shortcuts and focus checks depend on an active window.
void TestForm1::starteMitFenster(Aufbau &a)
{
    a.form->starten();
    a.form->show();
    a.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.form.get()));
}

void TestForm1::ersterStartMitFenster(Aufbau &a)
{
    legeBildUndTextAn(a);
    // The answer must be arranged before starten(), because starten() does not return until the
    // start form has been confirmed. With the two lines swapped the test would hang on the open
    // form.
    beantworteStartform(a.form.get(), QStringLiteral("DL0ABC"));
    starteMitFenster(a);
}

void TestForm1::ersterStartBisProgrammBeenden()
{
    Aufbau a;
    legeBildUndTextAn(a);
    // Both flags begin with the value that makes the test fail, so a start form that never appears
    // cannot pass unnoticed.
    bool hauptfensterSichtbar = true;
    bool knopfHatFokus = false;
    QRect platz;
    QRect schirm;
    // The callback runs while starten() is waiting on the form. It copies out what it sees, and
    // the checks follow afterwards: a failing QVERIFY inside the lambda would leave the lambda
    // before Return is pressed, and the form would stay open.
    beiStartform(a.form.get(), [&](Startform *f) {
        hauptfensterSichtbar = a.form->isVisible();
        knopfHatFokus = f->focusWidget() == f->Command1;
        platz = f->frameGeometry();
        schirm = f->screen()->geometry();
        f->Text1->setText(QStringLiteral("DL0ABC"));
        f->Text2->setText(QStringLiteral("Jürgen"));
        f->Text3->setText(QStringLiteral("Köln"));
        QTest::keyClick(f, Qt::Key_Return); // the button has the focus: Enter confirms
    });
    a.form->starten();
    QVERIFY(!hauptfensterSichtbar);
    QVERIFY(knopfHatFokus);
    // The form is centred across the screen, with a third of the spare height above it. On an 800
    // x 600 screen a 300 x 210 form would sit at left (800 - 300) / 2 = 250 and top (600 - 210) /
    // 3 = 130. The sums leave out the screen's own origin, so they hold for a screen that begins
    // at (0, 0).
    QCOMPARE(platz.left(), (schirm.width() - platz.width()) / 2);
    QCOMPARE(platz.top(), (schirm.height() - platz.height()) / 3);
    QVERIFY(!QFile::exists(a.pfad(QStringLiteral("flimmrix.cfg")))); // nothing written yet

    QCOMPARE(a.form->zustand().call_text, QStringLiteral(" DL0ABC "));
    QVERIFY(!label1(*a.form)->isHidden());
    QCOMPARE(label1(*a.form)->text(), QStringLiteral(" DL0ABC "));
    // At 15 twips to the pixel, 400 / 15 = 26.67 rounds to 27 and 300 / 15 is exactly 20.
    QCOMPARE(label1(*a.form)->pos(), QPoint(27, 20)); // 400 and 300 twips
    QCOMPARE(text1(*a.form)->font().pointSizeF(), 28.0);
    QVERIFY(label1(*a.form)->font().bold() && label1(*a.form)->font().italic());
    QVERIFY(a.meldungen.hinweise.isEmpty());

    QSignalSpy ende(a.form.get(), &Form1::beendet);
    aktion(*a.form, "Ende")->trigger();
    QCOMPARE(ende.count(), 1);
    const QByteArray s = a.lies(QStringLiteral("flimmrix.cfg"));
    // The record has a fixed length of 322 bytes and its texts are padded with blanks: call sign
    // in 15 bytes from 0, first name in 15 from 15, QTH in 20 from 30. A character takes one byte,
    // so ü is the single byte FC and "Jürgen" is six bytes and nine blanks.
    QCOMPARE(s.size(), 322);
    QCOMPARE(s.left(15), QByteArray("DL0ABC         "));
    QCOMPARE(s.mid(15, 15), QByteArray("J\xFCrgen         "));
    QCOMPARE(s.mid(30, 20), QByteArray("K\xF6ln").leftJustified(20, ' '));
    // The rest is the first-start record, whose bytes the codec's tests hold.
    ConfigSatz erwartet = ConfigSatz::ersterStart();
    // Just the three typed fields are put into a fresh first-start record. Comparing all the bytes
    // then shows that starting and ending changed nothing else.
    erwartet.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0ABC"));
    erwartet.setzeText(&ConfigSatz::vorname, QStringLiteral("Jürgen"));
    erwartet.setzeText(&ConfigSatz::qth, QStringLiteral("Köln"));
    QCOMPARE(s, config_codec::kodieren(erwartet));

    // A station without a screen makes the same record from the command
    // line, without any window system.
    QTemporaryDir kopflos;
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // No Qt platform plugin has this name, so creating a GUI application in the child process
    // would abort it and the exit code check would fail. Together with the removed display
    // variables this shows that the record is made without a window system.
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("keine"));
    p.setProcessEnvironment(umgebung);
    p.start(testpfad(BUILD_DIR "/flimmrix"), {"--station", kopflos.path(), "--rufzeichen", "DL0ABC", "--vorname",
                                                    "Jürgen", "--qth", "Köln"});
    // Returns false on a timeout and also when the program could not be started, so a missing
    // binary shows up here and not as a puzzling missing file further down.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QFile kopflosSatz(QDir(kopflos.path()).filePath(QStringLiteral("flimmrix.cfg")));
    QVERIFY(kopflosSatz.open(QIODevice::ReadOnly));
    // Compared with the record the window wrote above, so both ways of entering the same three
    // details must give identical bytes.
    QCOMPARE(kopflosSatz.readAll(), s);
}

void TestForm1::startformEingaben_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("qth");
    QTest::addColumn<QByteArray>("rufzeichen");
    QTest::addColumn<QString>("callText");
    QTest::addColumn<QByteArray>("qthFeld");

    // The blanks typed around the call sign are dropped before it is padded to 15 bytes, and the
    // shown text gets exactly one blank on either side.
    QTest::newRow("Leerzeichen um das Rufzeichen") << " Q0TEST " << "Ulm" << QByteArray("Q0TEST         ")
                                                   << " Q0TEST " << QByteArray("Ulm").leftJustified(20, ' ');
    // Twenty characters are cut to the field's 15. The shown text is cut as well, so the screen
    // and the record agree.
    QTest::newRow("20 Zeichen") << "DL0ABCDEFGHIJKLMNOPQ" << "" << QByteArray("DL0ABCDEFGHIJKL")
                                << " DL0ABCDEFGHIJKL " << QByteArray(20, ' ');
    // The 25 characters are cut after the twentieth, which leaves "Bad Münstereifel-Nor". The cut
    // counts characters, and ü still takes one byte in the stored field.
    QTest::newRow("QTH mit 25 Zeichen") << "DL0A" << "Bad Münstereifel-Nord 123" << QByteArray("DL0A").leftJustified(15, ' ')
                                        << " DL0A " << QByteArray("Bad M\xFCnstereifel-Nor");
    // On a first start an empty call sign is accepted: the record holds blanks, and the shown text
    // is the two surrounding blanks with nothing between them. The later station window refuses
    // the same input, see stationsdatenMitTasten_data.
    QTest::newRow("alles leer") << "" << "" << QByteArray(15, ' ') << "  " << QByteArray(20, ' ');
}

void TestForm1::startformEingaben()
{
    QFETCH(QString, call);
    QFETCH(QString, qth);
    QFETCH(QByteArray, rufzeichen);
    QFETCH(QString, callText);
    QFETCH(QByteArray, qthFeld);
    Aufbau a;
    beantworteStartform(a.form.get(), call, QString(), qth);
    a.form->starten();
    // The record in memory is checked right after starten(), before anything is saved, so the
    // trimming and cutting must already have happened when the form was confirmed.
    QCOMPARE(a.form->zustand().config_satz.rufzeichen, rufzeichen);
    QCOMPARE(a.form->zustand().config_satz.qth, qthFeld);
    QCOMPARE(a.form->zustand().call_text, callText);
    QCOMPARE(label1(*a.form)->text(), callText);
}

void TestForm1::startformNurUeberDenKnopf()
{
    Aufbau a;
    bool nachEscapeOffen = false;
    bool nachSchliessenOffen = false;
    // Escape and the window's close are both ignored, and the visibility is noted after each of
    // them. The click at the end is needed, as starten() would otherwise never return.
    beiStartform(a.form.get(), [&](Startform *f) {
        QTest::keyClick(f, Qt::Key_Escape);
        nachEscapeOffen = f->isVisible();
        f->close();
        nachSchliessenOffen = f->isVisible();
        f->Command1->click();
    });
    a.form->starten();
    QVERIFY(nachEscapeOffen);
    QVERIFY(nachSchliessenOffen);
}

void TestForm1::startformFremdeZeichen()
{
    Aufbau a;
    bool offenNachErstemVersuch = false;
    // Ω has no place in the record's one-byte character set. The first click must therefore leave
    // the form open and report the field and the character; the second try uses a plain letter O
    // and goes through. If the first try were accepted, offenNachErstemVersuch would stay false.
    beiStartform(a.form.get(), [&](Startform *f) {
        f->Text1->setText(QStringLiteral("DL0Ω"));
        f->Command1->click();
        offenNachErstemVersuch = f->isVisible();
        f->Text1->setText(QStringLiteral("DL0O"));
        f->Command1->click();
    });
    a.form->starten();
    QVERIFY(offenNachErstemVersuch);
    QVERIFY(!a.meldungen.hinweise.isEmpty());
    QVERIFY(a.meldungen.hinweise.first().contains(QStringLiteral("Rufzeichen")));
    QVERIFY(a.meldungen.hinweise.first().contains(QStringLiteral("Ω")));
    QCOMPARE(a.form->zustand().call_text, QStringLiteral(" DL0O "));
}

void TestForm1::stationsdatenMitTasten_data()
{
    // "Stationsdaten …" worked from the keyboard alone: what is typed
    // replaces the call sign, Return applies, Escape cancels; an empty call
    // sign is refused and the window stays.
    QTest::addColumn<QString>("getippt"); // typed over the selected call sign
    QTest::addColumn<int>("taste");
    // Qt uses 1 for Accepted and 0 for Rejected, so -1 cannot be mistaken for a dialog result.
    QTest::addColumn<int>("ergebnis"); // -1: still open
    QTest::addColumn<QString>("rufzeichen");
    QTest::newRow("Return übernimmt") << "DL1NEU" << int(Qt::Key_Return) << int(QDialog::Accepted) << "DL1NEU";
    // The last column is what angaben() returns, not what the station ends up with. Cancelling
    // does not put DL0ALT back into the field, so a caller has to look at result() before it uses
    // the details.
    QTest::newRow("Escape bricht ab") << "DL1NEU" << int(Qt::Key_Escape) << int(QDialog::Rejected) << "DL1NEU";
    // Two blanks count as an empty call sign. The text itself is handed back untrimmed, which is
    // why the last column holds the blanks too.
    QTest::newRow("leeres Rufzeichen") << "  " << int(Qt::Key_Return) << -1 << "  ";
}

void TestForm1::stationsdatenMitTasten()
{
    QFETCH(QString, getippt);
    QFETCH(int, taste);
    QFETCH(int, ergebnis);
    QFETCH(QString, rufzeichen);
    ConfigSatz satz = ConfigSatz::ersterStart();
    satz.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0ALT"));
    Meldungsrekorder meldungen;
    // Built directly with true as the last argument, the dialog behaves differently from the form
    // a first start shows: the focus is in Text1 and not on the button, and Escape closes it.
    Startform dialog(satz, meldungen, nullptr, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The old call sign is selected when the dialog opens, so the typed text replaces it and is
    // not appended. Without the selection the result would contain both call signs.
    QCOMPARE(QApplication::focusWidget(), dialog.Text1);
    QCOMPARE(dialog.Text1->selectedText(), QStringLiteral("DL0ALT"));
    QTest::keyClicks(QApplication::focusWidget(), getippt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste));
    QCOMPARE(dialog.isVisible(), ergebnis == -1);
    if (ergebnis != -1)
        QCOMPARE(dialog.result(), ergebnis);
    QCOMPARE(dialog.angaben().rufzeichen.value_or(QString()), rufzeichen);
    // A refusal gives exactly one message. Applying and cancelling give none.
    QCOMPARE(meldungen.hinweise.size(), ergebnis == -1 ? 1 : 0);
    if (ergebnis == -1)
        QVERIFY2(meldungen.hinweise.first().contains(QStringLiteral("leeres Rufzeichen")), qPrintable(meldungen.hinweise.first()));
}

void TestForm1::neustartMitVorbereiteterDatei()
{
    Aufbau a;
    legeBildUndTextAn(a, QStringLiteral("karte.bmp"), QStringLiteral("lauf.txt"));
    const QByteArray rest("Bytes hinter dem Satz bleiben stehen.");
    a.schreibe(QStringLiteral("flimmrix.cfg"), vorbereiteterSatz() + rest);
    bool startformGezeigt = false;
    // With a settings file in place the form must not appear. The callback is there all the same,
    // so that if it does appear it is confirmed and the test fails at the check below instead of
    // hanging.
    beiStartform(a.form.get(), [&](Startform *f) {
        startformGezeigt = true;
        f->Command1->click();
    });
    starteMitFenster(a);
    QVERIFY(!startformGezeigt);
    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'\n')));

    const Zustand &z = a.form->zustand();
    // For display the three leading blanks of the stored call sign are trimmed and one blank is
    // set on each side. The picture and text names lose their leading blanks too, as these would
    // not match the files on disk.
    QCOMPARE(z.call_text, QStringLiteral(" DB0XYZ "));
    QCOMPARE(z.bild_pfad, QStringLiteral("karte.bmp"));
    QCOMPARE(z.text_name, QStringLiteral("lauf.txt"));
    // The first name, unlike the call sign, keeps its whole 15-character field: two leading
    // blanks, five letters and eight blanks of padding.
    QCOMPARE(z.vorname_anzeige, QStringLiteral("  Erika        "));
    QCOMPARE(z.call_an, qint16(0));
    QCOMPARE(z.ticker.vorlauf_text, QString(12, u' '));
    QCOMPARE(a.form->CommonDialog1().FontName, QStringLiteral("Garamond"));
    QCOMPARE(a.form->CommonDialog1().FontSize, 18.0f);
    // QFontInfo gives the family really used, while the font itself would just repeat the name
    // that was asked for. The record says Garamond and the ticker must end up with this family.
    QCOMPARE(QFontInfo(text1(*a.form)->font()).family(), QStringLiteral("Flimmrix Garamond"));
    QVERIFY(!text1(*a.form)->font().bold() && text1(*a.form)->font().italic());
    QCOMPARE(label1(*a.form)->font(), text1(*a.form)->font());
    // The stored 0x00FF0000 has its blue part in the high byte, so it must come out as pure blue.
    // Reading it as RRGGBB would give red.
    QCOMPARE(hintergrundVon(text1(*a.form)), QColor(0, 0, 255));
    QCOMPARE(hintergrundVon(label1(*a.form)), QColor(0, 255, 0));
    QCOMPARE(open(*a.form)->gezeigt().art(), Bild::Art::Bitmap);
    QVERIFY(z.ticker.text_geladen);
    QCOMPARE(a.form->windowTitle(), QStringLiteral("   ATV-Flimmrix  v" FLIMMRIX_VERSION " -  [lauf.txt]"));

    // Switched off in the file, shown after every start all the same.
    QVERIFY(label1(*a.form)->isVisible());
    QVERIFY(aktion(*a.form, "call_ein")->isChecked());
    QVERIFY(!aktion(*a.form, "call_aus")->isChecked());
    QCOMPARE(label1(*a.form)->pos(), QPoint(100, 50));

    aktion(*a.form, "configspeichern")->trigger();
    const QByteArray s = a.lies(QStringLiteral("flimmrix.cfg"));
    // Saving replaces the first 322 bytes and must leave what follows them alone. The call sign
    // keeps its leading blanks in the file, while the picture name at offset 60 is written back in
    // its trimmed form.
    QCOMPARE(s.mid(322), rest);
    QCOMPARE(s.left(15), QByteArray("   DB0XYZ      ")); // stored as it was
    QCOMPARE(s.mid(60, 80), QByteArray("karte.bmp").leftJustified(80, ' '));
    QCOMPARE(feld16(s, 232), qint16(0));
}

void TestForm1::schliessfeldSchreibtNicht()
{
    Aufbau a;
    legeBildUndTextAn(a, QStringLiteral("karte.bmp"), QStringLiteral("lauf.txt"));
    a.schreibe(QStringLiteral("flimmrix.cfg"), vorbereiteterSatz());
    starteMitFenster(a);
    QSignalSpy ende(a.form.get(), &Form1::beendet);
    // Moves the call sign first, so there is an unsaved change that closing could wrongly write.
    // After close() the file must still match byte for byte, and beendet must not have been
    // emitted.
    QTest::mousePress(open(*a.form), Qt::RightButton, {}, QPoint(40, 40));
    a.form->close();
    QCOMPARE(ende.count(), 0);
    QCOMPARE(a.lies(QStringLiteral("flimmrix.cfg")), vorbereiteterSatz());
}

void TestForm1::uhrPlatzierenUndBehalten()
{
    Aufbau a;
    legeBildUndTextAn(a, QStringLiteral("karte.bmp"), QStringLiteral("lauf.txt"));
    a.schreibe(QStringLiteral("flimmrix.cfg"), vorbereiteterSatz());
    starteMitFenster(a);
    QWidget *uhr = element<QWidget>(*a.form, "Uhr");
    QVERIFY(!uhr->isVisible());
    // While the clock is off, Ctrl and the right button place the call sign.
    QTest::mousePress(open(*a.form), Qt::RightButton, Qt::ControlModifier, QPoint(61, 61));
    QCOMPARE(label1(*a.form)->pos(), QPoint(60, 60));
    aktion(*a.form, "uhr")->trigger();
    aktion(*a.form, "uhrUtc")->trigger();
    QVERIFY(uhr->isVisible());
    QVERIFY(a.form->sendebild().stand().uhr.utc);
    // On, they place the clock; the right button alone still the call sign.
    QTest::mousePress(open(*a.form), Qt::RightButton, Qt::ControlModifier, QPoint(121, 91));
    QCOMPARE(uhr->pos(), QPoint(120, 90));
    QCOMPARE(label1(*a.form)->pos(), QPoint(60, 60));
    QTest::mousePress(open(*a.form), Qt::RightButton, {}, QPoint(31, 41));
    QCOMPARE(label1(*a.form)->pos(), QPoint(30, 40));
    QCOMPARE(uhr->pos(), QPoint(120, 90));
    // The colours through the colour dialog, the font through the font dialog.
    a.dialoge.farbAntwort = 0x000000FF; // red, 0x00BBGGRR
    aktion(*a.form, "uhrGrund")->trigger();
    a.dialoge.schriftAntwort = Schrift{QStringLiteral("Courier New"), 30, false, true};
    aktion(*a.form, "uhrSchrift")->trigger();
    // The size is taken after the font change and before the date is switched on, so the growth
    // checked next can only come from the date.
    const QSize breit = uhr->size();
    aktion(*a.form, "uhrDatum")->trigger();
    QVERIFY(uhr->width() > breit.width());
    // Everything in the side file, nothing in the record; there after a restart.
    QCOMPARE(a.lies(QStringLiteral("flimmrix.cfg")), vorbereiteterSatz());
    const seitendatei::Daten::Uhr d = seitendatei::lesen(a.ordner.path()).uhr;
    QVERIFY(d.an && d.utc && d.datum && d.kursiv && !d.fett);
    // The side file holds the colour as RRGGBB, the dialog gave it as 0x00BBGGRR. Red is therefore
    // 0x000000FF on the way in and 0xFF0000 here.
    QCOMPARE(d.grund, 0xFF0000u);
    QCOMPARE(d.punkte, 30);
    a.form->close();
    a.neu();
    starteMitFenster(a);
    // The pointer has to be fetched again, since the old one belongs to the window that a.neu()
    // replaced.
    uhr = element<QWidget>(*a.form, "Uhr");
    QVERIFY(uhr->isVisible());
    QCOMPARE(uhr->pos(), QPoint(120, 90));
    QVERIFY(aktion(*a.form, "uhr")->isChecked() && aktion(*a.form, "uhrDatum")->isChecked());
    QCOMPARE(uhr->palette().color(QPalette::Window), QColor(255, 0, 0));
    // It changes on the second.
    const QImage vorher = uhr->grab().toImage();
    // Two seconds are enough to cross at least one change of second, wherever in the current
    // second the first picture was taken.
    QTRY_VERIFY_WITH_TIMEOUT(uhr->grab().toImage() != vorher, 2000);
}

void TestForm1::einstellungenSpeichernDannSchliessfeld()
{
    Aufbau a;
    ersterStartMitFenster(a);
    QTest::mousePress(open(*a.form), Qt::RightButton, {}, QPoint(41, 31));
    // Saving writes the new position, (40, 30) in pixels or 600 and 450 twips, and close()
    // afterwards must not undo it. The second start has no answer arranged for the start form, so
    // it also depends on the saved file being found.
    aktion(*a.form, "configspeichern")->trigger();
    a.form->close();

    a.neu();
    starteMitFenster(a);
    QCOMPARE(a.form->zustand().call_text, QStringLiteral(" DL0ABC "));
    QCOMPARE(label1(*a.form)->pos(), QPoint(40, 30));
}

void TestForm1::einstellungsdateien_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // "<ordner>": flimmrix.cfg is a folder
    QTest::addColumn<bool>("ersterStart");
    QTest::addColumn<QString>("meldung");  // empty: none expected
    QTest::addColumn<QString>("call");

    const QByteArray satz = vorbereiteterSatz();
    // An empty file is still a settings file: no start form appears, the operator is told how much
    // of the record was there, and the call sign is blank.
    QTest::newRow("0 Bytes") << QByteArray() << false << "0 von 322 Bytes" << "  ";
    // The first 100 bytes cover the call sign field, so it survives although the record is
    // incomplete.
    QTest::newRow("100 Bytes") << satz.left(100) << false << "100 von 322 Bytes" << " DB0XYZ ";
    QTest::newRow("322 Bytes") << satz << false << "" << " DB0XYZ ";
    // A folder with the file's name cannot be read as a record and counts as a first start. The
    // start form appears and its callback supplies the call sign NEU.
    QTest::newRow("Ordner") << QByteArray("<ordner>") << true << "" << " NEU ";
    QTest::newRow("70000 Bytes dahinter") << satz + QByteArray(70000, '#') << false << "" << " DB0XYZ ";
    QByteArray zufall(322, Qt::Uninitialized);
    // The fixed seed makes the bytes the same in each run, so a failure can be repeated.
    QRandomGenerator gen(99);
    for (char &b : zufall)
        b = char(gen.bounded(256));
    // The last two bytes of the record are the ticker's lead. Setting them to -7 makes sure that
    // the random record holds a negative length and that the expected message is known.
    zufall.replace(320, 2, le16(-7));
    // The call sign is a null string here, not an empty one, which tells the test to leave out
    // that check: random bytes have no call sign worth naming.
    QTest::newRow("Zufallsbytes") << zufall << false << "Textvorlauf -7" << QString();
}

void TestForm1::einstellungsdateien()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, ersterStart);
    QFETCH(QString, meldung);
    QFETCH(QString, call);
    Aufbau a;
    if (inhalt == "<ordner>")
        QVERIFY(QDir(a.ordner.path()).mkdir(QStringLiteral("flimmrix.cfg")));
    else
        a.schreibe(QStringLiteral("flimmrix.cfg"), inhalt);
    bool startformGezeigt = false;
    beiStartform(a.form.get(), [&](Startform *f) {
        startformGezeigt = true;
        f->Text1->setText(QStringLiteral("NEU"));
        f->Command1->click();
    });
    a.form->starten();
    QCOMPARE(startformGezeigt, ersterStart);
    const QString alle = a.meldungen.hinweise.join(u'\n');
    // An empty expectation rules out only messages about the settings file. The folder has no
    // picture and no ticker text, so hints about those may still appear.
    if (meldung.isEmpty())
        QVERIFY2(!alle.contains(QStringLiteral("Einstellungsdatei")), qPrintable(alle));
    else
        QVERIFY2(alle.contains(meldung), qPrintable(alle));
    if (!call.isNull())
        QCOMPARE(a.form->zustand().call_text, call);
    // Must hold for the random record with its lead of -7 too: unusable numbers are replaced by
    // usable ones before the ticker and the font see them.
    QVERIFY(a.form->zustand().ticker.vorlauf_laenge >= 0);
    QVERIFY(a.form->CommonDialog1().FontSize >= 1);

    // Written back whole (what may follow the record is the file layer's).
    aktion(*a.form, "configspeichern")->trigger();
    // A folder cannot be overwritten with a record, so saving ends in a message and there is no
    // file to measure afterwards.
    if (inhalt == "<ordner>") {
        QVERIFY(a.meldungen.hinweise.last().contains(QStringLiteral("Ordner")));
        return;
    }
    // A short file grows to the full 322 bytes. The one with 70000 bytes behind the record shrinks
    // to it, because that tail is longer than the 65536 bytes that are kept.
    QCOMPARE(a.lies(QStringLiteral("flimmrix.cfg")).size(), 322);
    // A tail too long to keep goes, and the operator is told.
    QCOMPARE(a.meldungen.hinweise.join(u' ').contains(QStringLiteral("weitere Bytes")), inhalt.size() > 322 + 65536);
}

void TestForm1::schreibfehlerBeimBeenden()
{
    // Held by a plain pointer so that the folder can be deleted while the window is still running.
    auto *ordner = new QTemporaryDir;
    Meldungsrekorder meldungen;
    Skriptdialoge dialoge;
    // The form is given the addresses of dialoge and meldungen. It is declared after them and
    // therefore destroyed before them.
    Form1 form({ordner->path(), &dialoge, &meldungen});
    const QString pfad = ordner->path();
    beantworteStartform(&form, QStringLiteral("DL0ABC"));
    form.starten();
    delete ordner; // the station folder is gone
    QVERIFY(!QDir(pfad).exists());

    QSignalSpy ende(&form, &Form1::beendet);
    meldungen.antwort = false; // "Nein": keep running
    aktion(form, "Ende")->trigger();
    // The order is write, ask, end: when writing fails and the answer is no, beendet must not be
    // emitted, and the program goes on with its data intact.
    QCOMPARE(ende.count(), 0);
    QCOMPARE(meldungen.fragen.size(), 1);
    QVERIFY(meldungen.fragen[0].contains(QStringLiteral("trotzdem beenden")));
    QVERIFY(meldungen.fragen[0].contains(QStringLiteral("flimmrix.cfg")));

    // The folder is back: nothing was lost, the record is written now.
    QVERIFY(QDir().mkpath(pfad));
    // The scripted answer is still "no". That beendet arrives now shows that the write succeeded
    // and no question stood in the way.
    aktion(form, "Ende")->trigger();
    QCOMPARE(ende.count(), 1);
    QFile datei(pfad + QStringLiteral("/flimmrix.cfg"));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.read(6), QByteArray("DL0ABC"));
    datei.close();
    // The QTemporaryDir object is gone, so the test must remove the recreated folder itself. Doing
    // it here also makes the next write fail again.
    QDir(pfad).removeRecursively();

    // "Ja": the operator accepts the loss and the program ends.
    meldungen.antwort = true;
    aktion(form, "Ende")->trigger();
    QCOMPARE(ende.count(), 2);
}

void TestForm1::zuLangeNamenWerdenGemeldet_data()
{
    QTest::addColumn<QString>("bild");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QByteArray>("gespeichert");
    // Nine characters of path and 91 letters make exactly 100, which is 20 more than the field can
    // hold.
    const QString lang = QStringLiteral("/srv/atv/") + QString(91, u'b');
    QTest::newRow("100 Zeichen") << lang << "länger als 80 Zeichen" << lang.left(80).toLatin1();
    // The three Cyrillic letters have no one-byte form and become one question mark each, so the
    // length of the name does not change.
    QTest::newRow("fremde Zeichen") << QStringLiteral("/srv/атв.bmp") << "nicht gespeichert werden"
                                    << QByteArray("/srv/???.bmp").leftJustified(80, ' ');
}

void TestForm1::zuLangeNamenWerdenGemeldet()
{
    QFETCH(QString, bild);
    QFETCH(QString, meldung);
    QFETCH(QByteArray, gespeichert);
    Aufbau a;
    ersterStartMitFenster(a);
    a.meldungen.hinweise.clear();
    // The name is set straight in the state, past the picture dialog, so that the check at saving
    // is tested and not the one at loading. No file of this name has to exist.
    a.form->zustand().bild_pfad = bild;
    aktion(*a.form, "configspeichern")->trigger();
    QCOMPARE(a.meldungen.hinweise.size(), 1);
    QVERIFY2(a.meldungen.hinweise[0].contains(meldung), qPrintable(a.meldungen.hinweise[0]));
    QCOMPARE(a.lies(QStringLiteral("flimmrix.cfg")).mid(60, 80), gespeichert);
    // Once a run: the next write says nothing more.
    aktion(*a.form, "configspeichern")->trigger();
    QCOMPARE(a.meldungen.hinweise.size(), 1);
}

void TestForm1::fehlendeDateienBeimStart()
{
    // The stored picture cannot be shown: the test card is on air and the
    // caption says why; the missing text is told as before.
    Aufbau a;
    // The file exists but holds no picture, so the failure comes from reading it and not from
    // opening it. melde.txt is left out altogether.
    a.schreibe(QStringLiteral("Apollo.bmp"), "kein Bild");
    beantworteStartform(a.form.get(), QStringLiteral("DL0ABC"));
    starteMitFenster(a);
    // Only the missing text gives a message. The unreadable picture is told in the caption, so two
    // faults lead to one entry here.
    QCOMPARE(a.meldungen.hinweise.size(), 1);
    QVERIFY(a.meldungen.hinweise[0].contains(QStringLiteral("„melde.txt“ kann nicht geöffnet werden")));
    QVERIFY(!open(*a.form)->gezeigt().leer());
    // This is the size of the built-in test card, which shows that the picture on air is not the
    // file.
    QCOMPARE(open(*a.form)->gezeigt().groesse(), QSize(1920, 1080));
    QVERIFY(a.form->windowTitle().startsWith(QStringLiteral("ATV-Flimmrix  v" FLIMMRIX_VERSION "   –   ")));
    QVERIFY(a.form->windowTitle().contains(QStringLiteral("Apollo.bmp")));
    QVERIFY(a.form->windowTitle().contains(QStringLiteral("Testbild")));
    // The name stays in the state although the test card is shown, so the station still refers to
    // its own picture.
    QCOMPARE(a.form->zustand().bild_pfad, QStringLiteral("Apollo.bmp"));
    QVERIFY(!a.form->zustand().ticker.text_geladen);
    QVERIFY(element<QTimer>(*a.form, "Timer1")->isActive());
}

void TestForm1::layoutFolgtDerGroesse_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("zeile");
    QTest::addColumn<QRect>("bild");
    // The ticker line starts at 1 percent of the width and 90 percent of the height, and is 98
    // percent wide and 3 percent high: for 800 x 600 that is 8, 540, 784 and 18. The picture has
    // the same left edge and width and reaches from the top down to the ticker.
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(8, 540, 784, 18) << QRect(8, 0, 784, 540);
    QTest::newRow("700 x 400") << QSize(700, 400) << QRect(7, 360, 686, 12) << QRect(7, 0, 686, 360);
}

void TestForm1::layoutFolgtDerGroesse()
{
    QFETCH(QSize, client);
    QFETCH(QRect, zeile);
    QFETCH(QRect, bild);
    Aufbau a;
    ersterStartMitFenster(a);
    const QPoint label = label1(*a.form)->pos();
    // The expected sizes are for the area below the menu bar, so the bar's height is added to the
    // window. The resize may take effect later, hence the waiting comparison that follows.
    a.form->resize(client.width(), client.height() + a.form->menuBar()->height());
    QTRY_COMPARE(a.form->centralWidget()->size(), client);
    QCOMPARE(text1(*a.form)->geometry(), zeile);
    QCOMPARE(open(*a.form)->geometry(), bild);
    QCOMPARE(label1(*a.form)->pos(), label); // resizing never moves the call sign
}

void TestForm1::rechteMaustastePlatziert()
{
    Aufbau a;
    ersterStartMitFenster(a);
    BildBox *box = open(*a.form);
    // Positions count from inside the frame. Adding this corner to the pointer positions lets the
    // pixel numbers below match the label's position directly.
    const QPoint innen = box->contentsRect().topLeft();

    QTest::mousePress(box, Qt::RightButton, {}, innen + QPoint(100, 50));
    // 100 pixels across are 1500 twips and 50 down are 750.
    QCOMPARE(a.form->zustand().call_x, qint16(1500));
    QCOMPARE(a.form->zustand().call_y, 750.0f);
    // Measured from the window's client area: left of the pointer by the
    // picture's left margin.
    QCOMPARE(label1(*a.form)->pos(), QPoint(100, 50));

    // While the right button is held the label follows the pointer. Once it is released a further
    // move has no effect, so the record keeps (200, 80), which is 3000 and 1200 twips.
    QTest::mouseMove(box, innen + QPoint(200, 80));
    QCOMPARE(label1(*a.form)->pos(), QPoint(200, 80));
    QTest::mouseRelease(box, Qt::RightButton, {}, innen + QPoint(200, 80));
    QTest::mouseMove(box, innen + QPoint(300, 90));
    QCOMPARE(label1(*a.form)->pos(), QPoint(200, 80));
    QCOMPARE(a.form->zustand().config_satz.call_top, qint16(1200));
    QCOMPARE(a.form->zustand().config_satz.call_left, qint16(3000));

    // Placing works with the call sign switched off, too.
    aktion(*a.form, "call_aus")->trigger();
    QTest::mousePress(box, Qt::RightButton, {}, innen + QPoint(10, 20));
    QTest::mouseRelease(box, Qt::RightButton, {}, innen + QPoint(10, 20));
    QCOMPARE(a.form->zustand().config_satz.call_left, qint16(150));
    QVERIFY(label1(*a.form)->isHidden());

    // Still there after the end and a new start.
    aktion(*a.form, "Ende")->trigger();
    a.neu();
    starteMitFenster(a);
    QCOMPARE(label1(*a.form)->pos(), QPoint(10, 20));
}

void TestForm1::andereTastenPlatzierenNicht_data()
{
    QTest::addColumn<int>("knopf");
    QTest::newRow("links") << int(Qt::LeftButton);
    QTest::newRow("mitte") << int(Qt::MiddleButton);
}

void TestForm1::andereTastenPlatzierenNicht()
{
    QFETCH(int, knopf);
    Aufbau a;
    ersterStartMitFenster(a);
    const QPoint vorher = label1(*a.form)->pos();
    QTest::mousePress(open(*a.form), Qt::MouseButton(knopf), {}, QPoint(100, 100));
    QTest::mouseMove(open(*a.form), QPoint(150, 120));
    QTest::mouseRelease(open(*a.form), Qt::MouseButton(knopf), {}, QPoint(150, 120));
    QCOMPARE(label1(*a.form)->pos(), vorher);

    // The right button together with another one does not move it either.
    QMouseEvent zug(QEvent::MouseMove, QPointF(200, 130), open(*a.form)->mapToGlobal(QPointF(200, 130)),
                    Qt::NoButton, Qt::RightButton | Qt::MouseButton(knopf), Qt::NoModifier);
    QApplication::sendEvent(open(*a.form), &zug);
    QCOMPARE(label1(*a.form)->pos(), vorher);
    // 300 twips is the first-start value, so the record has not been touched either.
    QCOMPARE(a.form->zustand().config_satz.call_top, qint16(300));
}

void TestForm1::positionAufSechzehnBitGeklemmt()
{
    Aufbau a;
    ersterStartMitFenster(a);
    // Sent directly, as the point lies outside the widget. 3000 pixels are about 45000 twips and
    // -2500 about -37500, both beyond a signed 16-bit number. They must stop at 32767 and -32768
    // and not wrap round to the other side.
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(3000, -2500), QPointF(3000, -2500), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(open(*a.form), &druck);
    QCOMPARE(a.form->zustand().call_x, qint16(32767));
    QCOMPARE(a.form->zustand().config_satz.call_left, qint16(32767));
    QCOMPARE(a.form->zustand().config_satz.call_top, qint16(-32768));
    // The label follows the clamped values and not the pointer: 32767 / 15 = 2184.47 gives 2184,
    // and -32768 / 15 = -2184.53 gives -2185.
    QCOMPARE(label1(*a.form)->pos(), QPoint(2184, -2185));
}

void TestForm1::menue_data()
{
    QTest::addColumn<int>("menue");
    QTest::addColumn<int>("stelle");
    QTest::addColumn<QString>("text"); // "-": separator
    QTest::addColumn<QString>("taste");
    QTest::addColumn<QString>("zustand"); // "" | "haken" | "gesetzt" | "gesperrt"

    // The rows stand in the order of the menus, with the entries of one menu together, because
    // their position is counted from that order. The name serves only as the row's label in the
    // test report; the test itself finds an entry by menu and position.
    const struct { int m; const char *name; const char *text; const char *taste; const char *zustand; } tabelle[] = {
        {0, "ladBildneu", "Neues Bild laden", "Ctrl+B", ""},
        {0, "saveInFLX", "Das geladene Bild in Zeilenzug speichern", "", "gesperrt"},
        {0, "a10", "-", "", ""},
        {0, "auto_go", "Automatischer Bildwechsel", "Ctrl+A", "haken"},
        {0, "auto_stop", "Stop Automat", "Ctrl+S", "gesetzt"},
        {0, "a6", "-", "", ""},
        {0, "waehleText", "Textdatei laden", "Ctrl+T", ""},
        {0, "a1", "-", "", ""},
        {0, "configspeichern", "Einstellungen speichern", "", ""},
        {0, "a12", "-", "", ""},
        {0, "Ende", "Programm beenden", "Ctrl+X", ""},
        {1, "ruf_Notepad", "Text bearbeiten (Notepad)", "Ctrl+N", ""},
        {1, "a5", "-", "", ""},
        {1, "tasten_druck", "Tastenbelegung ausdrucken", "Ctrl+P", ""},
        {2, "s_langsam", "Schrift langsam", "Ctrl+F1", "haken"},
        {2, "s_mittel", "Schrift mittelschnell", "Ctrl+F2", "gesetzt"},
        {2, "s_schnell", "Schrift schnell", "Ctrl+F3", "haken"},
        {2, "a7", "-", "", ""},
        {2, "Text_stop", "Text stop", "Ctrl+F4", "haken"},
        {2, "Text_go", "Text go", "Ctrl+F5", "gesetzt"},
        {2, "a2", "-", "", ""},
        {2, "farbe_Text", "Text Farbe ändern", "F6", ""},
        {2, "farbe_Call", "Call Farbe ändern", "Ctrl+F6", ""},
        {2, "a4", "-", "", ""},
        {2, "schrift", "Schriftart wählen", "", ""},
        {2, "vorlaufneu", "Textvorlauf einstellen", "", ""},
        {2, "curser_aus", "Text Cursor ausschalten", "F7", ""},
        {2, "a3", "-", "", ""},
        // After the start the call sign is shown: the marks are the other way round.
        {2, "call_ein", "Rufzeichen einblenden", "F8", "gesetzt"},
        {2, "call_aus", "Rufzeichen ausblenden", "F9", "haken"},
        {3, "p_info", "Programm-Info", "F1", ""},
        {3, "p_info02", "User-Info", "F2", ""},
        // Beyond the four: the air picture.
        {4, "sendeschirm", "Sendeschirm", "F11", "haken"},
        {4, "sendeweg", "Sendeweg …", "", ""},
        {4, "videoNeu", "Video neu starten", "", "gesperrt"},
        {4, "stationsdaten", "Stationsdaten …", "", ""},
        {4, "zuspielung", "Zuspielung …", "", ""},
        {4, "vorrangMenue", "Vorrang", "", ""},
        {4, "sendeplan", "Sendeplan …", "", ""},
        {4, "kennung", "Kennung …", "", ""},
        {4, "s1", "-", "", ""},
        {4, "weitereFormate", "Weitere Bildformate", "", "haken"},
        {4, "seitenverhaeltnis", "Seitenverhältnis beibehalten", "", "haken"},
        {4, "randfarbe", "Farbe neben dem Bild …", "", ""},
        {4, "uhrMenue", "Uhr", "", ""},
        {4, "s2", "-", "", ""},
        {4, "autostart", "Beim Anmelden starten", "", "haken"},
        {4, "s3", "-", "", ""},
        {4, "fernsteuerung", "Fernsteuerung", "", "haken"},
        {4, "fernPasswort", "Passwort der Fernsteuerung …", "", ""},
        {4, "fernPasswortWeg", "Passwort entfernen …", "", "gesperrt"},
    };
    int stelle = 0;
    int vorher = 0;
    for (const auto &z : tabelle) {
        // The count starts again at 0 when the menu number changes and goes up by one for each
        // row. ruf_Notepad is the first row of menu 1 and so gets position 0, a5 gets 1 and
        // tasten_druck gets 2.
        stelle = z.m == vorher ? stelle : 0;
        vorher = z.m;
        QTest::newRow(z.name) << z.m << stelle++ << QString::fromUtf8(z.text) << QString::fromLatin1(z.taste)
                              << QString::fromLatin1(z.zustand);
    }
    // An empty text marks a row that checks the number of entries in a menu. Without these rows an
    // entry added at the end would go unnoticed. A new entry needs its line in the table and a
    // higher number here.
    QTest::newRow("Ende Datei") << 0 << 11 << "" << "" << "";
    QTest::newRow("Ende Bearbeiten") << 1 << 3 << "" << "" << "";
    QTest::newRow("Ende Optionen") << 2 << 16 << "" << "" << "";
    QTest::newRow("Ende Info") << 3 << 2 << "" << "" << "";
    QTest::newRow("Ende Sendung") << 4 << 19 << "" << "" << "";
}

void TestForm1::menue()
{
    QFETCH(int, menue);
    QFETCH(int, stelle);
    QFETCH(QString, text);
    QFETCH(QString, taste);
    QFETCH(QString, zustand);

    Aufbau a;
    legeBildUndTextAn(a);
    beantworteStartform(a.form.get(), QStringLiteral("DL0ABC"));
    a.form->starten();
    const QList<QAction *> leiste = a.form->menuBar()->actions();
    QCOMPARE(leiste.size(), 5);
    // The blanks are part of the titles and are compared exactly.
    const QStringList titel = {QStringLiteral("               &Datei              "),
                               QStringLiteral("    &Bearbeiten          "),
                               QStringLiteral("          &Optionen         "),
                               QStringLiteral("              &Info          "),
                               QStringLiteral("          &Sendung          ")};
    QCOMPARE(leiste[menue]->text(), titel[menue]);
    const QList<QAction *> eintraege = leiste[menue]->menu()->actions();
    if (text.isEmpty()) {
        QCOMPARE(eintraege.size(), stelle);
        return;
    }
    // Stops the row before the list is read past its end when a menu has fewer entries than the
    // table.
    QVERIFY(stelle < eintraege.size());
    QAction *e = eintraege[stelle];
    if (text == u'-') {
        QVERIFY(e->isSeparator());
        return;
    }
    QCOMPARE(e->text(), text);
    QCOMPARE(e->shortcut().toString(QKeySequence::PortableText), taste);
    // A mark word means a checkable entry: "haken" is checkable but not set, "gesetzt" is set.
    // "gesperrt" stands for a disabled entry that cannot be checked. With no word the entry is
    // enabled and not checkable.
    QCOMPARE(e->isCheckable(), zustand == QLatin1String("haken") || zustand == QLatin1String("gesetzt"));
    QCOMPARE(e->isChecked(), zustand == QLatin1String("gesetzt"));
    QCOMPARE(e->isEnabled(), zustand != QLatin1String("gesperrt"));
}

void TestForm1::ohneBildschirmWieGespeichert_data()
{
    QTest::addColumn<QSize>("gespeichert"); // invalid: no side file
    QTest::newRow("Seitendatei") << QSize(1000, 700);
    QTest::newRow("ohne Seitendatei") << QSize();
}

void TestForm1::ohneBildschirmWieGespeichert()
{
    // Saving keeps the client area beside the record; a start without a
    // screen lays its air picture out at that size, without one at the
    // screen's.
    QFETCH(QSize, gespeichert);
    Aufbau a;
    ersterStartMitFenster(a);
    a.form->resize(900, 650);
    QTRY_COMPARE(a.form->width(), 900);
    aktion(*a.form, "configspeichern")->trigger();
    QCOMPARE(seitendatei::lesen(a.ordner.path()).flaeche.value_or(QSize()), a.form->centralWidget()->size());
    // The stored size is replaced by 1000 x 700, which differs from the 900 pixels of the window
    // that was saved. The size found later can then only come from the side file.
    if (gespeichert.isValid()) {
        seitendatei::Daten zurueck;
        zurueck.flaeche = gespeichert;
        QCOMPARE(seitendatei::schreiben(a.ordner.path(), zurueck), QString());
    } else
        QVERIFY(QFile::remove(a.pfad(seitendatei::name)));
    // The first window has to be gone before the station builds its own on the same folder.
    a.form.reset();

    QSize flaeche;
    bool maximiert = false;
    // The station hands over the window it has made. The zero timer puts the reading off until the
    // event loop runs, when the start is complete, and quit() then lets ausfuehren return. Without
    // quit() the call would not come back.
    const int status = station::ausfuehren(*qApp, {}, station::Einbau{a.ordner.path(), &a.meldungen, [&](Form1 &f) {
        QTimer::singleShot(0, qApp, [&] {
            flaeche = f.centralWidget()->size();
            maximiert = f.windowState() & Qt::WindowMaximized;
            qApp->quit();
        });
    }});
    QCOMPARE(status, 0);
    // Maximised is the fallback for a missing size. A stored size must be used as it is, so the
    // two exclude each other.
    QCOMPARE(maximiert, !gespeichert.isValid());
    if (gespeichert.isValid())
        QCOMPARE(flaeche, gespeichert);
}

void TestForm1::beimAnmeldenStarten()
{
    // The entry writes an XDG autostart entry that starts this program on
    // this station folder, and takes it away again; the mark follows.
    Aufbau a;
    ersterStartMitFenster(a);
    const QString eintrag = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/flimmrix.desktop");
    QVERIFY(!QFile::exists(eintrag));
    aktion(*a.form, "autostart")->trigger();
    QVERIFY(aktion(*a.form, "autostart")->isChecked());
    QFile f(eintrag);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The whole line is compared, up to its line end. Both paths go through the same quoting as in
    // the program, so the check also holds for folders with blanks or special characters in their
    // names.
    QVERIFY2(text.contains(QStringLiteral("Exec=%1 --station %2\n")
                               .arg(autostart::execArgument(QCoreApplication::applicationFilePath()),
                                    autostart::execArgument(a.ordner.path()))),
             qPrintable(text));
    aktion(*a.form, "autostart")->trigger();
    QVERIFY(!aktion(*a.form, "autostart")->isChecked());
    QVERIFY(!QFile::exists(eintrag));
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestForm1::wiederAufSendungWieZuvor_data()
{
    QTest::addColumn<QString>("seitendatei"); // "" as the first run left it
    QTest::addColumn<bool>("wieZuvor");
    QTest::newRow("wie verlassen") << "" << true;
    // The first byte is not valid UTF-8 and becomes the replacement character when the literal
    // turns into a QString, so the file starts with that character. The section's bracket is also
    // never closed. The values below it must not be taken over.
    QTest::newRow("kaputte Seitendatei") << "\xFF[Sendung\nBildwechsel=7\n" << false;
}

void TestForm1::wiederAufSendungWieZuvor()
{
    // The picture change started, the fast ticker and the air screen, then
    // the program ends without saving (a power cut): the next start comes
    // back on air as it was. A broken side file means the defaults.
    QFETCH(QString, seitendatei);
    QFETCH(bool, wieZuvor);
    Aufbau a;
    ersterStartMitFenster(a);
    // Writes the record, so that the next start is not a first start. What is switched after this
    // line is not saved by the operator and can only come back through the side file.
    aktion(*a.form, "configspeichern")->trigger();
    aktion(*a.form, "s_schnell")->trigger();
    a.form->bildwechselStarten(30);
    aktion(*a.form, "sendeschirm")->trigger();
    // Destroys the window without the "Ende" action, which is as close to a power cut as the test
    // can get.
    a.form.reset();
    if (!seitendatei.isEmpty())
        a.schreibe(seitendatei::name, seitendatei.toUtf8());

    int intervall1 = 0, intervall2 = 0;
    bool wechselAn = false, schirmAn = false;
    const int status = station::ausfuehren(*qApp, {}, station::Einbau{a.ordner.path(), &a.meldungen, [&](Form1 &f) {
        QTimer::singleShot(0, qApp, [&] {
            intervall1 = element<QTimer>(f, "Timer1")->interval();
            intervall2 = element<QTimer>(f, "Timer2")->interval();
            wechselAn = f.zustand().wechsel_aktiv && aktion(f, "auto_go")->isChecked();
            // Remembered; shown again only with a screen (the end-to-end test).
            schirmAn = f.seitendaten().sendeschirm == 1;
            qApp->quit();
        });
    }});
    QCOMPARE(status, 0);
    // 100 ms belongs to the fast ticker and 300 ms to the medium one that is the default. The
    // picture change of 30 seconds shows up as 30000 ms in Timer2, against 500 ms when nothing was
    // restored.
    QCOMPARE(intervall1, wieZuvor ? 100 : 300);
    QCOMPARE(wechselAn, wieZuvor);
    QCOMPARE(intervall2, wieZuvor ? 30000 : 500);
    QCOMPARE(schirmAn, wieZuvor);
}

void TestForm1::sendeschirmAufEinemSchirm()
{
    // With one screen the air picture fills it, over the window; F11 again
    // brings the window back.
    Aufbau a;
    ersterStartMitFenster(a);
    // The rest of the test is only true for a single screen, so a different test setup is reported
    // here.
    QCOMPARE(QGuiApplication::screens().size(), 1);
    QTest::keyClick(a.form.get(), Qt::Key_F11);
    QWidget *schirm = nullptr;
    // The air screen is a window of its own, so it is looked for among the top-level windows by
    // its object name.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Sendeschirm"))
            schirm = w;
    QVERIFY(schirm && schirm->isVisible());
    QTRY_COMPARE(schirm->geometry(), a.form->screen()->geometry());
    QVERIFY(schirm->isFullScreen());
    schirm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(schirm));
    // The key goes to the air screen and not to the main window. The shortcut has to work there
    // too, since that window covers the menu.
    QTest::keyClick(schirm, Qt::Key_F11);
    QVERIFY(!schirm->isVisible());
    QVERIFY(a.form->isVisible());
}

void TestForm1::tastenkuerzelAuchAusDerLaufschrift()
{
    Aufbau a;
    ersterStartMitFenster(a);
    text1(*a.form)->setFocus();
    QVERIFY(text1(*a.form)->hasFocus());
    // The ticker line would take Ctrl+A for select-all.
    QSignalSpy automat(aktion(*a.form, "auto_go"), &QAction::triggered);
    QTest::keyClick(text1(*a.form), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(automat.count(), 1);
    QTest::keyClick(text1(*a.form), Qt::Key_F9);
    QVERIFY(label1(*a.form)->isHidden());
    QSignalSpy ende(a.form.get(), &Form1::beendet);
    // Ctrl+X is normally "cut" in a text field. With the focus in the ticker it must still end the
    // program.
    QTest::keyClick(text1(*a.form), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ende.count(), 1);
}

void TestForm1::editorStarten_data()
{
    QTest::addColumn<bool>("mitEditor");
    QTest::addColumn<bool>("mitDatei");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Editor da") << true << true << "";
    QTest::newRow("kein Editor") << false << true << "nicht installiert";
    QTest::newRow("keine melde.txt") << true << false << "„melde.txt“ gibt es im Ordner";
}

void TestForm1::editorStarten()
{
    QFETCH(bool, mitEditor);
    QFETCH(bool, mitDatei);
    QFETCH(QString, meldung);

    Aufbau a;
    legeBildUndTextAn(a, QStringLiteral("Apollo.bmp"), QStringLiteral("anders.txt"));
    if (mitDatei)
        a.schreibe(QStringLiteral("melde.txt"), "CQ\r\n");
    beantworteStartform(a.form.get(), QStringLiteral("DL0ABC"));
    starteMitFenster(a);
    // The loaded text is a different file on purpose: the editor must still be given melde.txt and
    // not the text that is running.
    a.form->zustand().text_name = QStringLiteral("anders.txt");
    // Drops what the start reported about missing files, so that the counts below concern only the
    // editor.
    a.meldungen.hinweise.clear();

    // A stand-in for the desktop's opener that notes how it was called.
    QTemporaryDir bin;
    const QString protokoll = bin.filePath(QStringLiteral("aufruf.txt"));
    if (mitEditor) {
        QFile skript(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(skript.open(QIODevice::WriteOnly));
        // Notes the working folder first and then one argument per line. It writes to a temporary
        // name and renames at the end, so the log appears complete or not at all. mv needs its
        // full path because PATH will hold nothing but this folder; pwd and printf are built into
        // the shell.
        skript.write(QStringLiteral("#!/bin/sh\npwd > '%1.tmp'\nprintf '%s\\n' \"$@\" >> '%1.tmp'\n/bin/mv '%1.tmp' '%1'\n")
                         .arg(protokoll)
                         .toUtf8());
        skript.close();
        skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray altPfad = qgetenv("PATH");
    // Replaces the search path completely, so a real xdg-open on the machine cannot be found or
    // started. In the row without an editor the folder is empty, which stands for a desktop that
    // has none.
    qputenv("PATH", bin.path().toUtf8());
    QTest::keyClick(a.form.get(), Qt::Key_N, Qt::ControlModifier);
    // Restored before the first check, because a failing check leaves the test at once and would
    // pass the changed path on to the tests after it.
    qputenv("PATH", altPfad);

    if (meldung.isEmpty()) {
        QVERIFY(a.meldungen.hinweise.isEmpty());
        QTRY_VERIFY(QFile::exists(protokoll));
        QFile f(protokoll);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The opener must run in the station folder and get the full path as its single argument.
        // The folder is compared in canonical form, since pwd may resolve links in the temporary
        // path.
        QCOMPARE(zeilen, (QStringList{QDir(a.ordner.path()).canonicalPath(), a.pfad(QStringLiteral("melde.txt"))}));
    } else {
        QCOMPARE(a.meldungen.hinweise.size(), 1);
        QVERIFY2(a.meldungen.hinweise[0].contains(meldung), qPrintable(a.meldungen.hinweise[0]));
        // Allows an opener started by mistake some time to write its log before the test concludes
        // that there was none.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(protokoll));
    }
}

void TestForm1::echteDialogeFolgenDenFlags_data()
{
    QTest::addColumn<bool>("farbe");
    QTest::addColumn<int>("flags");
    QTest::newRow("Farbe, 2") << true << 2;
    QTest::newRow("Farbe, 0") << true << 0;
    QTest::newRow("Schrift, 2") << false << 2;
    QTest::newRow("Schrift, 0") << false << 0;
}

void TestForm1::echteDialogeFolgenDenFlags()
{
    QFETCH(bool, farbe);
    QFETCH(int, flags);
    // The real dialogs, opened modally and looked at from inside their own
    // event loop, then closed without a choice.
    QWidget eltern;
    bool gesehen = false;
    bool eigenerDialog = false;
    bool farbfeldSichtbar = false;
    bool nurSkalierbar = false;
    QStringList familien;
    // Calls itself again every 5 ms until a modal dialog is open, and is a std::function so that
    // it can refer to itself. It must be scheduled before the dialog opens, since the call that
    // opens it blocks; reject() ends that call.
    std::function<void()> ansehen = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<QColorDialog *>(modal)) {
            gesehen = true;
            eigenerDialog = d->testOption(QColorDialog::DontUseNativeDialog);
            // The section for defining custom colours: the hue and saturation field.
            for (QWidget *w : d->findChildren<QWidget *>())
                farbfeldSichtbar |= QByteArray(w->metaObject()->className()).contains("ColorPicker") && w->isVisible();
            d->reject();
        } else if (auto *d = qobject_cast<QFontDialog *>(modal)) {
            gesehen = true;
            nurSkalierbar = d->testOption(QFontDialog::ScalableFonts);
            if (auto *liste = d->findChild<QListView *>())
                for (int i = 0; i < liste->model()->rowCount(); ++i)
                    familien << liste->model()->index(i, 0).data().toString();
            d->reject();
        } else {
            QTimer::singleShot(5, &eltern, ansehen);
        }
    };
    QTimer::singleShot(5, &eltern, ansehen);
    QtDialoganzeige anzeige;
    if (farbe) {
        // The dialog was rejected, so the returned value must be empty. This keeps a cancelled
        // dialog from being taken for a choice.
        QVERIFY(!anzeige.farbe(&eltern, flags));
        QVERIFY(gesehen);
        // Flag 2 asks for the section with custom colours, which is checked in Qt's own dialog.
        // With 0 the option stays off and the platform may show its native one.
        QCOMPARE(eigenerDialog, flags == 2);
        if (flags == 2)
            QVERIFY(farbfeldSichtbar);
    } else {
        QVERIFY(!anzeige.schrift(&eltern, {QStringLiteral("Courier New"), 12, true, false}, flags));
        QVERIFY(gesehen);
        QCOMPARE(nurSkalierbar, flags == 2);
        QVERIFY(!familien.isEmpty());
        // The option alone does not prove much, so with flag 2 the families really listed are
        // looked up one by one.
        if (flags == 2)
            for (const QString &f : familien)
                QVERIFY2(QFontDatabase::isScalable(f), qPrintable(f));
    }
}

void TestForm1::qtsDialogeDeutsch()
{
    // Qt's own dialogs and buttons speak German, as the program does.
    QVERIFY(deutsch::einrichten(*qApp));
    QDialogButtonBox knoepfe(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // The ampersand marks the keyboard shortcut in a button's text and is removed, so that only
    // the wording counts.
    QCOMPARE(knoepfe.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    QCOMPARE(knoepfe.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Abbrechen"));
    QColorDialog farben;
    // A native dialog would have no Qt buttons to look through, so Qt's own one is forced.
    farben.setOption(QColorDialog::DontUseNativeDialog);
    QStringList texte;
    for (const QAbstractButton *k : farben.findChildren<QAbstractButton *>())
        texte << k->text().remove(u'&');
    QVERIFY2(texte.contains(QStringLiteral("Abbrechen")), qPrintable(texte.join(u'|')));
    // Two wordings are accepted because the German translation of this button is not the same
    // everywhere.
    QVERIFY2(texte.contains(QStringLiteral("Benutzerdefinierten Farben hinzufügen"))
                 || texte.contains(QStringLiteral("Zu benutzerdefinierten Farben hinzufügen")),
             qPrintable(texte.join(u'|')));
}

void TestForm1::angabenNurFuerDiesenLauf_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("wechsel"); // the change's interval in this run (0: stopped)
    QTest::newRow("Bildwechsel 1") << QStringList{"--bildwechsel", "1"} << 1;
    QTest::newRow("Bildwechsel 0") << QStringList{"--bildwechsel", "0"} << 0;
    QTest::newRow("ohne Sendeschirm") << QStringList{"--sendeschirm", "0"} << 30;
    QTest::newRow("Sendeschirm") << QStringList{"--sendeschirm", "1"} << 30;
    QTest::newRow("Fernsteuerung") << QStringList{"--fernsteuerung", "127.0.0.1:<frei>"} << 30;
    QTest::newRow("ohne Fernsteuerung") << QStringList{"--fernsteuerung", "aus"} << 30;
}

void TestForm1::angabenNurFuerDiesenLauf()
{
    // What the command line switches holds for its run; the side file keeps
    // the operator's choices, byte for byte.
    QFETCH(QStringList, argumente);
    QFETCH(int, wechsel);
    // Listening without a port number lets the system choose a free one. The probe is closed when
    // the function returns, so the station can then take the port.
    const auto freierPort = [] {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : quint16(0);
    };
    argumente.replaceInStrings(QStringLiteral("<frei>"), QString::number(freierPort()));
    Aufbau a;
    ersterStartMitFenster(a);
    aktion(*a.form, "configspeichern")->trigger();
    a.form.reset();
    // The stored values differ from what the rows pass on the command line, so it is visible which
    // of the two was used. The ticker's 600 is there to be changed later by an action within the
    // run.
    const QByteArray seite = QStringLiteral("[Sendung]\nBildwechsel=30\nSendeschirm=2\nLaufschrift=600\nFernsteuerung=1\n"
                                            "FernsteuerungOrt=127.0.0.1:%1\n").arg(freierPort()).toUtf8();
    a.schreibe(seitendatei::name, seite);

    int lauf = -1;
    bool schirmAn = false, fernAn = false;
    const int status = station::ausfuehren(*qApp, argumente, station::Einbau{a.ordner.path(), &a.meldungen, [&](Form1 &f) {
        QTimer::singleShot(0, qApp, [&] {
            lauf = f.bildwechselSekunden();
            schirmAn = aktion(f, "sendeschirm")->isChecked();
            fernAn = f.fernbedienung().server().laeuft();
            // The operator's own action afterwards is kept, the options still not.
            aktion(f, "s_schnell")->trigger();
            qApp->quit();
        });
    }});
    QCOMPARE(status, 0);
    QCOMPARE(lauf, wechsel);
    // Without a screen only the command line shows the air screen.
    QCOMPARE(schirmAn, argumente.contains(QStringLiteral("--sendeschirm")) && argumente.contains(QStringLiteral("1")));
    // The side file has the remote control switched on, so it runs in all rows but the one that
    // says "aus".
    QCOMPARE(fernAn, !argumente.contains(QStringLiteral("aus")));
    // Only the ticker speed may differ, from 600 to the fast 100. The interval, the air screen and
    // the remote address must still be the stored ones, even in the rows that overrode them.
    QCOMPARE(a.lies(seitendatei::name), QByteArray(seite).replace("Laufschrift=600", "Laufschrift=100"));
}

void TestForm1::sendeschirmBleibtVorn()
{
    // One screen: the air screen over the window. A dialog of the window is
    // shown over it and gives the air back; a chooser panel brings the window
    // in front while it is open; a minimise is refused; a window manager's
    // close switches it off, with the check mark and the side file agreeing.
    Aufbau a;
    ersterStartMitFenster(a);
    QTest::keyClick(a.form.get(), Qt::Key_F11);
    QWidget *schirm = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Sendeschirm"))
            schirm = w;
    QVERIFY(schirm && schirm->isVisible());

    QDialog dialog(a.form.get());
    dialog.show();
    // The dialog belongs to the main window as a widget, but its window must be tied to the air
    // screen. Otherwise it would open behind the full-screen picture and could not be reached.
    QCOMPARE(dialog.windowHandle()->transientParent(), schirm->windowHandle());
    dialog.hide();
    QTRY_COMPARE(QApplication::activeWindow(), schirm);

    // Ctrl+B opens the picture chooser, which is a panel inside the main window. The air screen
    // steps aside for it, and cancelling must bring it back with its check mark still set.
    QTest::keyClick(schirm, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(element(*a.form, "Frame1")->isVisible());
    QVERIFY(!schirm->isVisible());
    element<QPushButton>(*a.form, "abbruch_befehl")->click();
    QVERIFY(schirm->isVisible());
    QVERIFY(aktion(*a.form, "sendeschirm")->isChecked());

    schirm->showMinimized();
    QTRY_VERIFY(schirm->isFullScreen() && !schirm->isMinimized());

    // Read before closing as a counterpart to the 0 below: stepping aside for the chooser and the
    // refused minimise must not have been stored as switched off.
    QCOMPARE(seitendatei::lesen(a.ordner.path()).sendeschirm, 1);
    schirm->close();
    QVERIFY(!schirm->isVisible());
    QVERIFY(!aktion(*a.form, "sendeschirm")->isChecked());
    QCOMPARE(seitendatei::lesen(a.ordner.path()).sendeschirm, 0);
    // The next F11 shows it at once.
    aktion(*a.form, "sendeschirm")->trigger();
    QVERIFY(schirm->isVisible());
}

void TestForm1::zweiterStartAbgewiesen()
{
    // One program per station folder: a second start says so and ends with
    // its own status, before anything is shown or written.
    Aufbau a;
    ersterStartMitFenster(a);
    aktion(*a.form, "configspeichern")->trigger();
    a.form.reset();
    const QByteArray vorher = a.lies(QStringLiteral("flimmrix.cfg"));
    // Holding the lock file here plays the part of a program already running on this folder.
    // tryLock(0) does not wait.
    QLockFile erster(a.pfad(QStringLiteral("flimmrix.lock")));
    QVERIFY(erster.tryLock(0));
    bool gestartet = false;
    // Must exist before the start it listens to, as the refusal is written to stderr and not sent
    // through a.meldungen.
    Fehlerausgabe stderrText;
    const int status = station::ausfuehren(*qApp, {}, station::Einbau{a.ordner.path(), &a.meldungen, [&](Form1 &) {
        gestartet = true;
    }});
    QCOMPARE(status, 4);
    QVERIFY(!gestartet);
    QVERIFY2(stderrText.text().contains(QStringLiteral("läuft schon")), qPrintable(stderrText.text()));
    QCOMPARE(a.lies(QStringLiteral("flimmrix.cfg")), vorher);
    // A lock whose program is gone stands in nobody's way.
    erster.unlock();
    const int wieder = station::ausfuehren(*qApp, {}, station::Einbau{a.ordner.path(), &a.meldungen, [&](Form1 &) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }});
    QCOMPARE(wieder, 0);
}

void TestForm1::unbeaufsichtigtOhneKasten()
{
    // Started unattended, a missing picture and text are told in the caption
    // and on stderr; no box waits for an answer. The test card is on air.
    Aufbau a;
    ersterStartMitFenster(a);
    aktion(*a.form, "configspeichern")->trigger();
    a.form.reset();
    // True if the picture was removed or was never there. Either way the start below finds none.
    QVERIFY(QFile::remove(a.pfad(QStringLiteral("Apollo.bmp"))) || !QFile::exists(a.pfad(QStringLiteral("Apollo.bmp"))));
    QFile::remove(a.pfad(QStringLiteral("melde.txt")));
    // Empties the recorder, so that a message found later must come from the unattended run.
    a.meldungen.hinweise.clear();
    QString titel;
    bool karte = false;
    Fehlerausgabe stderrText;
    // The same recorder is passed in as usual. It has to stay empty, which shows that the option
    // sends the messages elsewhere and does not merely shorten them.
    const int status = station::ausfuehren(*qApp, {"--unbeaufsichtigt"}, station::Einbau{a.ordner.path(), &a.meldungen, [&](Form1 &f) {
        QTimer::singleShot(0, qApp, [&] {
            titel = f.windowTitle();
            karte = !open(f)->gezeigt().leer();
            qApp->quit();
        });
    }});
    QCOMPARE(status, 0);
    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'|')));
    QVERIFY(karte);
    QVERIFY2(titel.contains(QStringLiteral("melde.txt")), qPrintable(titel));
    QVERIFY(stderrText.text().contains(QStringLiteral("Apollo.bmp")));
    QVERIFY(stderrText.text().contains(QStringLiteral("melde.txt")));
}

// Supplies main() with a QApplication, which the tests hand to station::ausfuehren as qApp. The
// .moc file has to be included at the end because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestForm1)
#include "test_form1.moc"
