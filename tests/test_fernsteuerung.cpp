// The remote control: a client's session (login, failures slowed, rate), the
// address it listens at, what the side file keeps of it, and the server with
// real WebSocket clients: who may connect, and that a command does what the
// menu entry does, notes and all.

#include "testhilfen.h"

#include "sendung/sendeplansteuerung.h"

#include "fernsteuerung/andrang.h"
#include "fernsteuerung/fernserver.h"
#include "fernsteuerung/protokoll.h"
#include "fernsteuerung/sitzung.h"
#include "fernsteuerung/zugang.h"
#include "gemeinsam/config_satz.h"
#include "fernbedienung/fernbedienung.h"
#include "sendung/sendung.h"
#include "sendung/videosteuerung.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/seitendatei.h"
#include "ticker/textbearbeitung.h"
#include "bildio/bild.h"
#include "bildio/bildablage.h"
#include "gemeinsam/takte.h"
#include "testpfade.h"

#include <QBuffer>
#include <QDir>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include <sys/stat.h>

namespace {

const QString passwort = QStringLiteral("antennenmast");

QJsonObject json(const QByteArray &b)
{
    return QJsonDocument::fromJson(b).object();
}

QByteArray anmelden(const anmeldung::Geheimnis &g, const QByteArray &herausforderung)
{
    const QByteArray a = anmeldung::antwort(g.schluessel, herausforderung);
    return QByteArrayLiteral("{\"befehl\":\"anmelden\",\"antwort\":\"") + a.toHex() + "\"}";
}

anmeldung::Geheimnis geheimnis()
{
    // Few rounds: the tests need the key, not its cost.
    return *anmeldung::lesen(anmeldung::speicherform(passwort, 1000));
}

// A WebSocket client that waits for what it expects.
struct Kunde
{
    QWebSocket ws;
    QList<QJsonObject> texte;
    int bilder = 0;
    bool getrennt = false;

    explicit Kunde(const QString &herkunft = {}) : ws(herkunft)
    {
        QObject::connect(&ws, &QWebSocket::textMessageReceived, [this](const QString &t) { texte << json(t.toUtf8()); });
        QObject::connect(&ws, &QWebSocket::binaryMessageReceived, [this](const QByteArray &) { ++bilder; });
        QObject::connect(&ws, &QWebSocket::disconnected, [this] { getrennt = true; });
    }
    void oeffnen(quint16 port, const QString &pfad = QStringLiteral("/fern"))
    {
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(pfad)));
    }
    // The first message of that type from message ab on; empty when none
    // came (or the connection ended) within frist ms.
    // Sends a command and waits for its answer, "ok" or "fehler".
    QJsonObject antwort(const QJsonObject &befehl)
    {
        const qsizetype ab = texte.size();
        ws.sendTextMessage(QString::fromUtf8(QJsonDocument(befehl).toJson(QJsonDocument::Compact)));
        return warteAuf(QStringList{"ok", "fehler"}, ab, 10000);
    }

    QJsonObject warteAuf(const QString &typ, qsizetype ab, int frist = 5000)
    {
        return warteAuf(QStringList{typ}, ab, frist);
    }
    // The same for the first of several types.
    QJsonObject warteAuf(const QStringList &typen, qsizetype ab, int frist = 5000)
    {
        QJsonObject gefunden;
        // What came (or nothing) is the answer; the wait's own result adds nothing.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (qsizetype i = ab; i < texte.size(); ++i)
                    if (typen.contains(texte[i].value(QLatin1String("typ")).toString())) {
                        gefunden = texte[i];
                        return true;
                    }
                return getrennt;
            },
            frist));
        return gefunden;
    }
    QJsonObject naechste(const QString &typ, int frist = 5000) { return warteAuf(typ, texte.size(), frist); }
    QJsonObject letzte(const QString &typ) const
    {
        for (qsizetype i = texte.size() - 1; i >= 0; --i)
            if (texte[i].value(QLatin1String("typ")).toString() == typ)
                return texte[i];
        return {};
    }
    QJsonObject senden(const QByteArray &nachricht, const QString &typ)
    {
        const qsizetype ab = texte.size();
        ws.sendTextMessage(QString::fromUtf8(nachricht));
        return warteAuf(typ, ab);
    }
};

// A client over a bare TCP connection: the handshake, then masked frames
// as fast as the connection takes them, reading nothing unless asked.
struct RohKunde
{
    QTcpSocket s;

    bool oeffnen(quint16 port)
    {
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(3000))
            return false;
        s.write(QStringLiteral("GET /fern HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nUpgrade: websocket\r\n"
                               "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                               "Sec-WebSocket-Version: 13\r\n\r\n")
                    .arg(port)
                    .toLatin1());
        QByteArray antwort;
        return QTest::qWaitFor([&] { return (antwort += s.readAll()).contains("\r\n\r\n"); }, 3000)
               && antwort.startsWith("HTTP/1.1 101");
    }
    static QByteArray rahmen(int art, const QByteArray &daten)
    {
        QByteArray r;
        r += char(0x80 | art);
        r += char(0x80 | daten.size()); // short frames only
        const char maske[4] = {0x12, 0x34, 0x56, 0x78};
        r += QByteArray(maske, 4);
        for (qsizetype i = 0; i < daten.size(); ++i)
            r += char(daten[i] ^ maske[i % 4]);
        return r;
    }
    // Sends the frame again and again for ms; how many went out.
    int fluten(const QByteArray &r, int ms)
    {
        QElapsedTimer uhr;
        uhr.start();
        int n = 0;
        while (uhr.elapsed() < ms && s.state() == QAbstractSocket::ConnectedState) {
            if (s.bytesToWrite() < 256 * 1024) {
                s.write(r);
                ++n;
            }
            QCoreApplication::processEvents();
        }
        return n;
    }
};

Fernserver::Ziel ruhigesZiel()
{
    return {[](const protokoll::Befehl &, const Fernserver::Antwort &antwort) { antwort({}); },
            [] { return QByteArrayLiteral("{\"typ\":\"zustand\"}"); },
            [] { return QByteArray(); },
            [] { return QDir::tempPath(); },
            {}};
}

} // namespace

namespace {

// A station that was on air before: settings, a picture, a ticker text.
void station(Aufbau &a)
{
    ConfigSatz s = ConfigSatz::ersterStart();
    s.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0FRN"));
    s.setzeText(&ConfigSatz::bild_datei, QStringLiteral("karte.bmp"));
    s.setzeText(&ConfigSatz::text_datei, QStringLiteral("melde.txt"));
    a.schreibe(QStringLiteral("flimmrix.cfg"), config_codec::kodieren(s));
    QImage karte(64, 48, QImage::Format_RGB32);
    karte.fill(Qt::darkCyan);
    QVERIFY(karte.save(a.pfad(QStringLiteral("karte.bmp")), "BMP"));
    a.schreibe(QStringLiteral("melde.txt"), "CQ ATV\r\n");
    a.schreibe(QStringLiteral("netz.txt"), "QRV 2m\r\n");
    a.form->starten();
    a.form->show();
    QVERIFY(bildDa(*a.form));
}

} // namespace

class TestFernsteuerung : public QObject
{
    Q_OBJECT
private slots:
    void befehleWieBeschrieben();
    void anmeldungInDerSitzung();
    void ohnePasswortGleichAngemeldet();
    void zuVieleNachrichten();
    void sperreWaechstUndBleibtBegrenzt();
    void ratenUeberVieleAdressen();
    void zugangLesen_data();
    void zugangLesen();
    void seitendateiBehaeltDieFernsteuerung();
    void passwortSchliesstZu_data();
    void passwortSchliesstZu();
    void serverStartetNicht();
    void werDarfVerbinden_data();
    void werDarfVerbinden();
    void fremderHostOhnePasswort();
    void hoechstensAchtKunden();
    void kundeGehtMitLaufenderFrist();
    void httpBleibtKlein();
    void neueVerbindungenImTakt();
    void flutGeschlossen_data();
    void flutGeschlossen();
    void nichtLesendeKundenBegrenzt();
    void befehleWieImMenue();
    void sendewegVonFern();
    void zuspielungVonFern();
    void sendeplanVonFern();
    void meldungenGehenAnDieSeite();
    void passwortImMenue_data();
    void passwortImMenue();
    void passwortEntfernen();
    void speichernUndZeilenVonFern();
    void bildVonFern();
};

