#include "videoausgang.h"

#include "video/y4m.h"

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString grund(int fehlernummer)
{
    switch (fehlernummer) {
    case EPIPE:
        return QStringLiteral("Der Empfänger des Videos hat die Verbindung beendet.");
    case ENOSPC:
        return QStringLiteral("Der Datenträger ist voll.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Dorthin darf nicht geschrieben werden.");
    case ENOENT:
        return QStringLiteral("Den Ordner gibt es nicht.");
    case EISDIR:
        return QStringLiteral("Dort liegt ein Ordner.");
    default:
        return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten (%1).")
            .arg(QString::fromLocal8Bit(std::strerror(fehlernummer)));
    }
}

bool istRohr(const QString &ziel)
{
    struct stat s;
    return ::stat(QFile::encodeName(ziel).constData(), &s) == 0 && S_ISFIFO(s.st_mode);
}

} // namespace

std::optional<QString> Videoausgang::pruefen(const QString &ziel)
{
    if (ziel == QLatin1String("-"))
        return std::nullopt;
    const auto abgelehnt = [&ziel] {
        return QStringLiteral("Das Video kann nicht nach „%1“ geschrieben werden: %2").arg(ziel, grund(errno));
    };
    // Asked without touching the target: the stream begins the file once it
    // starts, while a check that fails further on, or that a newer choice
    // overtakes, must leave a recording there whole (a running stream's too).
    const QByteArray pfad = QFile::encodeName(ziel);
    struct stat s;
    if (::stat(pfad.constData(), &s) == 0) {
        if (S_ISDIR(s.st_mode)) {
            errno = EISDIR;
            return abgelehnt();
        }
        return ::access(pfad.constData(), W_OK) == 0 ? std::nullopt : std::optional(abgelehnt());
    }
    if (errno != ENOENT)
        return abgelehnt();
    const QByteArray ordner = QFile::encodeName(QFileInfo(ziel).absolutePath());
    return ::access(ordner.constData(), W_OK | X_OK) == 0 ? std::nullopt : std::optional(abgelehnt());
}

Videoausgang::Videoausgang(const QString &ziel, const QByteArray &kopf, qint64 fortsetzenAb, const QByteArray &rahmenKopf,
                           size_t wartend)
    : m_rahmenKopf(rahmenKopf), m_maxWartend(wartend)
{
    // A reader that goes away is an error to report, not a signal that ends the program.
    std::signal(SIGPIPE, SIG_IGN);
    m_faden = std::thread(&Videoausgang::laufen, this, ziel, kopf, fortsetzenAb);
}

Videoausgang::~Videoausgang()
{
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        m_ende = true;
    }
    m_signal.notify_all();
    // The writer never waits longer than a moment at a time: it ends soon.
    if (m_faden.joinable())
        m_faden.join();
}

bool Videoausgang::ende() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_ende;
}

bool Videoausgang::schreiben(const QByteArray &rahmen)
{
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        if (!m_fehler.isEmpty() || m_warteschlange.size() >= m_maxWartend)
            return false;
        m_warteschlange.push_back(rahmen);
    }
    m_signal.notify_one();
    return true;
}

bool Videoausgang::platz(const std::function<bool()> &abbrechen)
{
    std::unique_lock<std::mutex> sperre(m_schutz);
    while (m_fehler.isEmpty() && m_warteschlange.size() >= m_maxWartend) {
        m_platz.wait_for(sperre, std::chrono::milliseconds(100));
        if (abbrechen())
            return false;
    }
    return m_fehler.isEmpty();
}

bool Videoausgang::offen() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_offen;
}

QString Videoausgang::fehler() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_fehler;
}

qint64 Videoausgang::ganzGeschrieben() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_ganz;
}

