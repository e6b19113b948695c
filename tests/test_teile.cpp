// Each part of the main window alone on a small stand-in window: its menu
// entries reach its handlers, its handlers change the shared state and the
// entries' marks, and it asks the window for what it needs (a picture, a
// ticker text, the call sign, the font) exactly when it should.

#include "flimmrix_version.h"
#include "attrappe.h"

#include "info/info_fenster.h"
#include "einblendung/call_overlay.h"
#include "oberflaeche/steuerelemente.h"
#include "bildwahl/bild_auswahl.h"
#include "bildwahl/bild_wechsel.h"
#include "ticker/laufschrift.h"
#include "ticker/text_auswahl.h"
#include "ticker/tickerzeile.h"
#include "ticker/vorlauf.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

// The ticker on a stand-in window, its text "melde.txt" loaded with the lead-in given.
struct Ticker
{
    Attrappe f;
    Laufschrift l{f, f.menue.laufschrift, &f.flaeche};

    Ticker(const QByteArray &text, qint16 vorlauf = 0)
    {
        f.schreibe(QStringLiteral("melde.txt"), text);
        f.z.text_name = QStringLiteral("melde.txt");
        f.z.titel_text = QStringLiteral("   ATV-Flimmrix  v" FLIMMRIX_VERSION);
        f.z.ticker.setze_vorlauf(vorlauf);
        f.z.config_satz.vorlauf = vorlauf;
        l.laden();
        l.starten();
    }
    TickerZeile *zeile() { return element<TickerZeile>(f.flaeche, "Text1"); }
    QStringList ticks(int n)
    {
        QStringList gezeigt;
        for (int i = 0; i < n; ++i) {
            l.tick();
            gezeigt << zeile()->text();
        }
        return gezeigt;
    }
};

// The picture chooser and the picture change on a stand-in window after the start.
struct Bilder
{
    Attrappe f;
    BildAuswahl auswahl{f, f.menue.bild, &f.flaeche};
    BildWechsel wechsel{f, f.menue.wechsel, auswahl, &f.flaeche};

    Bilder()
    {
        auswahl.aufStationsordner();
        wechsel.starten();
        f.flaeche.show();
    }
    QTimer *timer2() { return element<QTimer>(f.flaeche, "Timer2"); }
    // ladBildneu enabled, saveInFLX enabled, auto_go enabled and checked, auto_stop checked
    QString stand() const
    {
        const auto &m = f.menue;
        return QString::fromLatin1("%1%2%3%4%5")
            .arg(m.bild.ladBildneu->isEnabled()).arg(m.bild.saveInFLX->isEnabled())
            .arg(m.wechsel.auto_go->isEnabled()).arg(m.wechsel.auto_go->isChecked())
            .arg(m.wechsel.auto_stop->isChecked());
    }
};

} // namespace

class TestTeile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void laufschriftGeschwindigkeit_data();
    void laufschriftGeschwindigkeit();
    void laufschriftStopUndGo();
    void laufschriftSchrift_data();
    void laufschriftSchrift();
    void laufschriftVorlauf_data();
    void laufschriftVorlauf();
    void farbenAusDemEinenChooser();

    void rufzeichenEinUndAus();

    void textAuswahlWege_data();
    void textAuswahlWege();
    void textAuswahlZeigtDasRufzeichen_data();
    void textAuswahlZeigtDasRufzeichen();

    void bildwechselIntervalle_data();
    void bildwechselIntervalle();
    void bildMenueZustaende();

    void userInfoZeigtDieStation_data();
    void userInfoZeigtDieStation();
    void ohneDrucker_data();
    void ohneDrucker();
};

void TestTeile::initTestCase()
{
    steuerelemente::schriftersatzEinrichten();
    // No print server here: the program must find no printer.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
}

void TestTeile::laufschriftGeschwindigkeit_data()
{
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<int>("intervall");
    QTest::newRow("langsam") << "s_langsam" << 600;
    QTest::newRow("mittelschnell") << "s_mittel" << 300;
    QTest::newRow("schnell") << "s_schnell" << 100;
}