namespace {
QString quelltext(const char *pfad)
{
    QFile f(testpfad(pfad));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QSet<QString> genannteBefehle(const QString &text, const QString &muster)
{
    QSet<QString> namen;
    for (auto t = QRegularExpression(muster).globalMatch(text); t.hasNext();)
        namen << t.next().captured(1);
    return namen;
}
} // namespace

void TestFernsteuerung::befehleWieBeschrieben()
{
    // The README's protocol and the page send the commands the station
    // reads, every one of them and no other; the README names the values
    // the station takes.
    const QStringList befehle = protokoll::befehle();
    const QSet<QString> alle(befehle.begin(), befehle.end());
    const QString readme = quelltext(QUELLEN "/../README.md");
    QVERIFY(!readme.isEmpty());
    QCOMPARE(genannteBefehle(readme, QStringLiteral(R"re(\{"befehl":"([a-z]+)")re")), alle);
    const QString seite = quelltext(QUELLEN "/../fernsteuerung/seite.html");
    const QSet<QString> vonDerSeite = genannteBefehle(seite, QStringLiteral(R"re(befehl: "([a-z]+)")re"));
    QVERIFY(!vonDerSeite.isEmpty());
    QVERIFY2(alle.contains(vonDerSeite), qPrintable(QStringList(vonDerSeite.begin(), vonDerSeite.end()).join(u' ')));
    // The remote's script and its manual give examples of known commands only.
    for (const char *datei : {QUELLEN "/../tools/fern.py", QUELLEN "/../desktop/flimmrix-fern.1.in"}) {
        const QSet<QString> beispiele = genannteBefehle(quelltext(datei), QStringLiteral(R"re("befehl": ?"([a-z]+)")re"));
        QVERIFY2(!beispiele.isEmpty() && alle.contains(beispiele), datei);
    }
    const QString oder = QStringLiteral(" or ");
    QVERIFY(readme.contains(QStringLiteral("ticker speed: %1 ms").arg(takte::aufzaehlung(takte::laufschrift, QStringLiteral(", "), oder))));
    QVERIFY(readme.contains(QStringLiteral("picture change every %1 s").arg(takte::aufzaehlung(takte::bildwechsel, QStringLiteral(", "), oder))));
    // The page offers no value of its own: it builds its choices from the greeting.
    QVERIFY(!seite.contains(QStringLiteral("data-ms=\"")) && !seite.contains(QStringLiteral("<option")));
    QVERIFY(!seite.contains(QStringLiteral("maxlength")));
}

void TestFernsteuerung::anmeldungInDerSitzung()
{
    const anmeldung::Geheimnis g = geheimnis();
    Anmeldesperre sperre;
    Sitzung s(g, sperre, QStringLiteral("10.0.0.5"));
    const QJsonObject hallo = json(s.begruessung());
    QCOMPARE(hallo.value("anmeldung").toBool(), true);
    QCOMPARE(hallo.value("runden").toInt(), 1000);
    QCOMPARE(QByteArray::fromHex(hallo.value("salz").toString().toLatin1()), g.salz);
    const QByteArray h1 = QByteArray::fromHex(hallo.value("herausforderung").toString().toLatin1());
    QCOMPARE(h1.size(), 16);

    // Nothing is carried out before the login.
    qint64 jetzt = 1000;
    Sitzung::Ergebnis r = s.eingang(R"({"befehl":"rufzeichen","an":true})", jetzt);
    QVERIFY(!r.befehl);
    QCOMPARE(json(r.antworten.value(0)).value("text").toString(), QStringLiteral("Bitte zuerst anmelden."));

    // A wrong answer: refused, a new challenge, the address waits a second.
    anmeldung::Geheimnis falsch = g;
    falsch.schluessel = anmeldung::pbkdf2("falsch", g.salz, g.runden);
    r = s.eingang(anmelden(falsch, h1), jetzt);
    QJsonObject a = json(r.antworten.value(0));
    QCOMPARE(a.value("ok").toBool(true), false);
    const QByteArray h2 = QByteArray::fromHex(a.value("herausforderung").toString().toLatin1());
    QVERIFY(h2.size() == 16 && h2 != h1);
    QCOMPARE(sperre.wartenMs(QStringLiteral("10.0.0.5"), jetzt), 1000);

    // The right answer too early: still refused, the challenge stays.
    r = s.eingang(anmelden(g, h2), jetzt + 500);
    a = json(r.antworten.value(0));
    QVERIFY(a.value("text").toString().startsWith(QStringLiteral("Zu viele Fehlversuche")));
    QVERIFY(!s.angemeldet());

    // The old challenge's right answer is no good any more.
    Sitzung wieder(g, sperre, QStringLiteral("10.0.0.6"));
    wieder.begruessung();
    QVERIFY(!wieder.eingang(anmelden(g, h1), jetzt + Anmeldesperre::neuAbstandMs).angemeldet);

    r = s.eingang(anmelden(g, h2), jetzt + 1000);
    QVERIFY(r.angemeldet && s.angemeldet());
    QCOMPARE(json(r.antworten.value(0)).value("ok").toBool(), true);
    QCOMPARE(sperre.wartenMs(QStringLiteral("10.0.0.5"), jetzt + 1000), 0);
    // Once logged in the answer is used up: the same again changes nothing.
    QVERIFY(!s.eingang(anmelden(g, h2), jetzt + 1100).angemeldet);

    r = s.eingang(R"({"befehl":"rufzeichen","an":true})", jetzt + 1200);
    QVERIFY(r.befehl && r.befehl->art == protokoll::Art::Rufzeichen && r.befehl->an);
}

void TestFernsteuerung::ohnePasswortGleichAngemeldet()
{
    Anmeldesperre sperre;
    Sitzung s(std::nullopt, sperre, QStringLiteral("127.0.0.1"));
    const QJsonObject hallo = json(s.begruessung());
    QCOMPARE(hallo.value("anmeldung").toBool(true), false);
    QVERIFY(!hallo.contains("herausforderung"));
    QVERIFY(s.angemeldet());
    QVERIFY(s.eingang(R"({"befehl":"tempo","ms":100})", 0).befehl);
    // A malformed message gets its reason and nothing else happens.
    const Sitzung::Ergebnis r = s.eingang("[1,2", 10);
    QVERIFY(!r.befehl && !r.schliessen);
    QCOMPARE(json(r.antworten.value(0)).value("typ").toString(), QStringLiteral("fehler"));
}

void TestFernsteuerung::zuVieleNachrichten()
{
    Anmeldesperre sperre;
    Sitzung s(std::nullopt, sperre, QStringLiteral("127.0.0.1"));
    const QByteArray zustand = R"({"befehl":"zustand"})";
    // A burst of twice the rate goes through, at once.
    for (int i = 0; i < 2 * Sitzung::proSekunde; ++i)
        QVERIFY(s.eingang(zustand, 0).befehl);
    // Then one reason, then silence.
    Sitzung::Ergebnis r = s.eingang(zustand, 0);
    QVERIFY(!r.befehl);
    QVERIFY(json(r.antworten.value(0)).value("text").toString().startsWith(QStringLiteral("Zu viele Nachrichten")));
    QVERIFY(s.eingang(zustand, 0).antworten.isEmpty());
    // Half a second later there is room for ten again.
    for (int i = 0; i < Sitzung::proSekunde / 2; ++i)
        QVERIFY(s.eingang(zustand, 500).befehl);
    QVERIFY(!s.eingang(zustand, 500).befehl);
    // A client that keeps flooding is closed.
    bool geschlossen = false;
    for (int i = 0; i < Sitzung::hoechstensAbgewiesen && !geschlossen; ++i)
        geschlossen = s.eingang(zustand, 500).schliessen;
    QVERIFY(geschlossen);
}

void TestFernsteuerung::sperreWaechstUndBleibtBegrenzt()
{
    Anmeldesperre sperre;
    const QString wer = QStringLiteral("192.0.2.1");
    qint64 jetzt = 0;
    const qint64 erwartet[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (qint64 e : erwartet) {
        sperre.fehlschlag(wer, jetzt);
        QCOMPARE(sperre.wartenMs(wer, jetzt), e);
        jetzt += e;
    }
    // Long after the last failure the count starts again.
    jetzt += 11 * Anmeldesperre::laengsteSperreMs;
    sperre.fehlschlag(wer, jetzt);
    QCOMPARE(sperre.wartenMs(wer, jetzt), 1000);
}

void TestFernsteuerung::ratenUeberVieleAdressen()
{
    // Guesses from ever new addresses, each judged only through the gate for
    // addresses without failures, whose gap grows under attack.
    {
        Anmeldesperre sperre;
        qint64 jetzt = 0;
        int beurteilt[2] = {0, 0}; // in the first and the second minute
        for (int i = 0; jetzt < 120000; ++i) {
            const QString wer = QStringLiteral("10.%1.%2.1").arg(i / 256 % 256).arg(i % 256);
            const qint64 warten = sperre.wartenMs(wer, jetzt);
            if (warten > 0) {
                jetzt += std::min<qint64>(warten, 5);
                continue;
            }
            sperre.fehlschlag(wer, jetzt);
            ++beurteilt[jetzt / 60000];
        }
        // 1,644 a second once; now bounded, fewer the longer it goes.
        QVERIFY2(beurteilt[0] <= 1500 && beurteilt[0] >= 300, qPrintable(QString::number(beurteilt[0])));
        QVERIFY2(beurteilt[1] < beurteilt[0], qPrintable(QStringLiteral("%1 %2").arg(beurteilt[0]).arg(beurteilt[1])));
    }

    // 300 addresses guessing as fast as they are let, each again as soon as
    // its own wait allows, and ever new /64s of one IPv6 /48: the failures
    // judged in all stay bounded, and the operator, from an address that is
    // not guessing, is judged at once from a few seconds into the attack on.
    {
        Anmeldesperre sperre;
        QStringList rater;
        for (int i = 0; i < 300; ++i)
            rater << Anmeldesperre::wer(QStringLiteral("198.51.%1.%2").arg(100 + i / 200).arg(i % 200 + 1));
        int beurteilt = 0, sechser = 0;
        qint64 betreiberDrin = -1;
        for (qint64 jetzt = 0; jetzt < 120000; ++jetzt) {
            for (const QString &wer : rater)
                if (sperre.wartenMs(wer, jetzt) == 0) {
                    sperre.fehlschlag(wer, jetzt);
                    ++beurteilt;
                }
            const QString sechs = Anmeldesperre::wer(QStringLiteral("2001:db8:7:%1::1").arg(jetzt % 65536, 0, 16));
            if (sperre.wartenMs(sechs, jetzt) == 0) {
                sperre.fehlschlag(sechs, jetzt);
                ++sechser;
            }
            // The operator tries once a second from 5 s on, and gets in.
            if (betreiberDrin < 0 && jetzt >= 5000 && jetzt % 1000 == 0 && sperre.wartenMs(QStringLiteral("203.0.113.9"), jetzt) == 0) {
                sperre.erfolg(QStringLiteral("203.0.113.9"));
                betreiberDrin = jetzt;
            }
        }
        QCOMPARE(betreiberDrin, 5000);
        // Each address's own wait grows to a minute; the failing ones share
        // one gate. Two minutes, 300 addresses: a few thousand, not millions.
        QVERIFY2(beurteilt <= 300 * 12, qPrintable(QString::number(beurteilt)));
        // One /48 counts as one guesser after its first failure.
        QVERIFY2(sechser <= 2 * 60 * 4, qPrintable(QString::number(sechser)));
    }

    // A full table: the addresses in it keep their waits, and a new one
    // waits as long as the first of them.
    Anmeldesperre voll;
    for (int i = 0; i < Anmeldesperre::hoechstensAdressen; ++i)
        voll.fehlschlag(QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256), 100000 + i * 10000);
    const qint64 spaeter = 100000 + Anmeldesperre::hoechstensAdressen * 10000;
    voll.fehlschlag(QStringLiteral("192.0.2.99"), spaeter);
    QVERIFY(voll.wartenMs(QStringLiteral("10.1.3.255"), spaeter) > 0);
    QVERIFY(voll.wartenMs(QStringLiteral("198.51.100.7"), spaeter) > 0);

    // IPv6 counts per /64; IPv4, also as mapped into IPv6, per address.
    QCOMPARE(Anmeldesperre::wer(QStringLiteral("2001:db8:1:2:aaaa::1")),
             Anmeldesperre::wer(QStringLiteral("2001:db8:1:2:bbbb::7")));
    QVERIFY(Anmeldesperre::wer(QStringLiteral("2001:db8:1:3::1"))
            != Anmeldesperre::wer(QStringLiteral("2001:db8:1:2::1")));
    QCOMPARE(Anmeldesperre::wer(QStringLiteral("::ffff:192.0.2.5")), QStringLiteral("192.0.2.5"));
    // A link-local peer's zone changes nothing.
    QCOMPARE(Anmeldesperre::wer(QStringLiteral("fe80::1%eth0")), Anmeldesperre::wer(QStringLiteral("fe80::2")));
}

void TestFernsteuerung::zugangLesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ort"); // empty: refused
    QTest::addColumn<bool>("nurHier");
    QTest::newRow("nur Port") << "8088" << "127.0.0.1:8088" << true;
    QTest::newRow("IPv4") << "192.168.1.20:9000" << "192.168.1.20:9000" << false;
    QTest::newRow("alle") << "0.0.0.0:8088" << "0.0.0.0:8088" << false;
    QTest::newRow("localhost") << "localhost:80" << "127.0.0.1:80" << true;
    QTest::newRow("IPv6") << "[::1]:8088" << "[::1]:8088" << true;
    QTest::newRow("IPv6 geschrieben wie üblich") << "[2001:DB8:0:0::1]:80" << "[2001:db8::1]:80" << false;
    QTest::newRow("127/8") << "127.0.0.2:80" << "127.0.0.2:80" << true;
    QTest::newRow("IPv4 in IPv6") << "[::ffff:127.0.0.1]:80" << "[::ffff:127.0.0.1]:80" << true;
    QTest::newRow("führende Null") << "010.0.0.1:80" << "" << false;
    QTest::newRow("IPv6 ohne Klammern") << "::1:8088" << "" << false;
    QTest::newRow("Port 0") << "0" << "" << false;
    QTest::newRow("Port zu groß") << "65536" << "" << false;
    QTest::newRow("Vorzeichen") << "+80" << "" << false;
    QTest::newRow("ohne Port") << "127.0.0.1:" << "" << false;
    QTest::newRow("Name") << "station.example:80" << "" << false;
    QTest::newRow("Zone") << "[fe80::1%eth0]:80" << "" << false;
    QTest::newRow("leer") << "" << "" << false;
}

