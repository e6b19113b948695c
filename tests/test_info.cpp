// The information windows and the key-assignment sheet: the windows' texts,
// fonts, colours and places against the design, closing only by "OK", the
// station's data in "User-Info", the sheet's lines in order on a printed PDF
// page, and what happens without a printer.

#include "testpfade.h"
#include "flimmrix_version.h"
#include "testhilfen.h"

#include "info/druck_form.h"
#include "info/drucker.h"
#include "oberflaeche/farbe.h"
#include "oberflaeche/nur_ok_dialog.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_codec.h"
#include "text/twips.h"

#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QFontMetricsF>
#include <QStandardPaths>

#include <functional>

namespace {

QString courier() { return QFont::substitutes(QStringLiteral("Courier New")).value(0); }
QString sans() { return QFont::substitutes(QStringLiteral("MS Sans Serif")).value(0); }

QRect px(int left, int top, int breite, int hoehe)
{
    return {twips::zuPixel(left), twips::zuPixel(top), twips::zuPixel(breite), twips::zuPixel(hoehe)};
}

// Calls ansehen with the modal window once it is up, from inside its own
// event loop; ansehen closes it.
void beiModalemFenster(QObject *kontext, std::function<void(QDialog *)> ansehen)
{
    QTimer::singleShot(5, kontext, [kontext, ansehen] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ansehen(d);
            return;
        }
        beiModalemFenster(kontext, ansehen);
    });
}

// Opens the window behind the menu entry, hands it to ansehen, and clicks
// its "OK" when ansehen has not closed it.
void oeffne(Form1 &f, const char *eintrag, std::function<void(QDialog *)> ansehen)
{
    bool gesehen = false;
    beiModalemFenster(&f, [&](QDialog *d) {
        gesehen = true;
        ansehen(d);
        if (d->isVisible())
            d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });
    aktion(f, eintrag)->trigger();
    QVERIFY(gesehen);
}

void gestartet(Aufbau &a, const QString &vorname = QStringLiteral("Erika"), const QString &qth = QStringLiteral("Ulm"))
{
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DB0XYZ"));
    s.setzeText(&ConfigSatz::vorname, vorname);
    s.setzeText(&ConfigSatz::qth, qth);
    a.schreibe(QStringLiteral("flimmrix.cfg"), config_codec::kodieren(s));
    a.neu();
    a.form->starten();
    a.meldungen.hinweise.clear(); // the missing picture and ticker text of this bare station
}

// The text pdftotext reads from a PDF file, line by line, runs of blanks
// made one, empty lines left out.
QStringList pdfZeilen(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    QStringList zeilen;
    for (QString z : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        z = z.simplified();
        if (!z.isEmpty())
            zeilen << z;
    }
    return zeilen;
}