void TestTeile::laufschriftGeschwindigkeit()
{
    QFETCH(QString, eintrag);
    QFETCH(int, intervall);
    Ticker t("CQ\r\n");
    QTimer *timer1 = element<QTimer>(t.f.flaeche, "Timer1");
    QCOMPARE(timer1->interval(), 300);
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->timerType(), Qt::PreciseTimer);
    const auto &m = t.f.menue.laufschrift;
    const QMap<QString, QAction *> eintraege = {{"s_langsam", m.s_langsam}, {"s_mittel", m.s_mittel}, {"s_schnell", m.s_schnell}};
    m.s_schnell->trigger(); // from somewhere else first
    eintraege[eintrag]->trigger();
    QCOMPARE(timer1->interval(), intervall);
    QVERIFY(timer1->isActive());
    for (auto it = eintraege.cbegin(); it != eintraege.cend(); ++it)
        QCOMPARE(it.value()->isChecked(), it.key() == eintrag);
}

void TestTeile::laufschriftStopUndGo()
{
    Ticker t("ABCDEF\r\n");
    QCOMPARE(t.f.flaeche.windowTitle(), QStringLiteral("   ATV-Flimmrix  v" FLIMMRIX_VERSION " -  [melde.txt]"));
    const auto &m = t.f.menue.laufschrift;
    QCOMPARE(t.ticks(2), (QStringList{"BCDEF", "CDEF"}));
    m.Text_stop->trigger();
    QVERIFY(m.Text_stop->isChecked());
    QVERIFY(!m.Text_go->isChecked());
    QCOMPARE(t.ticks(3), (QStringList{"CDEF", "CDEF", "CDEF"}));
    m.Text_go->trigger();
    QVERIFY(m.Text_go->isChecked());
    QVERIFY(!m.Text_stop->isChecked());
    QCOMPARE(t.ticks(2), (QStringList{"DEF", "EF"}));
}

void TestTeile::laufschriftSchrift_data()
{
    QTest::addColumn<float>("gewaehlt"); // 0: dialog closed without a choice
    QTest::addColumn<float>("groesse");
    QTest::addColumn<qint16>("gespeichert");
    QTest::newRow("48 Punkt") << 48.0f << 36.0f << qint16(36);
    QTest::newRow("10.5 Punkt") << 10.5f << 10.5f << qint16(10);
    QTest::newRow("ohne Wahl") << 0.0f << 28.0f << qint16(28);
}

void TestTeile::laufschriftSchrift()
{
    QFETCH(float, gewaehlt);
    QFETCH(float, groesse);
    QFETCH(qint16, gespeichert);
    Ticker t("CQ\r\n");
    Attrappe &f = t.f;
    f.chooser.setzeSchrift(Schrift{QStringLiteral("Courier New"), 28.0f, true, true});
    if (gewaehlt > 0)
        f.dialoge.schriftAntwort = Schrift{QStringLiteral("Garamond"), gewaehlt, false, true};
    f.menue.laufschrift.schrift->trigger();
    QCOMPARE(f.dialoge.letzteFlags, 2);
    QCOMPARE(f.dialoge.angeboten, (Schrift{QStringLiteral("Courier New"), 28.0f, true, true}));
    QCOMPARE(f.chooser.FontSize, groesse);
    // Applied again either way, after the size was capped.
    QCOMPARE(f.schriftAngewandt, 1);
    QCOMPARE(f.z.config_satz.schrift_groesse, gespeichert);
    const QString name = gewaehlt > 0 ? QStringLiteral("Garamond") : QStringLiteral("Courier New");
    QCOMPARE(ConfigSatz::gelesen(f.z.config_satz.schrift_name), name);
    QCOMPARE(f.z.config_satz.schrift_fett, qint16(gewaehlt > 0 ? 0 : -1));
    QCOMPARE(f.z.config_satz.schrift_kursiv, qint16(-1));
}

void TestTeile::laufschriftVorlauf_data()
{
    QTest::addColumn<QString>("antwort"); // "<abbruch>": the box was cancelled
    QTest::addColumn<qint16>("vorlauf");

    // How an answer reads as a number is the logic's; here: an answer that
    // is taken, one that is refused, a lead-in of 0, and a cancelled box.
    QTest::newRow("25") << "25" << qint16(25);
    QTest::newRow("abc") << "abc" << qint16(4);
    QTest::newRow("0.4") << "0.4" << qint16(0);
    QTest::newRow("abgebrochen") << "<abbruch>" << qint16(4);
}