void TestFernsteuerung::zugangLesen()
{
    QFETCH(QString, text);
    QFETCH(QString, ort);
    QFETCH(bool, nurHier);
    QString fehler;
    const auto o = zugang::lesen(text, &fehler);
    QCOMPARE(o ? o->text() : QString(), ort);
    if (o)
        QCOMPARE(o->nurHier(), nurHier);
    else
        QVERIFY(fehler.contains(QStringLiteral("geht nicht für die Fernsteuerung")));
}

void TestFernsteuerung::seitendateiBehaeltDieFernsteuerung()
{
    QTemporaryDir ordner;
    seitendatei::Daten d;
    d.fernsteuerung = true;
    d.fernOrt = QStringLiteral("[::1]:8088");
    d.fernPasswort = anmeldung::speicherform(passwort, 1000);
    QCOMPARE(seitendatei::schreiben(ordner.path(), d), QString());
    QVERIFY(seitendatei::lesen(ordner.path()) == d);
    // The stored key logs a client in: only the station's user may read it.
    QCOMPARE(QFileInfo(ordner.filePath(seitendatei::name)).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
    // Broken values are the defaults: off, the usual place.
    const seitendatei::Daten kaputt = seitendatei::aus("[Sendung]\nFernsteuerung=ja\nFernsteuerungOrt=a b;c\n");
    QVERIFY(!kaputt.fernsteuerung && kaputt.fernOrt.isEmpty() && kaputt.fernPasswort.isEmpty());
}

void TestFernsteuerung::passwortSchliesstZu_data()
{
    QTest::addColumn<QByteArray>("zeilen"); // after the good key's line
    QTest::addColumn<bool>("vertraut");
    const QByteArray gut = "FernsteuerungPasswort=" + anmeldung::speicherform(passwort, 1000).toLatin1() + "\n";
    QTest::newRow("ein Schlüssel") << gut << true;
    QTest::newRow("doppelt") << gut + gut << false;
    QTest::newRow("zweiter falscher Form") << gut + "FernsteuerungPasswort=<script>\n" << false;
    QTest::newRow("nur falsche Form") << QByteArray("FernsteuerungPasswort=pbkdf2-sha256$1000$ab$cd\n") << false;
    QTest::newRow("leer") << QByteArray("FernsteuerungPasswort=\n") << false;
    QTest::newRow("groß geschrieben") << QByteArray(gut).toUpper() << false;
    QTest::newRow("Schlüssel klein, Wert gut") << QByteArray(gut).replace("FernsteuerungPasswort", "fernsteuerungpasswort") << false;
    QTest::newRow("ohne Gleichheitszeichen") << QByteArray("FernsteuerungPasswort\n") << false;
    QTest::newRow("anderer Abschnitt") << "[Anderes]\n" + gut << false;
}

void TestFernsteuerung::passwortSchliesstZu()
{
    // Anything that looks like the password's key but is not one good key
    // means no password can be trusted: the remote control does not start,
    // says why, and the next write keeps the lines until a new password.
    QFETCH(QByteArray, zeilen);
    QFETCH(bool, vertraut);
    Aufbau a;
    station(a);
    const QByteArray datei = "[Sendung]\nFernsteuerung=1\nFernsteuerungOrt=127.0.0.1:1\n" + zeilen;
    a.schreibe(seitendatei::name, datei);
    QFile::setPermissions(a.pfad(seitendatei::name), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ReadOther);
    const seitendatei::Daten d = seitendatei::lesen(a.ordner.path());
    QCOMPARE(d.fernPasswortFehler.isEmpty(), vertraut);
    QCOMPARE(!d.fernPasswort.isEmpty(), vertraut);
    // Whoever reads a file with a key makes it the owner's alone.
    QCOMPARE(QFileInfo(a.pfad(seitendatei::name)).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
    if (vertraut)
        return;
    a.form.reset();
    a.neu();
    a.form->starten();
    QString fehler;
    QVERIFY(!a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, &fehler));
    QVERIFY2(fehler.contains(QStringLiteral("startet nicht")), qPrintable(fehler));
    QVERIFY(!a.form->fernbedienung().server().laeuft());
    QVERIFY(aktion(*a.form, "fernsteuerung")->text().contains(QStringLiteral("aus:")));
    // The station's own action writes the side file: the doubtful lines stay.
    aktion(*a.form, "s_schnell")->trigger();
    const seitendatei::Daten danach = seitendatei::lesen(a.ordner.path());
    QVERIFY(!danach.fernPasswortFehler.isEmpty());
    QVERIFY(danach.fernPasswort.isEmpty());
    // A new password replaces them.
    a.dialoge.passwortAntworten = {passwort};
    aktion(*a.form, "fernPasswort")->trigger();
    QTRY_VERIFY(seitendatei::lesen(a.ordner.path()).fernPasswortFehler.isEmpty());
    QVERIFY(!seitendatei::lesen(a.ordner.path()).fernPasswort.isEmpty());
}

void TestFernsteuerung::serverStartetNicht()
{
    const auto server = Fernserver::neu(ruhigesZiel());
    QString fehler;
    // Reachable from elsewhere, but without a password.
    QVERIFY(!server->starten({QStringLiteral("0.0.0.0"), 0}, std::nullopt, &fehler));
    QVERIFY(fehler.contains(QStringLiteral("braucht daher ein Passwort")));
    QVERIFY(!server->laeuft());
    // A port that is taken.
    QTcpServer belegt;
    QVERIFY(belegt.listen(QHostAddress::LocalHost));
    QVERIFY(!server->starten({QStringLiteral("127.0.0.1"), belegt.serverPort()}, std::nullopt, &fehler));
    QVERIFY(fehler.contains(QStringLiteral("nicht lauschen")));
    QVERIFY(!server->laeuft());
}

void TestFernsteuerung::werDarfVerbinden_data()
{
    QTest::addColumn<QString>("herkunft");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<bool>("willkommen");
    QTest::newRow("ein Skript (keine Herkunft)") << "" << "/fern" << true;
    QTest::newRow("die eigene Seite") << "http://127.0.0.1:%1" << "/fern" << true;
    QTest::newRow("eine fremde Seite") << "http://boese.example" << "/fern" << false;
    QTest::newRow("die eigene Adresse, anderer Port") << "http://127.0.0.1:1" << "/fern" << false;
    QTest::newRow("ein anderer Pfad") << "" << "/anders" << false;
}

void TestFernsteuerung::werDarfVerbinden()
{
    QFETCH(QString, herkunft);
    QFETCH(QString, pfad);
    QFETCH(bool, willkommen);
    const auto server = Fernserver::neu(ruhigesZiel());
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, std::nullopt, nullptr));
    Kunde k(herkunft.contains(u'%') ? herkunft.arg(server->ort().port) : herkunft);
    k.oeffnen(server->ort().port, pfad);
    const QJsonObject hallo = k.naechste(QStringLiteral("hallo"), 3000);
    QCOMPARE(!hallo.isEmpty(), willkommen);
    if (!willkommen)
        QTRY_VERIFY(k.getrennt);
}

