/*
 * Asks the kernel about sockets by their descriptors: byte counters from TCP_INFO, the peer's
 * address, and a search of the process's open descriptors for connections to a port. Nothing is
 * kept between calls, and the descriptors stay their owners': none is closed here. A query the
 * kernel refuses becomes -1, an empty string or an entry left out.
 */
#include "leitung.h"

#include <QDir>

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace leitung {

namespace {

// A counter of the connection's TCP_INFO; -1 where the kernel has none.
template <typename Feld>
qint64 zaehler(qintptr deskriptor, Feld tcp_info::*feld, size_t bis)
{
    tcp_info info{};
    socklen_t laenge = sizeof info;
    // The kernel writes back in laenge how much it filled. bis is the offset just past the wanted
    // field: a shorter answer never reached it, and the zero from the initialisation would pass
    // for a real count.
    if (deskriptor < 0 || ::getsockopt(int(deskriptor), IPPROTO_TCP, TCP_INFO, &info, &laenge) != 0 || laenge < bis)
        return -1;
    return qint64(info.*feld);
}

} // namespace

qint64 empfangeneBytes(qintptr deskriptor)
{
    return zaehler(deskriptor, &tcp_info::tcpi_bytes_received,
                   offsetof(tcp_info, tcpi_bytes_received) + sizeof(tcp_info::tcpi_bytes_received));
}

qint64 gesendeteBytes(qintptr deskriptor)
{
    return zaehler(deskriptor, &tcp_info::tcpi_bytes_acked,
                   offsetof(tcp_info, tcpi_bytes_acked) + sizeof(tcp_info::tcpi_bytes_acked));
}

QString gegenstelle(qintptr deskriptor)
{
    sockaddr_storage a{};
    socklen_t laenge = sizeof a;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getpeername(int(deskriptor), reinterpret_cast<sockaddr *>(&a), &laenge) != 0)
        return {};
    // Another address family leaves text all zeros, so the result is empty.
    if (a.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(&a)->sin_addr, text, sizeof text);
    else if (a.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6 *>(&a)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

QList<int> verbindungenZu(quint16 port)
{
    QList<int> gefunden;
    // The links of sockets here lead to names like "socket:[123]" that are no real paths; QDir
    // lists such dangling links only with QDir::System.
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
        bool zahl = false;
        const int fd = name.toInt(&zahl);
        sockaddr_storage a{};
        socklen_t laenge = sizeof a;
        int art = 0;
        socklen_t artLaenge = sizeof art;
        // Files and pipes fail at SO_TYPE, as does a descriptor closed since the listing; a
        // listening socket has no peer and fails at getpeername.
        if (!zahl || ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &art, &artLaenge) != 0 || art != SOCK_STREAM
            || ::getpeername(fd, reinterpret_cast<sockaddr *>(&a), &laenge) != 0)
            continue;
        // Ports lie in network byte order: without ntohs, 443 would read as 47873 on a
        // little-endian machine.
        const quint16 gegen = a.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in *>(&a)->sin_port)
                              : a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 *>(&a)->sin6_port)
                                                        : 0;
        if (gegen == port)
            gefunden << fd;
    }
    return gefunden;
}

} // namespace leitung