bool Videoausgang::alles(int fd, const char *daten, qsizetype laenge)
{
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, size_t(laenge));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The reader is behind: wait a moment at a time, so that the end
            // of the program is never held up by it.
            if (ende())
                return false;
            pollfd warten{fd, POLLOUT, 0};
            ::poll(&warten, 1, 100);
            continue;
        }
        if (n <= 0) {
            const int fehlernummer = n < 0 ? errno : ENOSPC;
            std::lock_guard<std::mutex> sperre(m_schutz);
            m_fehler = QStringLiteral("Das Video endet. %1").arg(grund(fehlernummer));
            m_platz.notify_all();
            return false;
        }
        daten += n;
        laenge -= n;
    }
    return true;
}

void Videoausgang::laufen(QString ziel, QByteArray kopf, qint64 fortsetzenAb)
{
    int fd = 1;
    if (ziel != QLatin1String("-")) {
        // A named pipe waits here for its reader, a moment at a time; a file
        // is opened at once: begun anew, or continued after the whole frames
        // an earlier writer left (a frame cut short by a full disk goes).
        const bool rohr = istRohr(ziel);
        const bool fortsetzen = !rohr && fortsetzenAb >= 0;
        for (;;) {
            fd = ::open(QFile::encodeName(ziel).constData(),
                        O_WRONLY | O_CLOEXEC | O_NONBLOCK | (rohr ? 0 : O_CREAT) | (rohr || fortsetzen ? 0 : O_TRUNC), 0666);
            if (fd >= 0 || errno != ENXIO || ende())
                break;
            ::usleep(100000);
        }
        if (fd >= 0 && fortsetzen && (::ftruncate(fd, fortsetzenAb) != 0 || ::lseek(fd, 0, SEEK_END) < 0)) {
            ::close(fd);
            fd = -1;
        }
        if (fd < 0) {
            std::lock_guard<std::mutex> sperre(m_schutz);
            if (!m_ende)
                m_fehler = QStringLiteral("Das Video endet. %1").arg(grund(errno));
            m_platz.notify_all();
            return;
        }
        if (fortsetzen && fortsetzenAb > 0) {
            kopf.clear();
            std::lock_guard<std::mutex> sperre(m_schutz);
            m_ganz = fortsetzenAb;
        }
    }
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        m_offen = true;
    }
    // Standard output is shared with whoever started the program: its flags
    // go back as they were.
    const int stdoutFlags = fd == 1 ? ::fcntl(fd, F_GETFL) : -1;
    if (stdoutFlags >= 0)
        ::fcntl(fd, F_SETFL, stdoutFlags | O_NONBLOCK);
    bool ok = alles(fd, kopf.constData(), kopf.size());
    if (ok) {
        std::lock_guard<std::mutex> sperre(m_schutz);
        m_ganz += kopf.size();
    }
    while (ok) {
        QByteArray rahmen;
        {
            std::unique_lock<std::mutex> sperre(m_schutz);
            m_signal.wait(sperre, [this] { return m_ende || !m_warteschlange.empty(); });
            // At the end the frames still waiting go out too, as far as the
            // reader takes them without waiting.
            if (m_warteschlange.empty())
                break;
            rahmen = m_warteschlange.front();
            m_warteschlange.pop_front();
        }
        m_platz.notify_all();
        ok = alles(fd, m_rahmenKopf.constData(), m_rahmenKopf.size()) && alles(fd, rahmen.constData(), rahmen.size());
        if (ok) {
            std::lock_guard<std::mutex> sperre(m_schutz);
            m_ganz += m_rahmenKopf.size() + rahmen.size();
        }
    }
    if (stdoutFlags >= 0)
        ::fcntl(fd, F_SETFL, stdoutFlags);
    if (fd != 1) {
        // A file of ours that the disk refused more of ends after its last
        // whole frame, never inside one.
        struct stat st;
        if (!ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            std::lock_guard<std::mutex> sperre(m_schutz);
            [[maybe_unused]] const int gekuerzt = ::ftruncate(fd, m_ganz);
        }
        ::close(fd);
    }
}