void TestFernsteuerung::fremderHostOhnePasswort()
{
    // A web page whose name is made to point here (DNS rebinding) sends its
    // own name as Host and Origin: without a password that is refused.
    const auto server = Fernserver::neu(ruhigesZiel());
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, std::nullopt, nullptr));
    QTcpSocket roh;
    roh.connectToHost(QHostAddress::LocalHost, server->ort().port);
    QVERIFY(roh.waitForConnected(3000));
    const QByteArray host = "boese.example:" + QByteArray::number(server->ort().port);
    roh.write("GET /fern HTTP/1.1\r\nHost: " + host + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
              "Origin: http://" + host + "\r\n\r\n");
    QByteArray antwort;
    // Whether the connection ended is asserted below.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            antwort += roh.readAll();
            return roh.state() != QAbstractSocket::ConnectedState;
        },
        3000));
    antwort += roh.readAll();
    QVERIFY(!antwort.contains("hallo"));
    QCOMPARE(roh.state(), QAbstractSocket::UnconnectedState);
}

void TestFernsteuerung::hoechstensAchtKunden()
{
    // Eight places. Clients that do not log in cannot hold them: a newcomer
    // takes the place of the oldest of them, and each is closed after ten
    // seconds anyway; logged-in clients keep theirs.
    const auto server = Fernserver::neu(ruhigesZiel());
    const anmeldung::Geheimnis g = geheimnis();
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, g, nullptr));
    std::vector<std::unique_ptr<Kunde>> kunden;
    for (int i = 0; i < Fernserver::hoechstensKunden; ++i) {
        kunden.push_back(std::make_unique<Kunde>());
        kunden.back()->oeffnen(server->ort().port);
        QVERIFY(!kunden.back()->naechste(QStringLiteral("hallo")).isEmpty());
    }
    Kunde neu;
    neu.oeffnen(server->ort().port);
    const QJsonObject hallo = neu.naechste(QStringLiteral("hallo"));
    QVERIFY(!hallo.isEmpty());
    QTRY_VERIFY(kunden.front()->getrennt);
    QVERIFY(!kunden.back()->getrennt);
    const QByteArray h = QByteArray::fromHex(hallo.value("herausforderung").toString().toLatin1());
    QVERIFY(neu.senden(anmelden(g, h), "anmeldung").value("ok").toBool());

    // Unanswered, the others go after ten seconds; the logged-in one stays.
    QTRY_VERIFY_WITH_TIMEOUT(kunden.back()->getrennt, 15000);
    QVERIFY(!neu.getrennt);

    // Eight logged in: a ninth finds no place.
    std::vector<std::unique_ptr<Kunde>> angemeldet;
    for (int i = 1; i < Fernserver::hoechstensKunden; ++i) {
        angemeldet.push_back(std::make_unique<Kunde>());
        angemeldet.back()->oeffnen(server->ort().port);
        const QJsonObject hi = angemeldet.back()->naechste(QStringLiteral("hallo"));
        const QByteArray c = QByteArray::fromHex(hi.value("herausforderung").toString().toLatin1());
        QVERIFY(angemeldet.back()->senden(anmelden(g, c), "anmeldung").value("ok").toBool());
    }
    QCOMPARE(server->angemeldete(), Fernserver::hoechstensKunden);
    Kunde zuviel;
    zuviel.oeffnen(server->ort().port);
    QVERIFY(zuviel.naechste(QStringLiteral("hallo"), 3000).isEmpty());
    QTRY_VERIFY(zuviel.getrennt);
}

void TestFernsteuerung::kundeGehtMitLaufenderFrist()
{
    // Clients that go just as their time to log in runs out, some with a
    // message on its way: the server forgets each before Qt deletes its
    // connection, and nothing the connection still reports (the deadline,
    // the message, its bytes) may find the client in freed memory (the
    // sanitizer build sees it). The server goes on as before.
    const auto server = Fernserver::neu(ruhigesZiel());
    const anmeldung::Geheimnis g = geheimnis();
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, g, nullptr));
    QElapsedTimer seit;
    seit.start();
    std::vector<std::unique_ptr<Kunde>> kunden;
    for (int i = 0; i < Fernserver::hoechstensKunden - 1; ++i) {
        kunden.push_back(std::make_unique<Kunde>());
        kunden.back()->oeffnen(server->ort().port);
        QVERIFY(!kunden.back()->naechste(QStringLiteral("hallo")).isEmpty());
    }
    // The deadline is ten seconds after each connected; they go around it.
    QTest::qWait(int(std::max<qint64>(0, 9960 - seit.elapsed())));
    for (std::size_t i = 0; i < kunden.size(); ++i) {
        if (i % 2)
            kunden[i]->ws.sendTextMessage(QStringLiteral(R"({"befehl":"zustand"})"));
        kunden[i]->ws.abort();
        QTest::qWait(10);
    }
    QTest::qWait(500);
    QCOMPARE(server->angemeldete(), 0);
    Kunde neu;
    neu.oeffnen(server->ort().port);
    const QJsonObject hallo = neu.naechste(QStringLiteral("hallo"));
    QVERIFY(!hallo.isEmpty());
    const QByteArray h = QByteArray::fromHex(hallo.value("herausforderung").toString().toLatin1());
    QVERIFY(neu.senden(anmelden(g, h), "anmeldung").value("ok").toBool());
    QCOMPARE(server->angemeldete(), 1);
}

void TestFernsteuerung::httpBleibtKlein()
{
    // Before it is a WebSocket a connection may send only a little, and only
    // so many may be open: a request without end is cut off, not kept, and
    // slow headers keep nobody out.
    const auto server = Fernserver::neu(ruhigesZiel());
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, std::nullopt, nullptr));
    const quint16 port = server->ort().port;
    QTcpSocket gross;
    gross.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(gross.waitForConnected(3000));
    gross.write("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000000\r\n\r\n");
    const QByteArray brocken(64 * 1024, 'x');
    for (int i = 0; i < 40 && gross.state() == QAbstractSocket::ConnectedState; ++i) {
        gross.write(brocken);
        gross.waitForBytesWritten(200);
        QTest::qWait(10);
    }
    QTRY_COMPARE(gross.state(), QAbstractSocket::UnconnectedState);

    // Held open without a word: four from one address; a fifth from it
    // takes the place of its oldest, so that idle ones cannot keep its next
    // login out.
    const auto oeffnen = [port](const QString &von) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(von));
        s->connectToHost(QHostAddress::LocalHost, port);
        return s;
    };
    std::vector<std::unique_ptr<QTcpSocket>> offen;
    for (int i = 0; i < 4; ++i) {
        offen.push_back(oeffnen(QStringLiteral("127.0.0.2")));
        QVERIFY(offen.back()->waitForConnected(3000));
    }
    QTest::qWait(100);
    offen.push_back(oeffnen(QStringLiteral("127.0.0.2")));
    QTRY_COMPARE(offen.front()->state(), QAbstractSocket::UnconnectedState);
    offen.erase(offen.begin());
    QTest::qWait(100);
    for (const auto &s : offen)
        QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
    // Sixteen from four addresses fill every place: a newcomer still gets
    // the page, in the place of the oldest.
    for (int a = 3; a <= 5; ++a)
        for (int i = 0; i < 4; ++i) {
            offen.push_back(oeffnen(QStringLiteral("127.0.0.%1").arg(a)));
            QVERIFY(offen.back()->waitForConnected(3000));
            QTest::qWait(5);
        }
    QTest::qWait(100);
    auto seite = oeffnen(QStringLiteral("127.0.0.1"));
    QVERIFY(seite->waitForConnected(3000));
    seite->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray antwort;
    QTRY_VERIFY((antwort += seite->readAll()).contains("Fernsteuerung"));
    QVERIFY(antwort.startsWith("HTTP/1.1 200"));
    QTRY_COMPARE(offen.front()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(offen.back()->state(), QAbstractSocket::ConnectedState);
}

