// The video stream against the window it comes from: the frame is what the
// client area shows, a chooser panel never reaches it, and a ticker step is
// in the very next frame.

#include "bildio/bildweg.h"
#include "sendung/sendebild.h"
#include "sendung/sendewegdialog.h"
#include "sendung/sendung.h"
#include "sendung/videosteuerung.h"
#include "sendebild/sendemaler.h"
#include "oberflaeche/steuerelemente.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/seitendatei.h"
#include "testhilfen.h"
#include "video/y4m.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>
#include <QImage>
#include <QTest>
#include <QSignalSpy>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The offscreen platform's screens as a station's come and go: the
// operator's, and the transmitter's output when it is there.
void schirmeSetzen(bool mitSender)
{
    QJsonArray schirme{QJsonObject{{"name", "Bedienplatz"}, {"x", 0}, {"y", 0}, {"width", 1280}, {"height", 1024},
                                   {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}}};
    if (mitSender)
        schirme.append(QJsonObject{{"name", "Sender"}, {"x", 1280}, {"y", 0}, {"width", 1920}, {"height", 1080},
                                   {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}});
    QPlatformNativeInterface *ni = QGuiApplication::platformNativeInterface();
    using Setzen = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto setzen = reinterpret_cast<Setzen>(ni->nativeResourceForIntegration("setConfiguration"));
    QVERIFY(setzen);
    setzen(QJsonObject{{"screens", schirme}}, ni);
    QCOMPARE(QGuiApplication::screens().size(), mitSender ? 2 : 1);
}

QWidget *sendeschirmFenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Sendeschirm"))
            return w;
    return nullptr;
}

// The Y planes of every frame in a stream file.
QList<QByteArray> helligkeiten(const QString &pfad, const y4m::Format &f)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    const QByteArray alles = datei.readAll();
    qsizetype pos = alles.indexOf('\n') + 1;
    QList<QByteArray> bilder;
    while (pos + y4m::rahmenZeile.size() + f.bytes() <= alles.size()) {
        if (alles.mid(pos, y4m::rahmenZeile.size()) != y4m::rahmenZeile)
            return {};
        pos += y4m::rahmenZeile.size();
        bilder << alles.mid(pos, qsizetype(f.breite) * f.hoehe);
        pos += f.bytes();
    }
    return bilder;
}

// The Y plane of a window grab at the frame's size (a client area of odd
// height streams one line shorter; the conversion takes exact sizes only).
QByteArray helligkeit(const QImage &bild, const y4m::Format &f)
{
    QByteArray rahmen(f.bytes(), '\0');
    y4m::umwandeln(bild.convertToFormat(QImage::Format_RGB32)
                       .scaled(f.breite, f.hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   f, rahmen, 0, f.hoehe);
    return rahmen.left(qsizetype(f.breite) * f.hoehe);
}

// Mean difference of two Y planes, and the share of points that differ by
// more than a shade (text smoothing may differ at single points between
// the window's backing store and an image).
std::pair<double, double> unterschied(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size() || a.isEmpty())
        return {255, 1};
    qint64 summe = 0;
    qint64 anders = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(uchar(a[i])) - int(uchar(b[i])));
        summe += d;
        anders += d > 16;
    }
    return {double(summe) / a.size(), double(anders) / a.size()};
}

bool zeilenGleich(const QByteArray &a, const QByteArray &b, int breite, int von, int bis)
{
    return a.mid(qsizetype(von) * breite, qsizetype(bis - von) * breite)
           == b.mid(qsizetype(von) * breite, qsizetype(bis - von) * breite);
}

} // namespace

class TestSendung : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bildWieImFenster_data();
    void bildWieImFenster();
    void auswahlNieImBild();
    void tickerSchrittImNaechstenBild();
    void uhrZeigtDieZeitDesBildes();
    void neuesBildSchonFuerDenStromGezeichnet();
    void sendeschirm();
    void schirmKommtSpaeter();
    void verdecktesFensterMaltKeinenSchritt_data();
    void verdecktesFensterMaltKeinenSchritt();
    void einBildFuerGleicheGroessen_data();
    void einBildFuerGleicheGroessen();
    void stromWiederGestartet();
    void sendewegDialog_data();
    void sendewegDialog();
    void sendewegGewaehlt();
    void sendefehlerGesagt_data();
    void sendefehlerGesagt();

