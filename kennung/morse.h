#pragma once
// The station's call sign in Morse, as the identification sounds it: the
// standard timing (a dot one unit, a dash three, the gap within a letter
// one, between letters three, between words seven; a unit is 1200 ms over
// the speed in words a minute, "PARIS" timed), as samples of a tone with
// soft edges, so that a receiver hears no clicks.

#include <QList>
#include <QString>

#include <vector>

namespace morse {

// The letters, digits and signs Morse has; others are left out.
QString zeichen(QChar c);
// text as the timing's steps: a tone of n units as +n, a silence as -n.
QList<int> takte(const QString &text);
// The samples (mono, -1 … 1) of text at wpm words a minute, a tone of hz
// at pegel, sampled at rate.
std::vector<float> klang(const QString &text, int wpm, int hz, int rate, float pegel = 0.5f);

constexpr int langsamstWpm = 5, schnellstWpm = 40;

} // namespace morse