void TestTeile::laufschriftVorlauf()
{
    QFETCH(QString, antwort);
    QFETCH(qint16, vorlauf);
    Ticker t("# k\r\nAB\r\nCD\r\n", 4);
    Attrappe &f = t.f;
    const auto &m = f.menue.laufschrift;
    t.ticks(9); // into the second line
    m.Text_stop->trigger();
    if (antwort != QLatin1String("<abbruch>"))
        f.dialoge.eingabeAntwort = antwort;

    m.vorlaufneu->trigger();
    QCOMPARE(f.dialoge.eingabeTitel, vorlauf::titel());
    QCOMPARE(f.dialoge.eingabeFrage, vorlauf::frage(4));
    QCOMPARE(f.z.ticker.vorlauf_laenge, vorlauf);
    QCOMPARE(f.z.config_satz.vorlauf, vorlauf);
    QCOMPARE(f.z.ticker.vorlauf_text, QString(vorlauf, u' '));
    // Every line carries the lead-in, the ticker starts again at its first
    // line and runs, while "Text stop" keeps its mark.
    const QString leer(vorlauf, u' ');
    QCOMPARE(f.z.ticker.text_zeilen, (QStringList{leer + "AB", leer + "CD"}));
    QCOMPARE(f.z.ticker.zeile_nr, 0);
    QVERIFY(f.z.ticker.text_laeuft);
    QVERIFY(m.Text_stop->isChecked());
    QVERIFY(!m.Text_go->isChecked());
    QCOMPARE(t.ticks(1), QStringList{(leer + "AB").mid(1).left(TickerZeile::sichtbarMax)});
}

