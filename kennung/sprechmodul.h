#pragma once
// The spoken identification lives in a module of its own,
// flimmrix-sprecher.so, with espeak-ng and libswresample behind it, loaded
// the first time the station identifies itself in speech. Without it (or
// without espeak-ng's library) the identification is sounded in Morse.

#include <QByteArray>
#include <QString>

namespace sprechmodul {

// What the identification says: "Hier ist D L 0 A B C, Bonn" (the call sign
// spelled, the QTH when set).
QString ansage(const QString &rufzeichen, const QString &qth);

// text spoken, as mono float samples at rate; empty with a German reason.
QByteArray sprechen(const QString &text, int rate, QString *fehler);

} // namespace sprechmodul