// What the sheet must show, in order: the panel's caption, then its lines,
// each with its runs of spaces folded, as written out in tests/tastenblatt.txt.in.
QStringList blattZeilen()
{
    QFile datei(testpfad(BUILD_DIR "/tests/tastenblatt.txt"));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(datei.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void fenster_data();
    void fenster();
    void leserSieht_data();
    void leserSieht();
    void nurOkSchliesst_data();
    void nurOkSchliesst();
    void platzierung_data();
    void platzierung();
    void userInfoNachErstemStart();
    void blattTabelle();
    void blattAlsPdf();
};

void TestInfo::initTestCase()
{
    steuerelemente::schriftersatzEinrichten();
    // No print server here: the program must find no printer.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
}

void TestInfo::fenster_data()
{
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QSize>("groesse"); // twips
    QTest::addColumn<bool>("fest");
    QTest::newRow("Programm-Info") << "p_info" << "ATV-Flimmrix  v" FLIMMRIX_VERSION " für Win95/98" << QSize(7212, 4812) << true;
    QTest::newRow("User-Info") << "p_info02" << "ATV-Flimmrix  v" FLIMMRIX_VERSION " User-Info" << QSize(7200, 2640) << false;
}

void TestInfo::fenster()
{
    QFETCH(QString, eintrag);
    QFETCH(QString, titel);
    QFETCH(QSize, groesse);
    QFETCH(bool, fest);
    Aufbau a;
    gestartet(a);
    oeffne(*a.form, qPrintable(eintrag), [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), titel);
        QCOMPARE(d->size(), QSize(twips::zuPixel(groesse.width()), twips::zuPixel(groesse.height())));
        QCOMPARE(d->minimumSize() == d->maximumSize(), fest); // fixed or sizable border
        QCOMPARE(d->palette().color(QPalette::Window), farbe::alsQColor(0x000000FF));
        // No control box: no system menu, no close, minimise or maximise button.
        const Qt::WindowFlags f = d->windowFlags();
        QVERIFY(f & Qt::CustomizeWindowHint);
        QVERIFY(!(f & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QVERIFY(d->isModal());
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("Command2"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(d->focusWidget(), ok);
        QCOMPARE(ok->font().family(), sans());
        QCOMPARE(ok->font().pointSizeF(), 9.6);
        QVERIFY(ok->font().bold());
        // At the bottom right.
        QVERIFY(ok->geometry().right() > d->width() * 3 / 4);
        QVERIFY(ok->geometry().bottom() > d->height() * 3 / 4);
    });
}

void TestInfo::leserSieht_data()
{
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QStringList>("zeilen");     // line by line, left to right, runs of blanks folded
    QTest::addColumn<QString>("hervorgehoben"); // the text in the largest type

    QTest::newRow("Programm-Info")
        << "p_info"
        << QStringList{"ATV-Testbilder, mit beliebigen Texten als Laufschrift,",
                       "über den Video-Ausgang der Grafikkarte mit dem Programm:",
                       "ATV-Flimmrix v" FLIMMRIX_VERSION,
                       "Bildvorlagen, im Format *.BMP, *.WMF und *.ICO werden",
                       "einzeln, oder durch den automatischen Bildwechsel geladen.",
                       "Die Textdateien für den Zeilenzug sind beliebig editierbar.",
                       "OK"}
        << "ATV-Flimmrix v" FLIMMRIX_VERSION;
    QTest::newRow("User-Info")
        << "p_info02"
        << QStringList{"Flimmrix v " FLIMMRIX_VERSION ", der ATV-Station:", "DB0XYZ | Name: | Erika", "QTH: | Ulm", "OK"}
        << "DB0XYZ";
}

void TestInfo::leserSieht()
{
    QFETCH(QString, eintrag);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, hervorgehoben);
    Aufbau a;
    gestartet(a);
    oeffne(*a.form, qPrintable(eintrag), [&](QDialog *d) {
        // Every visible text of the window with its place in the window.
        struct Text { QRect platz; QString text; const QWidget *w; };
        QList<Text> texte;
        for (QWidget *w : d->findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            QString text;
            if (auto *l = qobject_cast<QLabel *>(w))
                text = l->text();
            else if (auto *k = qobject_cast<QPushButton *>(w))
                text = k->text();
            if (text.trimmed().isEmpty())
                continue;
            texte << Text{QRect(w->mapTo(d, QPoint(0, 0)), w->size()), text, w};
        }
        // Read as a person reads: line by line from the top, each line from
        // the left; texts whose tops are level (within half the smaller
        // height) stand on one line.
        std::sort(texte.begin(), texte.end(), [](const Text &x, const Text &y) { return x.platz.top() < y.platz.top(); });
        QList<QList<Text>> reihen;
        for (const Text &t : texte) {
            if (reihen.isEmpty() || t.platz.top() - reihen.last().first().platz.top() > qMin(t.platz.height(), reihen.last().first().platz.height()) / 2)
                reihen.append(QList<Text>());
            reihen.last() << t;
        }
        QStringList gelesen;
        for (QList<Text> &reihe : reihen) {
            std::sort(reihe.begin(), reihe.end(), [](const Text &x, const Text &y) { return x.platz.left() < y.platz.left(); });
            QStringList teile;
            for (const Text &t : reihe)
                teile << t.text.simplified();
            gelesen << teile.join(QStringLiteral(" | "));
        }
        QCOMPARE(gelesen.join(u'\n'), zeilen.join(u'\n'));

        double groesste = 0;
        QString groessteText;
        for (const Text &t : texte) {
            // Whole: inside the window, wide enough, and on no other text.
            QVERIFY2(d->rect().contains(t.platz), qPrintable(t.text));
            QVERIFY2(t.w->fontMetrics().horizontalAdvance(t.text) <= t.platz.width(), qPrintable(t.text));
            for (const Text &u : texte)
                QVERIFY2(&u == &t || !u.platz.intersects(t.platz), qPrintable(t.text + QStringLiteral(" / ") + u.text));
            // Readable: dark on light or light on dark.
            const QColor schrift = t.w->palette().color(t.w->foregroundRole());
            const QColor grund = t.w->palette().color(t.w->backgroundRole());
            QVERIFY2(qAbs(qGray(schrift.rgb()) - qGray(grund.rgb())) > 100, qPrintable(t.text));
            if (t.w->font().pointSizeF() > groesste) {
                groesste = t.w->font().pointSizeF();
                groessteText = t.text.simplified();
            }
        }
        QCOMPARE(groessteText, hervorgehoben);
    });
}

void TestInfo::nurOkSchliesst_data()
{
    QTest::addColumn<QString>("eintrag");
    QTest::newRow("Programm-Info") << "p_info";
    QTest::newRow("User-Info") << "p_info02";
}

void TestInfo::nurOkSchliesst()
{
    QFETCH(QString, eintrag);
    Aufbau a;
    gestartet(a);
    bool nachEscape = false;
    bool nachSchliessen = false;
    bool nachEnter = true;
    oeffne(*a.form, qPrintable(eintrag), [&](QDialog *d) {
        QTest::keyClick(d, Qt::Key_Escape);
        nachEscape = d->isVisible();
        d->close();
        nachSchliessen = d->isVisible();
        QTest::keyClick(d, Qt::Key_Return); // "OK" has the focus
        nachEnter = d->isVisible();
    });
    QVERIFY(nachEscape);
    QVERIFY(nachSchliessen);
    QVERIFY(!nachEnter);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestInfo::platzierung_data()
{
    QTest::addColumn<QRect>("schirm");
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<QPoint>("erwartet");
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QSize(481, 321) << QPoint(719, 253);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QSize(480, 176) << QPoint(160, 141);
    QTest::newRow("zweiter Schirm") << QRect(1920, 0, 1280, 1024) << QSize(400, 300) << QPoint(2360, 241);
    QTest::newRow("kleiner als das Fenster") << QRect(0, 0, 400, 300) << QSize(481, 321) << QPoint(-40, -7);
}

void TestInfo::platzierung()
{
    QFETCH(QRect, schirm);
    QFETCH(QSize, fenster);
    QFETCH(QPoint, erwartet);
    QCOMPARE(steuerelemente::dialogPlatz(schirm, fenster), erwartet);

    // And the real window on the screen the tests run on.
    Aufbau a;
    gestartet(a);
    oeffne(*a.form, "p_info", [](QDialog *d) {
        QCOMPARE(d->frameGeometry().topLeft(),
                 steuerelemente::dialogPlatz(d->screen()->geometry(), d->frameGeometry().size()));
    });
}

void TestInfo::userInfoNachErstemStart()
{
    // In the run of a first start the station data just entered are shown.
    Aufbau a;
    beantworteStartform(a.form.get(), QStringLiteral("DL0NEU"), QStringLiteral("Otto"), QStringLiteral("Kiel"));
    a.form->starten();
    oeffne(*a.form, "p_info02", [](QDialog *d) {
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral(" DL0NEU "));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label3"))->text().trimmed(), QStringLiteral("Otto"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label4"))->text().trimmed(), QStringLiteral("Kiel"));
        // The call sign's figures are as tall as its capitals: DL0NEU, never
        // DLoNEU (Garamond's own figures are old style).
        const QFontMetricsF m(d->findChild<QLabel *>(QStringLiteral("Label2"))->font());
        const double null = m.tightBoundingRect(QStringLiteral("0")).height();
        QVERIFY2(null > 0.85 * m.tightBoundingRect(QStringLiteral("O")).height(), qPrintable(QStringLiteral("%1 %2 %3").arg(null).arg(m.tightBoundingRect(QStringLiteral("O")).height()).arg(m.tightBoundingRect(QStringLiteral("o")).height())));
        QVERIFY(null > 1.2 * m.tightBoundingRect(QStringLiteral("o")).height());
    });
}