private:
    // Streams to a file in the station folder until fertig says so.
    QList<QByteArray> streamen(const y4m::Format &f, const std::function<bool()> &fertig);
    Sendung *sendung() { return m_a->form->findChild<Sendung *>(QStringLiteral("sendung")); }

    std::unique_ptr<Aufbau> m_a;
    QWidget *m_flaeche = nullptr;
    // The part of the client area on air (picture and ticker line), and what the window shows there.
    QRect luft() const { return open(*m_a->form)->geometry().united(text1(*m_a->form)->geometry()); }
    QImage imFenster() const { return m_flaeche->grab(luft()).toImage(); }
};

void TestSendung::initTestCase()
{
    steuerelemente::schriftersatzEinrichten();
}

void TestSendung::init()
{
    m_a = std::make_unique<Aufbau>();
    // Four colours, so that a wrong place or scale shows.
    QImage vier(64, 48, QImage::Format_RGB32);
    vier.fill(Qt::black);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (x >= 32 || y >= 24)
                vier.setPixel(x, y, x >= 32 ? (y >= 24 ? qRgb(0, 0, 255) : qRgb(255, 0, 0)) : qRgb(0, 255, 0));
    QVERIFY(vier.save(m_a->pfad(QStringLiteral("Apollo.bmp")), "BMP"));
    m_a->schreibe(QStringLiteral("melde.txt"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
    // A short lead-in, so that the text is in the line from the first step;
    // a face the window's ticker line holds, so that the outputs show the
    // line as the window does (a larger one grows the line on the outputs).
    ConfigSatz satz = ConfigSatz::ersterStart();
    satz.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0ABC"));
    satz.vorlauf = 2;
    satz.schrift_groesse = 9;
    m_a->schreibe(config_datei::name, config_codec::kodieren(satz));
    m_a->form->starten();
    m_a->form->resize(800, 600);
    m_a->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_a->form.get()));
    QVERIFY(bildDa(*m_a->form));
    m_flaeche = open(*m_a->form)->parentWidget();
    // The call sign over the picture and the ticker line, where both show,
    // and text in the line.
    label1(*m_a->form)->move(100, text1(*m_a->form)->y() - label1(*m_a->form)->height() / 2);
    QVERIFY(label1(*m_a->form)->y() < text1(*m_a->form)->y());
    QVERIFY(QTest::qWaitFor([this] { return text1(*m_a->form)->text().contains(u'A'); }, 5000));
}

void TestSendung::cleanup()
{
    m_a.reset();
}

QList<QByteArray> TestSendung::streamen(const y4m::Format &f, const std::function<bool()> &fertig)
{
    const QString pfad = m_a->pfad(QStringLiteral("sendung.y4m"));
    m_a->form->video().starten(sendeweg::Weg::y4mNach(f, pfad));
    Sendung *s = sendung();
    if (!QTest::qWaitFor([&] { return s->geschrieben() > 0 && fertig(); }, 10000))
        return {};
    delete s; // the writer finishes the file
    return helligkeiten(pfad, f);
}

void TestSendung::bildWieImFenster_data()
{
    QTest::addColumn<double>("massstab");
    QTest::addColumn<double>("mittelMax");
    QTest::addColumn<double>("anteilMax");
    QTest::newRow("wie die Fläche") << 1.0 << 0.3 << 0.005;
    // Scaled, the frame is drawn at its size while the window's picture is
    // scaled afterwards: edges differ a little, a missing call sign
    // doubles both figures.
    QTest::newRow("halb so groß") << 0.5 << 1.4 << 0.02;
    QTest::newRow("größer") << 1.6 << 1.1 << 0.015;
}

void TestSendung::bildWieImFenster()
{
    QFETCH(double, massstab);
    QFETCH(double, mittelMax);
    QFETCH(double, anteilMax);
    element<QTimer>(*m_a->form, "Timer1")->stop();
    const y4m::Format f{int(luft().width() * massstab) & ~1, int(luft().height() * massstab) & ~1, 25};
    const auto bilder = streamen(f, [&] { return sendung()->geschrieben() >= 3; });
    QVERIFY(bilder.size() >= 3);
    const QImage fenster = imFenster().scaled(f.breite, f.hoehe, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation);
    const auto [mittel, anteil] = unterschied(bilder.last(), helligkeit(fenster, f));
    QVERIFY2(mittel <= mittelMax && anteil <= anteilMax,
             qPrintable(QStringLiteral("mittlerer Unterschied %1, Anteil anderer Punkte %2").arg(mittel).arg(anteil)));
}

