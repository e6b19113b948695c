#pragma once
// The lead-in: how many spaces go in front of every ticker line, so that a
// line enters at the right-hand edge of the ticker. The operator sets it in an
// input box; a wrong answer or none changes nothing.

#include <QString>

namespace vorlauf {

QString titel();

// The box's prompt; its lines are separated by single carriage returns.
QString frage(qint16 aktuell);

// The new lead-in for an answer: an empty answer stands for the current
// value; the answer is read as a number, and only a number above 0 that
// rounds into 16 bits (halves to the even neighbour) replaces the current one.
qint16 neuer_wert(const QString &antwort, qint16 aktuell);

} // namespace vorlauf