void TestFernsteuerung::neueVerbindungenImTakt()
{
    // One address fetching the page as fast as it can: a burst is served,
    // the rest is closed as it comes, before the server does anything for
    // it; another address is served all the while.
    const auto server = Fernserver::neu(ruhigesZiel());
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, std::nullopt, nullptr));
    const quint16 port = server->ort().port;
    const auto abrufen = [port](const QString &von) {
        QTcpSocket s;
        s.bind(QHostAddress(von));
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(3000))
            return false;
        s.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray antwort;
        QElapsedTimer uhr;
        uhr.start();
        while (!antwort.contains("</html>") && s.state() == QAbstractSocket::ConnectedState && uhr.elapsed() < 3000) {
            QCoreApplication::processEvents();
            s.waitForReadyRead(20);
            antwort += s.readAll();
        }
        return antwort.startsWith("HTTP/1.1 200");
    };
    int bedient = 0;
    for (int i = 0; i < 60; ++i)
        bedient += abrufen(QStringLiteral("127.0.0.7"));
    QVERIFY2(bedient >= int(2 * Andrang::jeBereich) && bedient < 40, qPrintable(QString::number(bedient)));
    QVERIFY(abrufen(QStringLiteral("127.0.0.8")));
    // A while later the address is served again.
    QTest::qWait(300);
    QVERIFY(abrufen(QStringLiteral("127.0.0.7")));

    // Over all: what guessers may take leaves room for the others.
    Andrang a;
    int belastet = 0, frei = 0;
    for (int i = 0; i < 1000; ++i)
        belastet += a.zulassen(QStringLiteral("198.51.100.%1").arg(i % 200), true, 0);
    for (int i = 0; i < 1000; ++i)
        frei += a.zulassen(QStringLiteral("203.0.113.%1").arg(i % 200), false, 0);
    QCOMPARE(belastet, int(Andrang::insgesamt));
    QCOMPARE(frei, int(Andrang::insgesamt));
}

void TestFernsteuerung::flutGeschlossen_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("Pings") << 0x9 << QByteArray(100, 'p');
    QTest::newRow("Pongs") << 0xA << QByteArray(100, 'p');
    QTest::newRow("Nachrichten") << 0x1 << QByteArray(R"({"befehl":"zustand"})");
}

void TestFernsteuerung::flutGeschlossen()
{
    // A client that floods, before any login, with control frames (which
    // Qt answers unseen) or messages is closed within a fraction of a
    // second, and what it leaves unread stays small.
    const auto server = Fernserver::neu(ruhigesZiel());
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, geheimnis(), nullptr));
    QFETCH(int, art);
    QFETCH(QByteArray, inhalt);
    RohKunde k;
    QVERIFY(k.oeffnen(server->ort().port));
    const int gesendet = k.fluten(RohKunde::rahmen(art, inhalt), 3000);
    QCOMPARE(k.s.state(), QAbstractSocket::UnconnectedState);
    QVERIFY2(gesendet < 20000, qPrintable(QString::number(gesendet)));
    QVERIFY(server->unterwegs() < 1024 * 1024);
}

void TestFernsteuerung::nichtLesendeKundenBegrenzt()
{
    // Eight clients that ask for a large state 19 times a second and never
    // read: what waits for them stays bounded, and they are closed when they
    // stay behind.
    const QByteArray gross = QByteArrayLiteral("{\"typ\":\"zustand\",\"x\":\"") + QByteArray(150000, 'n') + "\"}";
    const auto server = Fernserver::neu({[](const protokoll::Befehl &, const Fernserver::Antwort &antwort) { antwort({}); },
                                         [&gross] { return gross; }, [] { return QByteArray(30000, 'j'); },
                                         [] { return QDir::tempPath(); }, {}});
    QVERIFY(server->starten({QStringLiteral("127.0.0.1"), 0}, std::nullopt, nullptr));
    std::vector<std::unique_ptr<RohKunde>> kunden;
    for (int i = 0; i < 8; ++i) {
        kunden.push_back(std::make_unique<RohKunde>());
        QVERIFY(kunden.back()->oeffnen(server->ort().port));
        kunden.back()->s.setReadBufferSize(1); // from now on it reads nothing
    }
    const QByteArray frage = RohKunde::rahmen(0x1, R"({"befehl":"zustand"})");
    QElapsedTimer uhr;
    uhr.start();
    qint64 hoechstens = 0;
    while (uhr.elapsed() < 15000) {
        for (auto &k : kunden)
            if (k->s.state() == QAbstractSocket::ConnectedState)
                k->s.write(frage);
        QTest::qWait(1000 / 19);
        hoechstens = std::max(hoechstens, server->unterwegs());
    }
    QVERIFY2(hoechstens < 8 * 2 * 1024 * 1024, qPrintable(QString::number(hoechstens)));
    QTRY_COMPARE(server->angemeldete(), 0);
}


void TestFernsteuerung::befehleWieImMenue()
{
    Aufbau a;
    station(a);
    QString fehler;
    QVERIFY2(a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, &fehler), qPrintable(fehler));
    QVERIFY(aktion(*a.form, "fernsteuerung")->isChecked());
    QVERIFY(aktion(*a.form, "fernsteuerung")->text().startsWith(QStringLiteral("Fernsteuerung (http://127.0.0.1:")));
    Kunde k;
    k.oeffnen(a.form->fernbedienung().server().ort().port);
    const QJsonObject z = k.naechste(QStringLiteral("zustand"));
    QCOMPARE(z.value("bild").toString(), QStringLiteral("karte.bmp"));
    // The folder is read beside the window's thread; its lists follow in a
    // state of their own.
    QTRY_COMPARE(k.letzte(QStringLiteral("zustand")).value("texte").toVariant().toStringList(),
                 (QStringList{"melde.txt", "netz.txt"}));
    QCOMPARE(k.letzte(QStringLiteral("zustand")).value("texteWeitere").toInt(), 0);

    QCOMPARE(k.senden(R"({"befehl":"tempo","ms":100})", "ok").value("typ").toString(), QStringLiteral("ok"));
    QVERIFY(aktion(*a.form, "s_schnell")->isChecked() && !aktion(*a.form, "s_mittel")->isChecked());
    QCOMPARE(seitendatei::lesen(a.ordner.path()).laufschrift, 100);

    k.senden(R"({"befehl":"rufzeichen","an":false})", "ok");
    QVERIFY(aktion(*a.form, "call_aus")->isChecked() && !label1(*a.form)->isVisible());
    k.senden(R"({"befehl":"rufzeichen","an":true})", "ok");
    QVERIFY(aktion(*a.form, "call_ein")->isChecked() && label1(*a.form)->isVisible());

    k.senden(R"({"befehl":"laufschrift","laeuft":false})", "ok");
    QVERIFY(aktion(*a.form, "Text_stop")->isChecked());

    k.senden(R"({"befehl":"bildwechsel","sekunden":30})", "ok");
    QVERIFY(aktion(*a.form, "auto_go")->isChecked());
    QCOMPARE(seitendatei::lesen(a.ordner.path()).bildwechsel, 30);
    k.senden(R"({"befehl":"bildwechsel","sekunden":0})", "ok");
    QVERIFY(aktion(*a.form, "auto_stop")->isChecked());

    k.senden(R"({"befehl":"text","name":"netz.txt"})", "ok");
    QCOMPARE(a.form->zustand().text_name, QStringLiteral("netz.txt"));
    QVERIFY(a.form->windowTitle().contains(QStringLiteral("[netz.txt]")));
    // The new state follows the answer at once.
    QCOMPARE(k.letzte(QStringLiteral("zustand")).value("text").toString(), QStringLiteral("netz.txt"));

    // The state reaches the page once a second, with the air picture as JPEG.
    QTRY_VERIFY_WITH_TIMEOUT(k.bilder > 0, 3000);

    // Names that are no file of the station folder.
    for (const char *name : {"../karte.bmp", "/etc/passwd", "fehlt.bmp", "melde.txt"})
        QVERIFY(k.senden(QByteArray(R"({"befehl":"bild","name":")") + name + "\"}", "fehler")
                    .value("text")
                    .toString()
                    .contains(QStringLiteral("gibt es im Stationsordner nicht")));
    QCOMPARE(a.form->zustand().bild_pfad, QStringLiteral("karte.bmp"));
    QVERIFY(a.meldungen.hinweise.isEmpty());

    // Off from the menu: the clients are gone, the side file says so.
    aktion(*a.form, "fernsteuerung")->trigger();
    QTRY_VERIFY(k.getrennt);
    QVERIFY(!seitendatei::lesen(a.ordner.path()).fernsteuerung);
    QCOMPARE(aktion(*a.form, "fernsteuerung")->text(), QStringLiteral("Fernsteuerung"));
}