void TestSendung::auswahlNieImBild()
{
    element<QTimer>(*m_a->form, "Timer1")->stop();
    const y4m::Format f{luft().width() & ~1, luft().height() & ~1, 25};
    const QByteArray vorher = helligkeit(imFenster(), f);
    bool offen = false;
    const auto bilder = streamen(f, [&] {
        if (!offen && sendung()->geschrieben() >= 2) {
            aktion(*m_a->form, "ladBildneu")->trigger();
            offen = true;
        }
        return offen && sendung()->geschrieben() >= 8;
    });
    QVERIFY(element(*m_a->form, "Frame1") && element(*m_a->form, "Frame1")->isVisible());
    // The window shows the panel; the stream does not.
    const double anders = unterschied(helligkeit(imFenster(), f), vorher).first;
    QVERIFY2(anders > 1, qPrintable(QString::number(anders)));
    QVERIFY(bilder.size() >= 8);
    QCOMPARE(bilder.last(), bilder.first());
}

void TestSendung::tickerSchrittImNaechstenBild()
{
    // For each ticker step, the number of frames out before it: the next
    // frame must show it, and none between two steps may change.
    QList<qint64> vorDemSchritt;
    const y4m::Format f{400, 300, 25};
    auto *zeile = text1(*m_a->form);
    // Connected after the ticker's own step, so it runs once the step is done.
    connect(element<QTimer>(*m_a->form, "Timer1"), &QTimer::timeout, this, [&] {
        if (Sendung *s = sendung())
            vorDemSchritt << s->geschrieben();
    });
    const auto bilder = streamen(f, [&] { return vorDemSchritt.size() >= 4 && sendung()->geschrieben() > vorDemSchritt.last() + 1; });
    QVERIFY(bilder.size() > vorDemSchritt.last());
    const QRect r = zeile->geometry();
    const int von = (r.top() - luft().top()) * f.hoehe / luft().height(),
              bis = (r.bottom() + 1 - luft().top()) * f.hoehe / luft().height();
    for (qsizetype i = 1; i < bilder.size(); ++i) {
        const bool schritt = vorDemSchritt.contains(i);
        QVERIFY2(zeilenGleich(bilder[i], bilder[i - 1], f.breite, von, bis) != schritt,
                 qPrintable(QStringLiteral("Bild %1 von %2, Schritte vor den Bildern %3")
                                .arg(i)
                                .arg(bilder.size())
                                .arg([&] {
                                    QStringList t;
                                    for (qint64 n : vorDemSchritt)
                                        t << QString::number(n);
                                    return t.join(u',');
                                }())));
    }
}

void TestSendung::uhrZeigtDieZeitDesBildes()
{
    // The clock in the stream changes with the frames' moments: exactly
    // every 25th frame at 25 frames a second, however the drawing falls;
    // between, its box stays as it was.
    aktion(*m_a->form, "uhr")->trigger();
    QWidget *uhr = element<QWidget>(*m_a->form, "Uhr");
    QVERIFY(uhr->isVisible());
    const y4m::Format f{400, 300, 25};
    const auto bilder = streamen(f, [&] { return sendung()->geschrieben() >= 90; });
    QVERIFY(bilder.size() >= 90);
    // The clock's box in the frame, less its edge pixels.
    const QRect r = uhr->geometry().translated(-luft().topLeft());
    const QRect imBild(r.left() * f.breite / luft().width() + 1, r.top() * f.hoehe / luft().height() + 1,
                       r.width() * f.breite / luft().width() - 2, r.height() * f.hoehe / luft().height() - 2);
    const auto box = [&](const QByteArray &y) {
        QByteArray b;
        for (int z = imBild.top(); z <= imBild.bottom(); ++z)
            b += y.mid(qsizetype(z) * f.breite + imBild.left(), imBild.width());
        return b;
    };
    QList<qsizetype> wechsel;
    for (qsizetype i = 1; i < bilder.size(); ++i)
        if (box(bilder[i]) != box(bilder[i - 1]))
            wechsel << i;
    QVERIFY2(wechsel.size() >= 3, qPrintable(QString::number(wechsel.size())));
    for (qsizetype k = 1; k < wechsel.size(); ++k)
        QCOMPARE(wechsel[k] - wechsel[k - 1], qsizetype(25));
    // The side file keeps it on; the record knows nothing of it.
    QVERIFY(seitendatei::lesen(m_a->ordner.path()).uhr.an);
}