void TestTeile::farbenAusDemEinenChooser()
{
    // Ticker and call sign on one window share its chooser; a colour dialog
    // closed without a choice changes nothing, neither on air nor in the
    // record.
    Ticker t("CQ\r\n");
    Attrappe &f = t.f;
    CallOverlay call(f, f.menue.call, &f.flaeche);
    QWidget *label = element<QLabel>(f.flaeche, "Label1");

    // Escape in a fresh F6: the ticker keeps its colour (the chooser's
    // initial white never reaches the air).
    const QColor anfangs = t.zeile()->palette().color(QPalette::Base);
    f.menue.laufschrift.farbe_Text->trigger();
    QCOMPARE(t.zeile()->palette().color(QPalette::Base), anfangs);
    QVERIFY(anfangs != QColor(Qt::white));

    f.dialoge.farbAntwort = 0x000000FF; // red
    f.menue.call.farbe_Call->trigger();
    QCOMPARE(f.dialoge.farbAufrufe, 2);
    QCOMPARE(f.dialoge.letzteFlags, 2);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(f.z.config_satz.farbe_call, qint32(0x000000FF));

    f.dialoge.farbAntwort.reset();
    f.menue.call.farbe_Call->trigger();
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(f.z.config_satz.farbe_call, qint32(0x000000FF));

    const QColor vorher = t.zeile()->palette().color(QPalette::Base);
    const qint32 feldVorher = f.z.config_satz.farbe_text;
    f.dialoge.farbAntwort = 0x00FF8000; // B=FF G=80 R=00
    f.menue.call.farbe_Call->trigger();
    f.dialoge.farbAntwort.reset();
    f.menue.laufschrift.farbe_Text->trigger();
    QCOMPARE(t.zeile()->palette().color(QPalette::Base), vorher);
    QCOMPARE(f.z.config_satz.farbe_text, feldVorher);

    f.dialoge.farbAntwort = 0x0000FF00;
    f.menue.laufschrift.farbe_Text->trigger();
    QCOMPARE(t.zeile()->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(f.z.config_satz.farbe_text, qint32(0x0000FF00));
    QCOMPARE(f.z.config_satz.farbe_call, qint32(0x00FF8000));
    QCOMPARE(f.chooser.Color, qint32(0x0000FF00));
}

void TestTeile::rufzeichenEinUndAus()
{
    Attrappe f;
    f.flaeche.show();
    CallOverlay call(f, f.menue.call, &f.flaeche);
    const auto &m = f.menue.call;
    auto *label = element<QLabel>(f.flaeche, "Label1");
    QCOMPARE(f.plaetze[label], Hauptfenster::Platz::Darueber);
    f.z.call_text = QStringLiteral(" DL0ABC ");
    call.nach_dem_start();
    QCOMPARE(label->text(), QStringLiteral(" DL0ABC "));
    QVERIFY(label->isVisible());
    QVERIFY(m.call_ein->isChecked() && !m.call_aus->isChecked());

    // Before a ticker text is loaded "einblenden" only clears its own mark.
    m.call_ein->trigger();
    QVERIFY(!m.call_ein->isChecked());
    QVERIFY(label->isVisible());

    m.call_aus->trigger();
    QVERIFY(label->isHidden());
    QCOMPARE(f.z.call_an, qint16(0));
    QCOMPARE(f.z.config_satz.call_sichtbar, qint16(0));
    QVERIFY(m.call_aus->isChecked() && !m.call_ein->isChecked());
    m.call_ein->trigger();
    QVERIFY(label->isHidden());

    f.z.ticker.text_geladen = true;
    m.call_ein->trigger();
    QVERIFY(label->isVisible());
    QCOMPARE(f.z.call_an, qint16(-1));
    QCOMPARE(f.z.config_satz.call_sichtbar, qint16(-1));
    QVERIFY(m.call_ein->isChecked() && !m.call_aus->isChecked());
    m.call_ein->trigger(); // again: stays on and checked
    QVERIFY(m.call_ein->isChecked());
}

void TestTeile::textAuswahlWege_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<bool>("gewaehlt");    // an entry is selected
    QTest::addColumn<bool>("wechselLief"); // the picture change was running
    QTest::addColumn<QString>("textName"); // afterwards
    QTest::addColumn<bool>("offen");       // the panel is still open

    for (bool lief : {true, false}) {
        const QByteArray z = lief ? " bei laufendem Wechsel" : " bei gestopptem Wechsel";
        QTest::newRow("Doppelklick" + z) << "doppelklick" << true << lief << "zwei.txt" << false;
        QTest::newRow("Enter" + z) << "enter" << true << lief << "zwei.txt" << false;
        QTest::newRow("Enter ohne Wahl" + z) << "enter" << false << lief << "melde.txt" << true;
        QTest::newRow("Buchstabe, dann Enter" + z) << "buchstabe" << false << lief << "zwei.txt" << false;
        QTest::newRow("OK" + z) << "ok" << true << lief << "zwei.txt" << false;
        QTest::newRow("OK ohne Wahl" + z) << "ok" << false << lief << "" << false;
        QTest::newRow("Abbrechen" + z) << "abbrechen" << true << lief << "melde.txt" << false;
    }
}

