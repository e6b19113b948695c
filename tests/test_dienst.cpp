// The service manager's watch, read as systemd reads it: NOTIFY_SOCKET is a
// datagram socket of the test's own, WATCHDOG_USEC asks for pings.

#include "gemeinsam/dienstaufsicht.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestDienst : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bereitStatusPings();
    void ohneAufsichtStill();

private:
    // The messages waiting on the socket, one line each.
    QStringList lesen();

    QTemporaryDir m_ordner;
    int m_fd = -1;
};

void TestDienst::init()
{
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    QVERIFY(m_fd >= 0);
    sockaddr_un ort{};
    ort.sun_family = AF_UNIX;
    const QByteArray pfad = QFile::encodeName(m_ordner.filePath(QStringLiteral("notify")));
    QVERIFY(size_t(pfad.size()) < sizeof ort.sun_path);
    std::copy(pfad.begin(), pfad.end(), ort.sun_path);
    QCOMPARE(::bind(m_fd, reinterpret_cast<sockaddr *>(&ort), sizeof ort), 0);
    qputenv("NOTIFY_SOCKET", pfad);
    qputenv("WATCHDOG_USEC", "200000");
    qputenv("WATCHDOG_PID", QByteArray::number(qint64(::getpid())));
}

void TestDienst::cleanup()
{
    ::close(m_fd);
    QFile::remove(m_ordner.filePath(QStringLiteral("notify")));
    qunsetenv("NOTIFY_SOCKET");
    qunsetenv("WATCHDOG_USEC");
    qunsetenv("WATCHDOG_PID");
}

QStringList TestDienst::lesen()
{
    QStringList zeilen;
    char puffer[4096];
    ssize_t n;
    while ((n = ::recv(m_fd, puffer, sizeof puffer, 0)) > 0)
        zeilen += QString::fromUtf8(puffer, n).split(u'\n');
    return zeilen;
}

void TestDienst::bereitStatusPings()
{
    QString status = QStringLiteral("Bild Apollo.bmp");
    {
        Dienstaufsicht aufsicht([&status] { return status; }, nullptr);
        QVERIFY(aufsicht.aktiv());
        QCOMPARE(aufsicht.pingMs(), 0); // not before it is ready
        QVERIFY(lesen().isEmpty());

        aufsicht.bereit();
        QCOMPARE(aufsicht.pingMs(), 100);
        QStringList z = lesen();
        QVERIFY2(z.contains(QStringLiteral("READY=1")) && z.contains(QStringLiteral("STATUS=Bild Apollo.bmp")),
                 qPrintable(z.join(u'|')));

        QTest::qWait(550);
        z = lesen();
        QVERIFY2(z.count(QStringLiteral("WATCHDOG=1")) >= 4, qPrintable(z.join(u'|')));
        QVERIFY(!z.join(u'|').contains(QStringLiteral("STATUS="))); // unchanged: not sent again

        status = QStringLiteral("Bild karte.bmp · zuletzt: Der Datenträger ist voll.");
        QTest::qWait(150);
        QVERIFY(lesen().contains(QStringLiteral("STATUS=") + status));

        // A stalled event loop sends nothing; once it runs again, it pings.
        QThread::msleep(600);
        QCOMPARE(lesen(), QStringList());
        QTest::qWait(150);
        QVERIFY(lesen().contains(QStringLiteral("WATCHDOG=1")));
    }
    QVERIFY(lesen().contains(QStringLiteral("STOPPING=1")));
}

void TestDienst::ohneAufsichtStill()
{
    // No manager: nothing is sent, however the program runs.
    const QByteArray pfad = qgetenv("NOTIFY_SOCKET");
    qunsetenv("NOTIFY_SOCKET");
    {
        Dienstaufsicht aufsicht([] { return QStringLiteral("egal"); }, nullptr);
        QVERIFY(!aufsicht.aktiv());
        aufsicht.bereit();
        QCOMPARE(aufsicht.pingMs(), 0);
        QTest::qWait(300);
    }
    QCOMPARE(lesen(), QStringList());
    // A watchdog that is meant for another process is not ours to feed.
    qputenv("NOTIFY_SOCKET", pfad);
    qputenv("WATCHDOG_PID", "1");
    Dienstaufsicht fremd([] { return QStringLiteral("x"); }, nullptr);
    fremd.bereit();
    QCOMPARE(fremd.pingMs(), 5000);
}

QTEST_GUILESS_MAIN(TestDienst)
#include "test_dienst.moc"