void TestSendung::neuesBildSchonFuerDenStromGezeichnet()
{
    // A picture that comes while on air arrives drawn at the stream's size
    // too: the thread that steps the ticker never draws a picture.
    m_a->form->video().starten(sendeweg::Weg::y4mNach(y4m::Format{640, 480, 25}, m_a->pfad(QStringLiteral("sendung.y4m"))));
    Sendung *s = sendung();
    QVERIFY(QTest::qWaitFor([s] { return s->geschrieben() > 0; }, 10000));
    QImage anderes(80, 60, QImage::Format_RGB32);
    anderes.fill(Qt::magenta);
    QVERIFY(anderes.save(m_a->pfad(QStringLiteral("B.bmp")), "BMP"));
    int angekommen = 0;
    bool schonGezeichnet = false;
    connect(m_a->form->findChild<Bildweg *>(), &Bildweg::gewechselt, this, [&](const Bild &bild) {
        bool genau = false;
        bild.vorraetig(Sendemaler::bildgroesse(m_a->form->sendebild().stand(), s->groesse()), &genau);
        schonGezeichnet = genau;
        ++angekommen;
    });
    // The picture change and the operator's own choice alike.
    m_a->form->bild_wechseln(m_a->pfad(QStringLiteral("B.bmp")));
    QVERIFY(QTest::qWaitFor([&] { return angekommen == 1; }, 10000));
    QVERIFY(schonGezeichnet);
    schonGezeichnet = false;
    m_a->form->bild_zeigen(QStringLiteral("Apollo.bmp"));
    QVERIFY(QTest::qWaitFor([&] { return angekommen == 2; }, 10000));
    QVERIFY(schonGezeichnet);
}