void TestTeile::textAuswahlWege()
{
    QFETCH(QString, weg);
    QFETCH(bool, gewaehlt);
    QFETCH(bool, wechselLief);
    QFETCH(QString, textName);
    QFETCH(bool, offen);

    Attrappe f;
    f.flaeche.show();
    TextAuswahl auswahl(f, f.menue.waehleText, &f.flaeche);
    f.schreibe(QStringLiteral("melde.txt"), "Eins\r\n");
    f.schreibe(QStringLiteral("zwei.txt"), "Zwei\r\n");
    f.z.text_name = QStringLiteral("melde.txt");
    f.z.ticker.text_zeilen = QStringList{QStringLiteral("Eins")};
    f.z.ticker.zeilen_anzahl = 1;
    f.z.wechsel_aktiv = wechselLief;
    f.z.wechsel_gestoppt = !wechselLief;

    QVERIFY(!element<QGroupBox>(f.flaeche, "Frame2")); // built when first opened
    f.menue.waehleText->trigger();
    auto *panel = element<QGroupBox>(f.flaeche, "Frame2");
    QCOMPARE(f.plaetze[panel], Hauptfenster::Platz::Auswahl);
    QVERIFY(panel->isVisible());
    QVERIFY(!f.z.wechsel_aktiv); // paused, or stopped all along
    QCOMPARE(f.z.wechsel_gestoppt, !wechselLief);
    QListWidget *liste = element<QListWidget>(f.flaeche, "File2");
    QCOMPARE(eintraege(liste), (QStringList{"melde.txt", "zwei.txt"}));
    if (gewaehlt)
        liste->setCurrentRow(1);
    else
        liste->clearSelection();

    if (weg == QLatin1String("doppelklick")) {
        const QRect feld = liste->visualItemRect(liste->item(1));
        // The view takes a double click on the entry its first click pressed.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
    } else if (weg == QLatin1String("enter")) {
        QTest::keyClick(liste, Qt::Key_Return);
    } else if (weg == QLatin1String("buchstabe")) {
        // Typing selects the entry but takes nothing until Enter.
        QTest::keyClicks(liste, QStringLiteral("z"));
        QCOMPARE(liste->selectedItems().value(0)->text(), QStringLiteral("zwei.txt"));
        QVERIFY(panel->isVisible());
        QCOMPARE(f.textGeladen, 0);
        QTest::keyClick(liste, Qt::Key_Enter);
    } else if (weg == QLatin1String("ok")) {
        element<QPushButton>(f.flaeche, "ok_textdatei")->click();
    } else {
        element<QPushButton>(f.flaeche, "abbruch_Textdatei")->click();
    }

    QCOMPARE(panel->isVisible(), offen);
    QCOMPARE(f.z.text_name, textName);
    QCOMPARE(f.z.wechsel_aktiv, wechselLief && !offen);
    QCOMPARE(f.z.wechsel_gestoppt, !wechselLief);
    // A new name is loaded once; otherwise the ticker keeps its lines.
    const bool neu = textName == QLatin1String("zwei.txt");
    QCOMPARE(f.textGeladen, neu ? 1 : 0);
    if (neu) {
        QCOMPARE(f.z.ticker.zeilen_anzahl, qint16(0)); // emptied for the loading
    } else {
        QCOMPARE(f.z.ticker.text_zeilen, QStringList{QStringLiteral("Eins")});
        QCOMPARE(f.z.ticker.zeilen_anzahl, qint16(1));
    }
}

void TestTeile::textAuswahlZeigtDasRufzeichen_data()
{
    QTest::addColumn<qint16>("callAn");
    QTest::newRow("eingeblendet") << qint16(-1);
    QTest::newRow("ausgeblendet") << qint16(0);
}

void TestTeile::textAuswahlZeigtDasRufzeichen()
{
    QFETCH(qint16, callAn);
    Attrappe f;
    TextAuswahl auswahl(f, f.menue.waehleText, &f.flaeche);
    f.schreibe(QStringLiteral("zwei.txt"), "Zwei\r\n");
    f.z.call_an = callAn;
    f.menue.waehleText->trigger();
    element<QListWidget>(f.flaeche, "File2")->setCurrentRow(0);
    element<QPushButton>(f.flaeche, "ok_textdatei")->click();
    QCOMPARE(f.textGeladen, 1);
    QCOMPARE(f.callGezeigt, callAn ? 1 : 0);
}

void TestTeile::bildwechselIntervalle_data()
{
    QTest::addColumn<QString>("option"); // clicked in this order
    QTest::addColumn<int>("intervall");
    QTest::newRow("keine: Testwert") << "" << 1000;
    // Which option gives which interval is the logic's; here one option
    // must reach Timer2.
    QTest::newRow("30 Sekunden") << "sek60" << 30000;
    QTest::newRow("umentschieden") << "sek120,sek30" << 10000;
}