void TestFernsteuerung::sendewegVonFern()
{
    // From the phone the stream is chosen, taken off air and put back, as
    // "Sendeweg …" does it: answered once it runs or with why not, kept in
    // the side file, shown in the state.
    Aufbau a;
    station(a);
    QVERIFY(a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, nullptr));
    Kunde k;
    k.oeffnen(a.form->fernbedienung().server().ort().port);
    QVERIFY(!k.naechste(QStringLiteral("zustand")).isEmpty());
    const auto befehl = [](const QStringList &argumente) {
        return QJsonObject{{QStringLiteral("befehl"), QStringLiteral("sendeweg")},
                           {QStringLiteral("argumente"), QJsonArray::fromStringList(argumente)}};
    };
    const auto antwort = [&k](const QJsonObject &b) { return k.antwort(b); };
    const QStringList weg{"--y4m", QDir(a.ordner.path()).filePath(QStringLiteral("fern.y4m")), "--format", "64x48@25"};
    QCOMPARE(antwort(befehl(weg)).value("typ").toString(), QStringLiteral("ok"));
    const auto sendung = [&a] { return a.form->findChild<Sendung *>(); };
    QVERIFY(sendung() && sendung()->weg().ziel == weg[1]);
    QCOMPARE(seitendatei::lesen(a.ordner.path()).sendeweg, weg);
    QTRY_COMPARE(k.letzte(QStringLiteral("zustand")).value("sendeweg").toVariant().toStringList(), weg);

    // Only the stream's own options, and a stream that can be; the one on air goes on.
    for (const auto &[falsch, warum] : {std::pair{weg + QStringList{"--station", "/tmp"}, "gehört nicht zum Sendeweg"},
                                        std::pair{QStringList{"--bildwechsel", "10"}, "„--bildwechsel“ gehört nicht zum Sendeweg"},
                                        std::pair{QStringList{"--format", "64x48@25"}, "gilt nur zusammen mit"},
                                        std::pair{QStringList{"--y4m", "/tmp/anderswo.y4m"}, "nur ins Netz"},
                                        std::pair{QStringList{"--y4m", QDir(a.ordner.path()).filePath("../a.y4m")}, "nur ins Netz"},
                                        std::pair{QStringList{"--y4m", "-"}, "nur ins Netz"},
                                        std::pair{QStringList{"--ts", "udp://gibt-es-nicht.invalid:1234", "--ts-rate", "1M"},
                                                  "löst sich nicht auf"}}) {
        const QJsonObject r = antwort(befehl(falsch));
        QCOMPARE(r.value("typ").toString(), QStringLiteral("fehler"));
        QVERIFY2(r.value("text").toString().contains(QString::fromUtf8(warum)), qPrintable(r.value("text").toString()));
    }
    QVERIFY(sendung() && sendung()->weg().ziel == weg[1]);
    QCOMPARE(seitendatei::lesen(a.ordner.path()).sendeweg, weg);

    // A choice overtaken before its check came back hears so.
    const qsizetype ab = k.texte.size();
    k.ws.sendTextMessage(QString::fromUtf8(QJsonDocument(befehl(weg)).toJson(QJsonDocument::Compact)));
    k.ws.sendTextMessage(QString::fromUtf8(QJsonDocument(befehl({})).toJson(QJsonDocument::Compact)));
    QVERIFY(k.warteAuf(QStringLiteral("fehler"), ab).value("text").toString().contains(QStringLiteral("anderer Sendeweg")));
    QVERIFY(!k.warteAuf(QStringLiteral("ok"), ab).isEmpty());

    // Off air: the stream ends, the side file forgets it.
    QVERIFY(!sendung());
    QVERIFY(seitendatei::lesen(a.ordner.path()).sendeweg.isEmpty());
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestFernsteuerung::zuspielungVonFern()
{
    // From the phone the input is chosen and the override set: kept in the
    // side file, in the state; a file only of the station folder.
    Aufbau a;
    station(a);
    QVERIFY(a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, nullptr));
    Kunde k;
    k.oeffnen(a.form->fernbedienung().server().ort().port);
    QVERIFY(!k.naechste(QStringLiteral("zustand")).isEmpty());
    const auto antwort = [&k](const QJsonObject &b) { return k.antwort(b); };
    const auto zuspielung = [&](const QString &adresse) {
        return antwort({{QStringLiteral("befehl"), QStringLiteral("zuspielung")}, {QStringLiteral("adresse"), adresse}});
    };
    QCOMPARE(zuspielung(QStringLiteral("rtmp://127.0.0.1:1/live/db0abc")).value("typ").toString(), QStringLiteral("ok"));
    QCOMPARE(seitendatei::lesen(a.ordner.path()).zuspielung.adresse, QStringLiteral("rtmp://127.0.0.1:1/live/db0abc"));
    QTRY_COMPARE(k.letzte(QStringLiteral("zustand")).value("zuspielung").toObject().value("adresse").toString(),
                 QStringLiteral("rtmp://127.0.0.1:1/live/db0abc"));

    a.schreibe(QStringLiteral("film.ts"), QByteArray(1000, 'x'));
    QTemporaryDir draussen;
    QVERIFY(schreibeDatei(draussen.filePath(QStringLiteral("fremd.ts")), QByteArray(1000, 'x')));
    for (const auto &[adresse, warum] :
         {std::pair{draussen.filePath(QStringLiteral("fremd.ts")), "aus einer Datei des Stationsordners"},
          std::pair{QDir(a.ordner.path()).filePath(QStringLiteral("../fremd.ts")), "gibt es nicht"},
          std::pair{QStringLiteral("/etc/passwd"), "aus einer Datei des Stationsordners"},
          std::pair{QStringLiteral("gopher://x/y"), "keine Zuspielung"}}) {
        const QJsonObject r = zuspielung(adresse);
        QCOMPARE(r.value("typ").toString(), QStringLiteral("fehler"));
        QVERIFY2(r.value("text").toString().contains(QString::fromUtf8(warum)), qPrintable(r.value("text").toString()));
    }
    QCOMPARE(seitendatei::lesen(a.ordner.path()).zuspielung.adresse, QStringLiteral("rtmp://127.0.0.1:1/live/db0abc"));
    // A plain name is the station folder's file.
    QCOMPARE(zuspielung(QStringLiteral("film.ts")).value("typ").toString(), QStringLiteral("ok"));
    QCOMPARE(seitendatei::lesen(a.ordner.path()).zuspielung.adresse, QFileInfo(a.pfad(QStringLiteral("film.ts"))).canonicalFilePath());

    QCOMPARE(antwort({{QStringLiteral("befehl"), QStringLiteral("vorrang")}, {QStringLiteral("wahl"), QStringLiteral("testbild")}})
                 .value("typ")
                 .toString(),
             QStringLiteral("ok"));
    QCOMPARE(seitendatei::lesen(a.ordner.path()).vorrang, Vorrang::Testbild);
    QTRY_COMPARE(k.letzte(QStringLiteral("zustand")).value("zuspielung").toObject().value("vorrang").toString(),
                 QStringLiteral("testbild"));
    QCOMPARE(zuspielung(QString()).value("typ").toString(), QStringLiteral("ok"));
    QVERIFY(seitendatei::lesen(a.ordner.path()).zuspielung.adresse.isEmpty());
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestFernsteuerung::sendeplanVonFern()
{
    // From the phone the schedule is read and written: a text with a line
    // that does not hold is refused whole and the file stays; a good one is
    // written and holds at once, and the state says what it holds.
    Aufbau a;
    station(a);
    a.form->sendeplan().starten();
    QVERIFY(a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, nullptr));
    Kunde k;
    k.oeffnen(a.form->fernbedienung().server().ort().port);
    QVERIFY(!k.naechste(QStringLiteral("zustand")).isEmpty());
    const auto plan = [&k](const std::optional<QString> &text) {
        QJsonObject b{{QStringLiteral("befehl"), QStringLiteral("sendeplan")}};
        if (text)
            b.insert(QStringLiteral("text"), *text);
        return k.antwort(b);
    };
    QCOMPARE(plan(std::nullopt).value("sendeplan").toObject().value("text").toString(), QString());
    const QJsonObject abgelehnt = plan(QStringLiteral("täglich 00:00-24:00 text=melde.txt\nMo 99:00-10:00 bild=a.bmp\n"));
    QCOMPARE(abgelehnt.value("typ").toString(), QStringLiteral("fehler"));
    QVERIFY2(abgelehnt.value("text").toString().startsWith(QStringLiteral("Zeile 2 des Sendeplans gilt nicht")),
             qPrintable(abgelehnt.value("text").toString()));
    QVERIFY(!QFile::exists(a.pfad(QStringLiteral("sendeplan.txt"))));
    const QString gut = QStringLiteral("# immer\ntäglich 00:00-24:00 name=Immer text=plan.txt\n");
    a.schreibe(QStringLiteral("plan.txt"), "Nach Plan\r\n");
    const QJsonObject ok = plan(gut);
    QCOMPARE(ok.value("typ").toString(), QStringLiteral("ok"));
    QCOMPARE(ok.value("sendeplan").toObject().value("text").toString(), gut);
    QCOMPARE(a.lies(QStringLiteral("sendeplan.txt")), gut.toUtf8());
    QTRY_COMPARE(a.form->zustand().text_name, QStringLiteral("plan.txt"));
    QTRY_VERIFY(k.letzte(QStringLiteral("zustand")).value("plan").toString().startsWith(QStringLiteral("nach Plan: Immer bis ")));
    // A file the station cannot write (a folder in its place) is said, never answered "ok".
    QVERIFY(QFile::remove(a.pfad(QStringLiteral("sendeplan.txt"))));
    QVERIFY(QDir(a.ordner.path()).mkdir(QStringLiteral("sendeplan.txt")));
    const QJsonObject verstellt = plan(QStringLiteral("täglich 00:00-24:00 text=melde.txt\n"));
    QCOMPARE(verstellt.value("typ").toString(), QStringLiteral("fehler"));
    QVERIFY(QFileInfo(a.pfad(QStringLiteral("sendeplan.txt"))).isDir());
    QVERIFY(a.meldungen.hinweise.isEmpty());
}