void TestSendung::sendeschirm()
{
    // On the second screen: the air picture alone, full screen, without a
    // pointer, as the window's picture area shows it; a panel opened in the
    // window never reaches it; the keyboard commands work there too.
    const QList<QScreen *> schirme = QGuiApplication::screens();
    QCOMPARE(schirme.size(), 2);
    QCOMPARE(m_a->form->screen(), schirme[0]);
    element<QTimer>(*m_a->form, "Timer1")->stop();
    aktion(*m_a->form, "sendeschirm")->trigger();
    QWidget *schirm = sendeschirmFenster();
    QVERIFY(schirm && schirm->isVisible());
    QVERIFY(aktion(*m_a->form, "sendeschirm")->isChecked());
    QCOMPARE(schirm->screen(), schirme[1]);
    QTRY_COMPARE(schirm->geometry(), schirme[1]->geometry());
    QVERIFY(schirm->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(schirm->cursor().shape(), Qt::BlankCursor);
    // The picture at the air screen's size, drawn on the pipeline's thread
    // (a first look may find another size stretched meanwhile).
    schirm->grab();
    QVERIFY(bildDa(*m_a->form));
    QCoreApplication::processEvents();

    const y4m::Format f{luft().width() & ~1, luft().height() & ~1, 25};
    const QByteArray gesendet = helligkeit(schirm->grab().toImage(), f);
    const auto [mittel, anteil] = unterschied(gesendet, helligkeit(imFenster(), f));
    QVERIFY2(mittel <= 1.5 && anteil <= 0.02,
             qPrintable(QStringLiteral("mittlerer Unterschied %1, Anteil anderer Punkte %2").arg(mittel).arg(anteil)));

    aktion(*m_a->form, "ladBildneu")->trigger();
    QVERIFY(element(*m_a->form, "Frame1")->isVisible());
    QVERIFY(unterschied(helligkeit(imFenster(), f), gesendet).first > 1);
    QCOMPARE(helligkeit(schirm->grab().toImage(), f), gesendet);
    element<QPushButton>(*m_a->form, "abbruch_befehl")->click();

    schirm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(schirm));
    QTest::keyClick(schirm, Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(aktion(*m_a->form, "Text_stop")->isChecked());
    QTest::keyClick(schirm, Qt::Key_F11);
    QVERIFY(!schirm->isVisible());
    QVERIFY(!aktion(*m_a->form, "sendeschirm")->isChecked());
}

void TestSendung::schirmKommtSpaeter()
{
    // The transmitter's output is not there at the start: the air picture
    // stays in the window, said once; it moves to its screen when that comes,
    // leaves it when it goes, and comes back with it.
    schirmeSetzen(false);
    m_a->meldungen.hinweise.clear();
    m_a->form->sendeschirmZeigen(2);
    QVERIFY(!sendeschirmFenster() || !sendeschirmFenster()->isVisible());
    QVERIFY(aktion(*m_a->form, "sendeschirm")->isChecked());
    QVERIFY2(m_a->form->windowTitle().contains(QStringLiteral("Bildschirm 2 ist nicht da")), qPrintable(m_a->form->windowTitle()));
    QVERIFY(m_a->meldungen.hinweise.isEmpty());

    schirmeSetzen(true);
    QTRY_VERIFY(sendeschirmFenster() && sendeschirmFenster()->isVisible());
    QCOMPARE(sendeschirmFenster()->screen(), QGuiApplication::screens()[1]);
    QTRY_COMPARE(sendeschirmFenster()->geometry(), QGuiApplication::screens()[1]->geometry());

    schirmeSetzen(false);
    QTRY_VERIFY(!sendeschirmFenster()->isVisible());
    QVERIFY(aktion(*m_a->form, "sendeschirm")->isChecked());
    schirmeSetzen(true);
    QTRY_VERIFY(sendeschirmFenster()->isVisible());
    QCOMPARE(sendeschirmFenster()->screen(), QGuiApplication::screens()[1]);
    // Waited for by the command line, it was never the operator's choice.
    QCOMPARE(seitendatei::lesen(m_a->ordner.path()).sendeschirm, 0);
}

void TestSendung::verdecktesFensterMaltKeinenSchritt_data()
{
    // On the window's own screen the air screen covers it: the window's
    // ticker line paints no step (nobody sees it), the air screen each one.
    // On another screen both paint. Off again, the line is painted at once.
    QTest::addColumn<int>("schirm");
    QTest::addColumn<bool>("verdeckt");
    QTest::newRow("auf dem Schirm des Fensters") << 1 << true;
    QTest::newRow("auf dem zweiten Schirm") << 2 << false;
}

void TestSendung::verdecktesFensterMaltKeinenSchritt()
{
    QFETCH(int, schirm);
    QFETCH(bool, verdeckt);
    Malzaehler zeile, luft;
    text1(*m_a->form)->installEventFilter(&zeile);
    m_a->form->sendeschirmZeigen(schirm);
    QWidget *sendeschirm = sendeschirmFenster();
    QVERIFY(sendeschirm && sendeschirm->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(sendeschirm));
    sendeschirm->installEventFilter(&luft);
    QTest::qWait(100); // the air screen's first picture and the check of its cover
    zeile.anzahl = luft.anzahl = 0;
    int schritte = 0;
    connect(element<QTimer>(*m_a->form, "Timer1"), &QTimer::timeout, this, [&] { ++schritte; });
    QTRY_VERIFY(schritte >= 4);
    QTRY_VERIFY(luft.anzahl >= 3);
    if (verdeckt)
        QCOMPARE(zeile.anzahl, 0);
    else
        QVERIFY(zeile.anzahl >= 3);
    aktion(*m_a->form, "sendeschirm")->trigger();
    QVERIFY(!sendeschirm->isVisible());
    zeile.anzahl = 0;
    QTRY_VERIFY(zeile.anzahl >= 1);
}

void TestSendung::einBildFuerGleicheGroessen_data()
{
    // The transmitter's screen (1920 x 1080) beside a stream of its size: a
    // ticker step is drawn once, and the air screen shows the stream's
    // picture. Beside a stream of another size each draws its own.
    QTest::addColumn<QSize>("strom");
    QTest::addColumn<bool>("geteilt");
    QTest::newRow("gleich groß") << QSize(1920, 1080) << true;
    QTest::newRow("anders groß") << QSize(720, 576) << false;
}

void TestSendung::einBildFuerGleicheGroessen()
{
    QFETCH(QSize, strom);
    QFETCH(bool, geteilt);
    m_a->form->sendeschirmZeigen(2);
    QWidget *sendeschirm = sendeschirmFenster();
    QVERIFY(sendeschirm && sendeschirm->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(sendeschirm));
    QTRY_COMPARE(sendeschirm->size(), QSize(1920, 1080));
    const QString pfad = m_a->pfad(QStringLiteral("sendung.y4m"));
    m_a->form->video().starten(sendeweg::Weg::y4mNach({strom.width(), strom.height(), 25}, pfad));
    QTRY_VERIFY(sendung() && sendung()->geschrieben() > 2);
    QTest::qWait(100); // the first pictures of both

    int schritte = 0;
    connect(element<QTimer>(*m_a->form, "Timer1"), &QTimer::timeout, this, [&] { ++schritte; });
    const qint64 vorher = Sendemaler::zeilenGemalt();
    QTRY_VERIFY(schritte >= 6);
    const qint64 gemalt = Sendemaler::zeilenGemalt() - vorher;
    // The step just begun may be drawn by one output and not yet the other.
    if (geteilt)
        QVERIFY2(gemalt <= schritte + 1, qPrintable(QStringLiteral("%1 Zeilen für %2 Schritte").arg(gemalt).arg(schritte)));
    else
        QVERIFY2(gemalt >= 2 * (schritte - 1), qPrintable(QStringLiteral("%1 Zeilen für %2 Schritte").arg(gemalt).arg(schritte)));

    // What the air screen shows is the air picture all the same.
    element<QTimer>(*m_a->form, "Timer1")->stop();
    QCoreApplication::processEvents();
    const y4m::Format f{luft().width() & ~1, luft().height() & ~1, 25};
    const auto [mittel, anteil] = unterschied(helligkeit(sendeschirm->grab().toImage(), f), helligkeit(imFenster(), f));
    QVERIFY2(mittel <= 1.5 && anteil <= 0.02,
             qPrintable(QStringLiteral("mittlerer Unterschied %1, Anteil anderer Punkte %2").arg(mittel).arg(anteil)));
}

void TestSendung::stromWiederGestartet()
{
    // A named pipe whose reader went away: the stream ends, says so, and
    // starts again by itself for the next reader, with a header of its own;
    // the menu entry does it at once.
    const QString rohr = m_a->pfad(QStringLiteral("modulator"));
    QVERIFY(::mkfifo(QFile::encodeName(rohr).constData(), 0644) == 0);
    Sendung *s = m_a->form->video().starten(sendeweg::Weg::y4mNach(y4m::Format{64, 48, 25}, rohr));
    s->setzeSelbstNeu(true);
    QSignalSpy abgebrochen(s, &Sendung::abgebrochen);
    QSignalSpy wieder(s, &Sendung::wieder);
    // A reader that takes three frames and goes away; opened without
    // waiting, so that the program goes on meanwhile.
    const auto lesen = [&rohr] {
        const int fd = ::open(QFile::encodeName(rohr).constData(), O_RDONLY | O_NONBLOCK);
        QByteArray gelesen;
        static_cast<void>(QTest::qWaitFor([&] {
            char puffer[65536];
            const ssize_t n = ::read(fd, puffer, sizeof puffer);
            if (n > 0)
                gelesen.append(puffer, n);
            return gelesen.count("FRAME") >= 3;
        }, 10000));
        ::close(fd);
        return gelesen;
    };
    QVERIFY(lesen().startsWith("YUV4MPEG2 W64 H48 F25:1"));
    QTRY_COMPARE_WITH_TIMEOUT(abgebrochen.count(), 1, 5000);
    QVERIFY(m_a->form->windowTitle().contains(QStringLiteral("gleich wieder gestartet")));
    QVERIFY(aktion(*m_a->form, "videoNeu")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(wieder.count(), 1, 5000);
    QVERIFY(!aktion(*m_a->form, "videoNeu")->isEnabled());
    QVERIFY(lesen().startsWith("YUV4MPEG2 W64 H48 F25:1"));
    // The second end, soon after: the entry starts it at once.
    QTRY_COMPARE_WITH_TIMEOUT(abgebrochen.count(), 2, 5000);
    aktion(*m_a->form, "videoNeu")->trigger();
    QCOMPARE(wieder.count(), 2);
    QVERIFY(lesen().startsWith("YUV4MPEG2"));
    QVERIFY(m_a->meldungen.hinweise.isEmpty());
    // Running, there is nothing to start again.
    QCOMPARE(m_a->form->video().neuStarten(), QStringLiteral("Das Video läuft."));
}

void TestSendung::sendewegDialog_data()
{
    // What the dialog says of its fields, and what it hands on: options
    // the command line reads alike, and from which the fields come back.
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("urteil");
    QTest::addColumn<bool>("gut");
    QTest::newRow("DATV 333 kS/s") << QStringList{"--ts", "udp://10.0.0.5:1234", "--dvb", "s2,333,2/3,qpsk", "--codec", "h264", "--format", "720x576@25"}
                                   << "Transportstrom 440,3 kbit/s, davon Video" << true;
    QTest::newRow("DATV mit eigener Marge") << QStringList{"--ts", "udp://10.0.0.5:1234", "--dvb", "s2,333,2/3,qpsk", "--ts-marge", "300", "--codec", "h264", "--format", "720x576@25"}
                                            << "Transportstrom 440,2 kbit/s, davon Video" << true;
    QTest::newRow("DVB-T mit Ton") << QStringList{"--ts", "a.ts", "--dvb", "t,2000,qpsk,1/2,1/4", "--codec", "h265", "--ton", "1khz", "--format", "720x576@25", "--seitenverhaeltnis", "16:9"}
                                   << "Transportstrom 1,244 Mbit/s, davon Video" << true;
    QTest::newRow("S2 kurz mit Piloten") << QStringList{"--ts", "-", "--dvb", "s2,1500,3/4,8psk,kurz,piloten", "--codec", "mpeg2", "--format", "720x576@25"}
                                         << "Transportstrom" << true;
    QTest::newRow("feste Rate") << QStringList{"--ts", "b.ts", "--ts-rate", "2500k", "--codec", "h264", "--format", "1280x720@25"}
                                << "Transportstrom 2,500 Mbit/s" << true;
    QTest::newRow("RTMP") << QStringList{"--rtmp", "rtmp://s/live/k", "--codec", "h264", "--ton", "stille", "--format", "720x576@25"}
                          << "Video 1,037 Mbit/s, Ton 128,0 kbit/s." << true;
    QTest::newRow("gemorst allein") << QStringList{"--ts", "a.ts", "--dvb", "s2,333,2/3,qpsk", "--codec", "h264", "--ton", "stille,morse=25/700,allein", "--format", "720x576@25"}
                                    << "Transportstrom 440,3 kbit/s, davon Video" << true;
    QTest::newRow("gesprochen") << QStringList{"--rtmp", "rtmp://s/live/k", "--codec", "h264", "--ton", "1khz,sprache", "--format", "720x576@25"}
                                << "Video" << true;
    QTest::newRow("zu schnell gemorst") << QStringList{"--ts", "a.ts", "--dvb", "s2,333,2/3,qpsk", "--codec", "h264", "--ton", "stille,morse=45/700", "--format", "720x576@25"}
                                        << "„morse=45/700“ gibt es im Ton nicht" << false;
    QTest::newRow("roh") << QStringList{"--y4m", "c.y4m", "--format", "64x48@25"} << "Unkodiert, 4608 Bytes je Bild." << true;
    QTest::newRow("zu wenig Rate") << QStringList{"--ts", "d.ts", "--dvb", "s,66,1/2", "--codec", "h264", "--format", "720x576@25"}
                                   << "mindestens" << false;
    QTest::newRow("FEC fehlt bei S2") << QStringList{"--ts", "d.ts", "--dvb", "s2,333,7/8,qpsk", "--codec", "h264", "--format", "720x576@25"}
                                      << "Coderate „7/8“" << false;
    QTest::newRow("Symbolrate Unsinn") << QStringList{"--ts", "d.ts", "--dvb", "s2,3x3,2/3,qpsk", "--codec", "h264", "--format", "720x576@25"}
                                       << "Symbolrate „3x3“" << false;
    QTest::newRow("ohne Ziel") << QStringList{"--ts", "", "--dvb", "s2,333,2/3,qpsk", "--codec", "h264", "--format", "720x576@25"}
                               << "Bitte ein Ziel" << false;
    QTest::newRow("kein Video") << QStringList() << "Kein Video" << true;
}

void TestSendung::sendewegDialog()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, urteil);
    QFETCH(bool, gut);
    SendewegDialog dialog(Sendewegwahl::aus(argumente), m_a->form.get());
    QVERIFY2(dialog.urteil().contains(urteil), qPrintable(dialog.urteil()));
    QCOMPARE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled(), gut);
    QCOMPARE(dialog.wahl().argumente(), argumente);
}