void TestTeile::bildwechselIntervalle()
{
    QFETCH(QString, option);
    QFETCH(int, intervall);
    Bilder b;
    QWidget &w = b.f.flaeche;
    QCOMPARE(b.timer2()->interval(), 500);
    QVERIFY(b.timer2()->isActive());
    b.f.menue.wechsel.auto_go->trigger();
    QCOMPARE(b.timer2()->interval(), 1000);
    auto *frame = element<QGroupBox>(w, "Frame3");
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->title(), QStringLiteral("Zeiteinstellung für Bildwechsel "));
    QCOMPARE(b.f.plaetze[frame], Hauptfenster::Platz::Fest);
    QCOMPARE(frame->pos(), QPoint(56, 48)); // its design place: 840, 720 twips
    for (const QString &o : option.split(u',', Qt::SkipEmptyParts))
        element<QRadioButton>(w, qPrintable(o))->click();
    int gewaehlt = 0;
    for (const char *o : {"sek30", "sek60", "sek120"})
        gewaehlt += element<QRadioButton>(w, o)->isChecked();
    QCOMPARE(gewaehlt, option.isEmpty() ? 0 : 1); // one clears the others
    element<QPushButton>(w, "auto_start")->click();
    QCOMPARE(b.timer2()->interval(), intervall);
    QVERIFY(!frame->isVisible());
    QVERIFY(b.f.z.wechsel_aktiv && !b.f.z.wechsel_gestoppt);

    // "Stop Automat" clears the options; the next start runs at the test value.
    b.f.menue.wechsel.auto_stop->trigger();
    QCOMPARE(b.timer2()->interval(), 1000);
    for (const char *o : {"sek30", "sek60", "sek120"})
        QVERIFY(!element<QRadioButton>(w, o)->isChecked());
}

void TestTeile::bildMenueZustaende()
{
    Bilder b;
    QWidget &w = b.f.flaeche;
    QTemporaryDir fremd;
    QImage(4, 4, QImage::Format_RGB32).save(fremd.filePath(QStringLiteral("x.bmp")), "BMP");
    QImage(4, 4, QImage::Format_RGB32).save(b.f.pfad(QStringLiteral("A.bmp")), "BMP");
    const auto &m = b.f.menue;
    QCOMPARE(b.stand(), QStringLiteral("10101")); // after the start

    m.bild.ladBildneu->trigger();
    QCOMPARE(b.f.plaetze[element<QGroupBox>(w, "Frame1")], Hauptfenster::Platz::Auswahl);
    geheZu(w, fremd.path());
    QVERIFY(waehle(file1(w), QStringLiteral("x.bmp")));
    element<QPushButton>(w, "OK_Befehl")->click();
    QCOMPARE(b.f.gezeigt, QStringList{fremd.filePath(QStringLiteral("x.bmp"))});
    QCOMPARE(b.stand(), QStringLiteral("11101"));
    m.bild.ladBildneu->trigger(); // opening the chooser again
    QCOMPARE(b.stand(), QStringLiteral("10101"));
    element<QPushButton>(w, "OK_Befehl")->click();
    QCOMPARE(b.stand(), QStringLiteral("11101"));

    m.wechsel.auto_go->trigger(); // the interval panel
    QCOMPARE(b.stand(), QStringLiteral("10110"));
    element<QPushButton>(w, "Command2")->click(); // its "Abbrechen"
    QCOMPARE(b.stand(), QStringLiteral("10101"));
    QVERIFY(!element<QGroupBox>(w, "Frame3")->isVisible());

    m.wechsel.auto_go->trigger();
    element<QPushButton>(w, "auto_start")->click();
    QCOMPARE(b.stand(), QStringLiteral("00010"));
    // A disabled entry does nothing.
    m.bild.ladBildneu->trigger();
    QVERIFY(!element<QGroupBox>(w, "Frame1")->isVisible());
    // Each tick asks for the next picture of the station folder, by full path.
    b.wechsel.tick();
    QCOMPARE(b.f.gewechselt, QStringList{b.f.pfad(QStringLiteral("A.bmp"))});
    b.f.gezeigt.clear();
    m.wechsel.auto_stop->trigger();
    QCOMPARE(b.stand(), QStringLiteral("10101"));
    QCOMPARE(b.f.gezeigt, QStringList{fremd.filePath(QStringLiteral("x.bmp"))}); // the chosen picture is back

    // "Stop Automat" leaves an open interval panel open.
    m.wechsel.auto_go->trigger();
    m.wechsel.auto_stop->trigger();
    QVERIFY(element<QGroupBox>(w, "Frame3")->isVisible());
    QCOMPARE(b.stand(), QStringLiteral("10101"));
}