void TestInfo::blattTabelle()
{
    // The window made from the table: its lines and rules where the table puts them.
    DruckForm blatt;
    QVERIFY(!blatt.isVisible());
    QCOMPARE(blatt.windowTitle(), QStringLiteral("Tastenbelegungen"));
    QCOMPARE(blatt.size(), px(0, 0, 9048, 8820).size());
    QCOMPARE(blatt.palette().color(QPalette::Window), QColor(Qt::white));
    auto *panel = blatt.findChild<QGroupBox *>(QStringLiteral("Frame1"));
    QCOMPARE(panel->geometry(), px(2040, 600, 6612, 8052));
    QCOMPARE(panel->title(), QStringLiteral(" Tastenbelegungen - ATV-Flimmrix  v" FLIMMRIX_VERSION));
    QCOMPARE(panel->palette().color(QPalette::Window), farbe::alsQColor(0x00E0E0E0));
    QCOMPARE(panel->font().family(), courier());
    QCOMPARE(panel->font().pointSizeF(), 10.8);

    // Its lines from the top, each whole inside the panel; a rule between
    // the groups of keys, the first one thicker.
    const QStringList soll = blattZeilen();
    QCOMPARE(soll.size(), 20);
    QStringList zeilen{panel->title().simplified()};
    QList<int> gruppen{0};
    QList<int> staerken;
    int letzteOben = -1;
    for (QObject *o : panel->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        QVERIFY(w->y() > letzteOben);
        letzteOben = w->y();
        QVERIFY(panel->rect().contains(w->geometry()));
        if (auto *l = qobject_cast<QLabel *>(w)) {
            zeilen << l->text().simplified();
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            ++gruppen.last();
        } else {
            staerken << w->height();
            gruppen << 0;
        }
    }
    QCOMPARE(zeilen, soll);
    QCOMPARE(gruppen, (QList<int>{0, 3, 2, 3, 2, 2, 2, 5}));
    QCOMPARE(staerken, (QList<int>{4, 3, 3, 3, 3, 3, 3}));
}

void TestInfo::blattAlsPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext fehlt (poppler-utils)");
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("blatt.pdf"));
    DruckForm blatt;
    QString fehler;
    QVERIFY2(drucker::drucken(blatt.aufnahme(), QStringLiteral("Tastenbelegungen"), pdf, &fehler), qPrintable(fehler));
    QVERIFY(!blatt.isVisible());
    QCOMPARE(pdfZeilen(pdf), blattZeilen());
}

QTEST_MAIN(TestInfo)
#include "test_info.moc"