void TestFernsteuerung::meldungenGehenAnDieSeite()
{
    Aufbau a;
    station(a);
    // A picture that cannot be read.
    a.schreibe(QStringLiteral("kaputt.bmp"), "BM kein Bild");
    // The password set in the menu; a short one is refused there.
    a.dialoge.passwortAntworten = {QStringLiteral("kurz")};
    aktion(*a.form, "fernPasswort")->trigger();
    QVERIFY(a.meldungen.hinweise.value(0).contains(QStringLiteral("mindestens 8 Zeichen")));
    QVERIFY(seitendatei::lesen(a.ordner.path()).fernPasswort.isEmpty());
    a.meldungen.hinweise.clear();
    a.dialoge.passwortAntworten = {passwort};
    aktion(*a.form, "fernPasswort")->trigger();
    // The key is derived beside the ticker's thread and kept when it is ready.
    QTRY_VERIFY(!seitendatei::lesen(a.ordner.path()).fernPasswort.isEmpty());
    const auto g = anmeldung::lesen(seitendatei::lesen(a.ordner.path()).fernPasswort);
    QVERIFY(g);

    QVERIFY(a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, nullptr));
    Kunde k;
    k.oeffnen(a.form->fernbedienung().server().ort().port);
    const QJsonObject hallo = k.naechste(QStringLiteral("hallo"));
    QVERIFY(hallo.value("anmeldung").toBool());
    const QByteArray h = QByteArray::fromHex(hallo.value("herausforderung").toString().toLatin1());
    QVERIFY(k.senden(anmelden(*g, h), "anmeldung").value("ok").toBool());

    // A picture that cannot be shown: the answer to the command says why,
    // once the picture's own thread is done with it, and the state goes on
    // naming the picture on air.
    const QString vorher = k.senden(R"({"befehl":"zustand"})", "zustand").value("bild").toString();
    QCOMPARE(vorher, QStringLiteral("karte.bmp"));
    const QJsonObject antwort = k.senden(R"({"befehl":"bild","name":"kaputt.bmp"})", "fehler");
    QVERIFY2(antwort.value("text").toString().contains(QStringLiteral("kaputt.bmp")), qPrintable(QJsonDocument(antwort).toJson()));
    QCOMPARE(k.senden(R"({"befehl":"zustand"})", "zustand").value("bild").toString(), vorher);
    QCOMPARE(a.form->zustand().bild_pfad, QStringLiteral("karte.bmp"));
    // Nothing of it in a box over the air picture.
    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'|')));
    // The menu's own choice still shows its notes as before.
    QCOMPARE(&a.form->meldungen(), static_cast<Meldungen *>(&a.meldungen));
}

void TestFernsteuerung::passwortImMenue_data()
{
    // The answers to the dialog in turn ("-": cancelled), and what comes of
    // them: the new key kept, or the start of the note (none when cancelled)
    // and the old key kept.
    QTest::addColumn<QStringList>("antworten");
    QTest::addColumn<bool>("neu");
    QTest::addColumn<QString>("hinweis");
    const QString pw = QStringLiteral("sendemast-42");
    QTest::newRow("zweimal gleich") << QStringList{pw, pw} << true << QString();
    QTest::newRow("verschieden") << QStringList{pw, pw + u'!'} << false << QStringLiteral("Die beiden Eingaben sind verschieden");
    QTest::newRow("leer") << QStringList{QString()} << false << QStringLiteral("Es wurde kein Passwort eingegeben");
    QTest::newRow("zu kurz") << QStringList{QStringLiteral("kurz")} << false << QStringLiteral("Das Passwort der Fernsteuerung braucht mindestens 8");
    QTest::newRow("abgebrochen") << QStringList{QStringLiteral("-")} << false << QString();
    QTest::newRow("zweites abgebrochen") << QStringList{pw, QStringLiteral("-")} << false << QString();
}

void TestFernsteuerung::passwortImMenue()
{
    QFETCH(QStringList, antworten);
    QFETCH(bool, neu);
    QFETCH(QString, hinweis);
    Aufbau a;
    seitendatei::Daten d;
    d.passwortSetzen(anmeldung::speicherform(passwort, 1000));
    QCOMPARE(seitendatei::schreiben(a.ordner.path(), d), QString());
    a.neu();
    station(a);
    QVERIFY(aktion(*a.form, "fernPasswortWeg")->isEnabled());
    for (const QString &antwort : antworten)
        a.dialoge.passwortAntworten << (antwort == QLatin1String("-") ? std::nullopt : std::optional<QString>(antwort));
    aktion(*a.form, "fernPasswort")->trigger();
    if (neu) {
        // The key is derived beside the ticker's thread (slowly under sanitizers).
        QTRY_VERIFY_WITH_TIMEOUT(seitendatei::lesen(a.ordner.path()).fernPasswort != d.fernPasswort, 60000);
        const auto g = anmeldung::lesen(seitendatei::lesen(a.ordner.path()).fernPasswort);
        QVERIFY(g && anmeldung::pbkdf2(antworten[0].toUtf8(), g->salz, g->runden) == g->schluessel);
    } else {
        QTest::qWait(300);
        QCOMPARE(seitendatei::lesen(a.ordner.path()).fernPasswort, d.fernPasswort);
    }
    QCOMPARE(a.meldungen.hinweise.value(0).left(hinweis.size()), hinweis);
    QCOMPARE(a.meldungen.hinweise.size(), hinweis.isEmpty() ? 0 : 1);
}

void TestFernsteuerung::passwortEntfernen()
{
    Aufbau a;
    station(a);
    QVERIFY(!aktion(*a.form, "fernPasswortWeg")->isEnabled());
    a.dialoge.passwortAntworten = {passwort};
    aktion(*a.form, "fernPasswort")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!seitendatei::lesen(a.ordner.path()).fernPasswort.isEmpty(), 60000);
    QVERIFY(aktion(*a.form, "fernPasswortWeg")->isEnabled());
    // Asked first; no keeps it.
    a.meldungen.antwort = false;
    aktion(*a.form, "fernPasswortWeg")->trigger();
    QCOMPARE(a.meldungen.fragen.size(), 1);
    QVERIFY(a.meldungen.fragen[0].contains(QStringLiteral("nur noch von diesem Rechner")));
    QVERIFY(!seitendatei::lesen(a.ordner.path()).fernPasswort.isEmpty());
    a.meldungen.antwort = true;
    aktion(*a.form, "fernPasswortWeg")->trigger();
    QVERIFY(seitendatei::lesen(a.ordner.path()).fernPasswort.isEmpty());
    QVERIFY(!aktion(*a.form, "fernPasswortWeg")->isEnabled());
}