void TestTeile::userInfoZeigtDieStation_data()
{
    // The station's data as the state holds them, padding included; the
    // longest first name and QTH the record can hold (15 and 20 characters)
    // stand in full.
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("qth");
    QTest::newRow("kurz") << "Jürgen         " << "Ulm                 ";
    QTest::newRow("so lang wie möglich") << "Hans-Friedhelm " << "Bad Münstereifel-Süd";
    QTest::newRow("breite Buchstaben") << "WWWWWWWWWWWWWWW" << "MMMMMMMMMMMMMMMMMMMM";
}

void TestTeile::userInfoZeigtDieStation()
{
    QFETCH(QString, vorname);
    QFETCH(QString, qth);
    Attrappe f;
    InfoFenster info(f, f.menue.info, &f.flaeche);
    f.z.call_text = QStringLiteral(" DB0XYZ ");
    f.z.vorname_anzeige = vorname;
    f.z.qth_anzeige = qth;
    QStringList gesehen, abgeschnitten;
    QTimer::singleShot(0, &f.flaeche, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), &f.flaeche);
        for (const char *name : {"Label2", "Label3", "Label4"}) {
            const QLabel *l = d->findChild<QLabel *>(QLatin1String(name));
            gesehen << l->text();
            if (l->fontMetrics().horizontalAdvance(l->text().trimmed()) > l->contentsRect().width()
                || !d->rect().contains(QRect(l->mapTo(d, QPoint(0, 0)), l->size())))
                abgeschnitten << l->text();
        }
        d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });
    f.menue.info.p_info02->trigger();
    QCOMPARE(gesehen, (QStringList{" DB0XYZ ", vorname, qth}));
    QVERIFY2(abgeschnitten.isEmpty(), qPrintable(abgeschnitten.join(u'|')));
}

void TestTeile::ohneDrucker_data()
{
    QTest::addColumn<bool>("ja");       // the operator wants a PDF file
    QTest::addColumn<QString>("datei"); // the file chosen; "" cancelled, "<ordner>" one that cannot be written
    QTest::addColumn<bool>("pdf");      // a PDF file comes out
    QTest::addColumn<QString>("meldung");
    QTest::newRow("als PDF") << true << "Tastenbelegung.pdf" << true << "";
    QTest::newRow("Umlaute im Namen") << true << "Tastenbelegung für DL0ÄÖÜ.pdf" << true << "";
    QTest::newRow("keine PDF-Datei") << false << "" << false << "";
    QTest::newRow("Dateiwahl abgebrochen") << true << "" << false << "";
    QTest::newRow("nicht beschreibbar") << true << "<ordner>" << false << "Tastenbelegung";
}

void TestTeile::ohneDrucker()
{
    QFETCH(bool, ja);
    QFETCH(QString, datei);
    QFETCH(bool, pdf);
    QFETCH(QString, meldung);
    Attrappe f;
    InfoFenster info(f, f.menue.info, &f.flaeche);
    f.rekorder.antwort = ja;
    QString ziel;
    if (datei == QLatin1String("<ordner>"))
        ziel = f.pfad(QStringLiteral("fehlt/blatt.pdf"));
    else if (!datei.isEmpty())
        ziel = f.pfad(datei);
    if (!ziel.isEmpty())
        f.dialoge.speicherortAntwort = ziel;
    f.menue.info.tasten_druck->trigger();

    QCOMPARE(f.rekorder.fragen.size(), 1);
    QVERIFY(f.rekorder.fragen[0].contains(QStringLiteral("kein Drucker eingerichtet")));
    if (ja)
        QCOMPARE(f.dialoge.speicherortVorschlag, f.pfad(QStringLiteral("Tastenbelegung.pdf")));
    QCOMPARE(QFileInfo::exists(ziel), pdf);
    if (pdf) {
        QFile gedruckt(ziel);
        QVERIFY(gedruckt.open(QIODevice::ReadOnly));
        QVERIFY(gedruckt.read(5) == "%PDF-");
    }
    if (meldung.isEmpty()) {
        QVERIFY(f.rekorder.hinweise.isEmpty());
    } else {
        QCOMPARE(f.rekorder.hinweise.size(), 1);
        QVERIFY2(f.rekorder.hinweise[0].contains(meldung), qPrintable(f.rekorder.hinweise[0]));
    }
    // No window of the sheet ever appeared.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("druck_form") || !w->isVisible());
}

QTEST_MAIN(TestTeile)
#include "test_teile.moc"
