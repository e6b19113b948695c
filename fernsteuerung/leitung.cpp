/*
 * Reads a socket's received byte count from the kernel through TCP_INFO.
 */
#include "leitung.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace leitung {

qint64 empfangeneBytes(qintptr deskriptor)
{
    tcp_info info{};
    socklen_t laenge = sizeof info;
    // An older kernel fills in less of the structure and lowers laenge, so the field counts only
    // when wholly written.
    if (deskriptor < 0 || ::getsockopt(int(deskriptor), IPPROTO_TCP, TCP_INFO, &info, &laenge) != 0
        || laenge < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return -1;
    return qint64(info.tcpi_bytes_received);
}

} // namespace leitung