namespace {

// The station with a password, and a client logged in to it.
void angemeldet(Aufbau &a, Kunde &k)
{
    seitendatei::Daten d;
    d.passwortSetzen(anmeldung::speicherform(passwort, 1000));
    QCOMPARE(seitendatei::schreiben(a.ordner.path(), d), QString());
    a.neu();
    station(a);
    QVERIFY(a.form->fernbedienung().starten(zugang::Ort{QStringLiteral("127.0.0.1"), 0}, nullptr));
    k.oeffnen(a.form->fernbedienung().server().ort().port);
    const QJsonObject hallo = k.naechste(QStringLiteral("hallo"));
    QVERIFY(hallo.value("anmeldung").toBool());
    // Nothing of a picture before the login.
    QVERIFY(k.senden(R"({"befehl":"bildsenden","name":"neu.bmp","bytes":10})", "fehler")
                .value("text").toString().contains(QStringLiteral("anmelden")));
    k.ws.sendBinaryMessage(QByteArray(10, 'x'));
    QVERIFY(!k.naechste(QStringLiteral("fehler")).isEmpty());
    const QByteArray h = QByteArray::fromHex(hallo.value("herausforderung").toString().toLatin1());
    QVERIFY(k.senden(anmelden(*anmeldung::lesen(d.fernPasswort), h), "anmeldung").value("ok").toBool());
}

// A picture file of one colour, as a BMP unless another format is named.
QByteArray bmp(Qt::GlobalColor farbe, const char *format = "BMP")
{
    QImage bild(160, 120, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return bytes;
}

// Sends a picture as the page does: announced, then in pieces. The last
// answer: "ok" or "fehler".
QJsonObject bildSenden(Kunde &k, const QString &name, const QByteArray &bytes, const QString &mehr = {})
{
    const QByteArray ansage = QStringLiteral(R"({"befehl":"bildsenden","name":"%1","bytes":%2%3})")
                                  .arg(name).arg(bytes.size()).arg(mehr).toUtf8();
    const qsizetype ab = k.texte.size();
    k.ws.sendTextMessage(QString::fromUtf8(ansage));
    const QJsonObject antwort = k.warteAuf(QStringList{"bereit", "fehler"}, ab);
    if (antwort.value("typ").toString() != QLatin1String("bereit"))
        return antwort;
    const qsizetype weiter = k.texte.size();
    for (qsizetype i = 0; i < bytes.size(); i += 60000)
        k.ws.sendBinaryMessage(bytes.mid(i, 60000));
    return k.warteAuf(QStringList{"ok", "fehler"}, weiter, 10000);
}

} // namespace

void TestFernsteuerung::speichernUndZeilenVonFern()
{
    Aufbau a;
    Kunde k;
    angemeldet(a, k);
    // The running text's lines, changed from the stand they were read in.
    const QJsonObject gelesen = k.senden(R"({"befehl":"zeilen"})", "ok").value("zeilen").toObject();
    QCOMPARE(gelesen.value("name").toString(), QStringLiteral("melde.txt"));
    QCOMPARE(gelesen.value("zeilen").toVariant().toStringList(), QStringList{"CQ ATV"});
    const QString stand = gelesen.value("stand").toString();
    const auto aendern = [&](const QStringList &zeilen, const QString &s, const char *typ) {
        const QJsonObject o{{"befehl", "zeilen"}, {"zeilen", QJsonArray::fromStringList(zeilen)}, {"stand", s}};
        return k.senden(QJsonDocument(o).toJson(QJsonDocument::Compact), QLatin1String(typ));
    };
    const QJsonObject ok = aendern({"QRV 438,5 MHz", "Netz 20 Uhr"}, stand, "ok");
    QCOMPARE(a.lies(QStringLiteral("melde.txt")), QByteArray("QRV 438,5 MHz\r\nNetz 20 Uhr\r\n"));
    // The same change again, from the old stand: refused, the file's lines come.
    const QJsonObject alt = aendern({"anders"}, stand, "fehler");
    QVERIFY(alt.value("text").toString().contains(QStringLiteral("inzwischen geändert")));
    QCOMPARE(alt.value("zeilen").toObject().value("zeilen").toVariant().toStringList(),
             (QStringList{"QRV 438,5 MHz", "Netz 20 Uhr"}));
    QCOMPARE(alt.value("zeilen").toObject().value("stand"), ok.value("zeilen").toObject().value("stand"));
    QVERIFY(aendern({"✓"}, ok.value("zeilen").toObject().value("stand").toString(), "fehler")
                .value("text").toString().contains(QStringLiteral("Windows-1252")));
    QCOMPARE(a.lies(QStringLiteral("melde.txt")), QByteArray("QRV 438,5 MHz\r\nNetz 20 Uhr\r\n"));
    // The ticker takes the new text over at the end of its pass.
    QTRY_VERIFY_WITH_TIMEOUT(a.form->zustand().ticker.text_zeilen.join(u'|').contains(QStringLiteral("Netz 20 Uhr")), 20000);
    // What was read is what is saved.
    QCOMPARE(k.senden(R"({"befehl":"zustand"})", "zustand").value("ungespeichert").toArray().size(), 0);
    k.senden(R"({"befehl":"text","name":"netz.txt"})", "ok");
    QCOMPARE(k.senden(R"({"befehl":"zustand"})", "zustand").value("ungespeichert").toVariant().toStringList(),
             QStringList{"Textdatei"});
    const auto gespeicherterText = [&] {
        return ConfigSatz::gelesen(config_codec::dekodieren(a.lies(QStringLiteral("flimmrix.cfg"))).text_datei);
    };
    QCOMPARE(gespeicherterText(), QStringLiteral("melde.txt"));
    QCOMPARE(k.senden(R"({"befehl":"speichern"})", "ok").value("typ").toString(), QStringLiteral("ok"));
    QCOMPARE(gespeicherterText(), QStringLiteral("netz.txt"));
    QCOMPARE(k.senden(R"({"befehl":"zustand"})", "zustand").value("ungespeichert").toArray().size(), 0);

    // The running text turned into a link out of the station folder: its
    // lines are neither read nor written from afar, as "text" would not
    // have chosen it.
    k.senden(R"({"befehl":"text","name":"melde.txt"})", "ok");
    QTemporaryDir draussen;
    const QString fremd = draussen.filePath(QStringLiteral("fremd.txt"));
    QVERIFY(schreibeDatei(fremd, "nicht von hier\r\n"));
    QVERIFY(QFile::remove(a.pfad(QStringLiteral("melde.txt"))) && QFile::link(fremd, a.pfad(QStringLiteral("melde.txt"))));
    QVERIFY(k.senden(R"({"befehl":"zeilen"})", "fehler").value("text").toString().contains(QStringLiteral("nicht im Stationsordner")));
    const QJsonObject drueber = aendern({"fremd"}, textbearbeitung::lesen(fremd).stand, "fehler");
    QVERIFY(drueber.value("text").toString().contains(QStringLiteral("nicht im Stationsordner")));
    QCOMPARE(leseDatei(fremd), QByteArray("nicht von hier\r\n"));

    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'|')));
}

void TestFernsteuerung::bildVonFern()
{
    Aufbau a;
    Kunde k;
    angemeldet(a, k);
    const auto imOrdner = [&] {
        return QDir(a.ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    const QStringList vorher = imOrdner();

    // A picture sent goes on air, stored byte for byte.
    const QByteArray blau = bmp(Qt::blue);
    QCOMPARE(bildSenden(k, QStringLiteral("neu.bmp"), blau).value("typ").toString(), QStringLiteral("ok"));
    QCOMPARE(a.lies(QStringLiteral("neu.bmp")), blau);
    QCOMPARE(QFileInfo(a.form->zustand().bild_pfad).fileName(), QStringLiteral("neu.bmp"));
    QCOMPARE(imOrdner(), QStringList(vorher) << QStringLiteral("neu.bmp"));

    // An existing name only when the page asked to replace it.
    const QByteArray gelb = bmp(Qt::yellow);
    const QJsonObject da = bildSenden(k, QStringLiteral("neu.bmp"), gelb);
    QVERIFY(da.value("vorhanden").toBool());
    QCOMPARE(a.lies(QStringLiteral("neu.bmp")), blau);
    QCOMPARE(bildSenden(k, QStringLiteral("neu.bmp"), gelb, R"(,"ersetzen":true,"zeigen":false)").value("typ").toString(),
             QStringLiteral("ok"));
    QCOMPARE(a.lies(QStringLiteral("neu.bmp")), gelb);

    // Refused before a byte comes, or after the loader looked at it; nothing
    // is left behind either way.
    struct Fall
    {
        const char *name;
        QByteArray bytes;
        const char *grund;
    };
    QByteArray kaputt = blau;
    kaputt.truncate(blau.size() / 2);
    const Fall faelle[] = {
        {"../draussen.bmp", blau, "kein Name"},
        {".versteckt.bmp", blau, "kein Name"},
        {"melde.txt", blau, "kein Name"},
        {"kaputt.bmp", kaputt, "kaputt.bmp"},
        {"leer.WMF", QByteArray(300, '\0'), "leer.WMF"},
    };
    for (const Fall &f : faelle) {
        const QJsonObject antwort = bildSenden(k, QString::fromUtf8(f.name), f.bytes);
        QCOMPARE(antwort.value("typ").toString(), QStringLiteral("fehler"));
        QVERIFY2(antwort.value("text").toString().contains(QString::fromUtf8(f.grund)),
                 qPrintable(antwort.value("text").toString()));
    }
    const QString gross = QStringLiteral(R"({"befehl":"bildsenden","name":"gross.bmp","bytes":%1})").arg(bildablage::groessteDatei + 1);
    QVERIFY(k.senden(gross.toUtf8(), "fehler").value("text").toString().contains(QStringLiteral("größer als")));

    // The bytes go to disk as they come, into a hidden file of the station
    // folder, not into memory. More than announced ends the transfer (and
    // the file); one transfer at a time.
    QCOMPARE(k.senden(R"({"befehl":"bildsenden","name":"x.bmp","bytes":100000})", "bereit").value("typ").toString(),
             QStringLiteral("bereit"));
    k.ws.sendBinaryMessage(QByteArray(60000, 'x'));
    // (Unnamed until it is whole, where the file system allows: found
    // among the open files, in the station folder.)
    const auto unterwegs = [&a] {
        const QString ordner = QDir(a.form->zustand().stations_ordner).canonicalPath();
        qint64 groesse = -1;
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
            struct stat st;
            if (fd.symLinkTarget().startsWith(ordner + u'/') && ::stat(QFile::encodeName(fd.filePath()).constData(), &st) == 0
                && S_ISREG(st.st_mode)
                && (fd.symLinkTarget().contains(QLatin1String("(deleted)")) || fd.symLinkTarget().contains(QLatin1String(".flimmrix-empfang-"))))
                groesse = st.st_size;
        }
        return groesse;
    };
    QTRY_COMPARE(unterwegs(), 60000);
    QVERIFY(k.senden(R"({"befehl":"bildsenden","name":"y.bmp","bytes":10})", "fehler")
                .value("text").toString().contains(QStringLiteral("schon ein Bild")));
    const qsizetype ab = k.texte.size();
    k.ws.sendBinaryMessage(QByteArray(40001, 'x'));
    QVERIFY(k.warteAuf(QStringLiteral("fehler"), ab).value("text").toString().contains(QStringLiteral("mehr Bytes")));

    QCOMPARE(imOrdner(), QStringList(vorher) << QStringLiteral("neu.bmp"));
    QCOMPARE(a.lies(QStringLiteral("neu.bmp")), gelb);

    // A PNG only once the station takes the further formats.
    const QByteArray png = bmp(Qt::green, "PNG");
    QVERIFY(bildSenden(k, QStringLiteral("foto.png"), png).value("text").toString().contains(QStringLiteral("kein Name")));
    aktion(*a.form, "weitereFormate")->trigger();
    QCOMPARE(bildSenden(k, QStringLiteral("foto.png"), png).value("typ").toString(), QStringLiteral("ok"));
    QCOMPARE(QFileInfo(a.form->zustand().bild_pfad).fileName(), QStringLiteral("foto.png"));
    QTRY_VERIFY(k.letzte(QStringLiteral("zustand")).value("bilder").toVariant().toStringList().contains(QStringLiteral("foto.png")));
    QVERIFY2(a.meldungen.hinweise.isEmpty(), qPrintable(a.meldungen.hinweise.join(u'|')));
}

QTEST_MAIN(TestFernsteuerung)
#include "test_fernsteuerung.moc"