void TestSendung::sendewegGewaehlt()
{
    const QString ordner = m_a->form->zustand().stations_ordner;
    const QString ziel = m_a->pfad(QStringLiteral("atv.ts"));
    const QStringList ts{"--ts", ziel, "--ts-rate", "1M", "--codec", "h264", "--format", "64x48@25"};
    m_a->form->video().uebernehmen(ts);
    QTRY_VERIFY_WITH_TIMEOUT(sendung() && sendung()->laeuft(), 10000);
    QCOMPARE(sendung()->weg().art, sendeweg::Art::Ts);
    QCOMPARE(seitendatei::lesen(ordner).sendeweg, ts);
    // Packets of a transport stream reach the file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(ziel).size() >= 188 * 50, 10000);
    {
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray kopf = f.read(188 * 10);
        for (int i = 0; i < kopf.size(); i += 188)
            QCOMPARE(kopf[i], '\x47');
    }
    // A way that cannot be: said, and the stream on air goes on.
    Sendung *vorher = sendung();
    m_a->form->video().uebernehmen({"--ts", "udp://gibt-es-nicht.invalid:1234", "--ts-rate", "1M", "--codec", "h264", "--format", "64x48@25"});
    QTRY_VERIFY_WITH_TIMEOUT(!m_a->meldungen.hinweise.isEmpty(), 10000);
    QVERIFY2(m_a->meldungen.hinweise.last().contains(QStringLiteral("löst sich nicht auf")), qPrintable(m_a->meldungen.hinweise.last()));
    QCOMPARE(sendung(), vorher);
    QVERIFY(vorher->laeuft());
    QCOMPARE(seitendatei::lesen(ordner).sendeweg, ts);
    // A new call sign: on air at once, trimmed as at the first start;
    // refused when the record cannot keep it.
    QCOMPARE(m_a->form->stationsdatenAendern({QStringLiteral("  DL9XYZ "), {}, {}}), QString());
    QCOMPARE(label1(*m_a->form)->text(), QStringLiteral(" DL9XYZ "));
    QVERIFY(m_a->form->stationsdatenAendern({QStringLiteral("DL\t9"), {}, {}}).contains(QStringLiteral("Steuerzeichen")));
    QVERIFY(m_a->form->stationsdatenAendern({QStringLiteral("DL\u0141"), {}, {}}).contains(QStringLiteral("nicht speichern")));
    QVERIFY(m_a->form->stationsdatenAendern({QStringLiteral("  "), QStringLiteral("Otto"), {}}).contains(QStringLiteral("leeres Rufzeichen")));
    QCOMPARE(config_datei::lesen(m_a->pfad(config_datei::name))->left(15), QByteArray("DL9XYZ         "));
    QCOMPARE(label1(*m_a->form)->text(), QStringLiteral(" DL9XYZ "));
    // No stream: it ends, and the side file forgets it.
    m_a->form->video().uebernehmen({});
    QVERIFY(!sendung());
    QVERIFY(seitendatei::lesen(ordner).sendeweg.isEmpty());
    // Chosen again before the check came back: only the newest choice
    // counts; the check of one it overtook starts nothing and keeps nothing.
    const auto nach = [](const QString &datei) {
        return QStringList{"--ts", datei, "--ts-rate", "1M", "--codec", "h264", "--format", "64x48@25"};
    };
    const QString ueberholt = m_a->pfad(QStringLiteral("ueberholt.ts"));
    const QString neuer = m_a->pfad(QStringLiteral("neuer.ts"));
    m_a->form->video().uebernehmen(nach(ueberholt));
    m_a->form->video().uebernehmen(nach(neuer));
    QTRY_VERIFY_WITH_TIMEOUT(sendung() && sendung()->laeuft(), 10000);
    QTest::qWait(500);
    QCOMPARE(sendung()->weg().ziel, neuer);
    QCOMPARE(seitendatei::lesen(ordner).sendeweg, nach(neuer));
    m_a->form->video().uebernehmen(nach(ueberholt));
    m_a->form->video().uebernehmen({});
    QTest::qWait(1000);
    QVERIFY(!sendung());
    QVERIFY(seitendatei::lesen(ordner).sendeweg.isEmpty());
}

