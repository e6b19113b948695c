#pragma once
// What the kernel knows of a TCP connection that Qt or FFmpeg do not tell.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace leitung {

// The bytes received on the connection so far; -1 when the kernel does not
// say.
qint64 empfangeneBytes(qintptr deskriptor);
// The bytes sent on it and acknowledged by the other end so far; -1 likewise.
qint64 gesendeteBytes(qintptr deskriptor);

// The other end's address of a connection, written as Qt writes a peer's;
// empty when the kernel does not say.
QString gegenstelle(qintptr deskriptor);

// The descriptors of this process's TCP connections to port (any address).
QList<int> verbindungenZu(quint16 port);

} // namespace leitung
