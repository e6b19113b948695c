#pragma once
// What the kernel knows of a TCP connection that Qt does not tell.

#include <QtGlobal>

namespace leitung {

// The bytes received on the connection so far; -1 when the kernel does not
// say.
qint64 empfangeneBytes(qintptr deskriptor);

} // namespace leitung