void TestSendung::sendefehlerGesagt_data()
{
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<bool>("gestoert");
    // Broadcast without its flag: the kernel keeps every datagram.
    QTest::newRow("Broadcast ohne Erlaubnis") << QStringLiteral("udp://255.255.255.255:5004") << true;
    // Nobody listens: the datagrams leave all the same, no fault.
    QTest::newRow("Empfänger fehlt") << QStringLiteral("udp://127.0.0.1:9") << false;
}

void TestSendung::sendefehlerGesagt()
{
    // What the state, the caption and stderr say is what left the machine.
    QFETCH(QString, ziel);
    QFETCH(bool, gestoert);
    m_a->form->video().uebernehmen({"--ts", ziel, "--ts-rate", "1M", "--codec", "h264", "--format", "64x48@25"});
    QTRY_VERIFY_WITH_TIMEOUT(sendung() && sendung()->laeuft(), 10000);
    QTest::qWait(2500);
    const QString zustand = m_a->form->video().zustand();
    QVERIFY2(zustand.contains(QStringLiteral("nicht gesendet: ")) == gestoert, qPrintable(zustand));
    QVERIFY2(m_a->form->windowTitle().contains(QStringLiteral("verlässt den Rechner nicht")) == gestoert,
             qPrintable(m_a->form->windowTitle()));
    // The rate measured is that of the packets that went out.
    QVERIFY2(zustand.contains(QStringLiteral("TS 0,0 kbit/s")) == gestoert, qPrintable(zustand));
    QVERIFY(sendung()->laeuft());
    m_a->form->video().uebernehmen({});
}

QTEST_MAIN(TestSendung)
#include "test_sendung.moc"
