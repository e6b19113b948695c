/*
 * Turns text into a keyed tone in three stages: zeichen looks up one character's dots and dashes,
 * takte strings them together as signed lengths in units, and klang renders those lengths as
 * samples. Speed, pitch and sample rate enter only in klang, so the steps from takte are the same
 * for every speed. A character that the table lacks gives an empty string, which takte skips.
 */
#include "morse.h"

#include <algorithm>
#include <cmath>

namespace morse {
namespace {

struct Eintrag
{
    char zeichen;
    const char *folge;
};

constexpr Eintrag tafel[] = {
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},  {'G', "--."},
    {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},
    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},     {'U', "..-"},
    {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},
    {'2', "..---"}, {'3', "...--"}, {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."},
    {'9', "----."}, {'/', "-..-."}, {'?', "..--.."}, {'=', "-...-"}, {'.', ".-.-.-"}, {',', "--..--"}, {'-', "-....-"},
};

} // namespace

QString zeichen(QChar c)
{
    const QChar gross = c.toUpper();
    for (const Eintrag &e : tafel)
        if (gross == QLatin1Char(e.zeichen))
            return QString::fromLatin1(e.folge);
    return {};
}

QList<int> takte(const QString &text)
{
    QList<int> t;
    bool wortEnde = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            // Only noted here; the gap is written when the next known character comes, so spaces
            // at either end add no silence and "E  T" gives 1, -7, 3.
            wortEnde = !t.isEmpty();
            continue;
        }
        const QString folge = zeichen(c);
        if (folge.isEmpty())
            continue;
        if (!t.isEmpty())
            t << (wortEnde ? -7 : -3);
        wortEnde = false;
        for (qsizetype i = 0; i < folge.size(); ++i) {
            if (i > 0)
                t << -1;
            t << (folge[i] == u'-' ? 3 : 1);
        }
    }
    return t;
}

std::vector<float> klang(const QString &text, int wpm, int hz, int rate, float pegel)
{
    wpm = std::clamp(wpm, langsamstWpm, schnellstWpm);
    // At 20 words a minute and 48000 Hz a unit is 2880 samples, or 60 ms.
    const double einheit = 1.2 / wpm * rate; // samples
    // Edges of 5 ms, or a fifth of a unit at the highest speeds.
    const int kante = std::max(1, int(std::min(0.005 * rate, einheit / 5)));
    std::vector<float> proben;
    double ab = 0; // where the next step begins, in samples (kept exact over long texts)
    for (const int schritt : takte(text)) {
        const qsizetype von = qsizetype(std::lround(ab));
        ab += std::abs(schritt) * einheit;
        const qsizetype bis = qsizetype(std::lround(ab));
        proben.resize(size_t(bis), 0.0f);
        if (schritt < 0)
            continue;
        const qsizetype n = bis - von;
        for (qsizetype i = 0; i < n; ++i) {
            // Rises over the first kante samples and falls over the last, so that the first and
            // last sample of a tone are zero.
            const double rand = std::min({1.0, double(i) / kante, double(n - 1 - i) / kante});
            const double huelle = 0.5 - 0.5 * std::cos(M_PI * std::clamp(rand, 0.0, 1.0));
            proben[size_t(von + i)] = float(pegel * huelle * std::sin(2 * M_PI * hz * double(von + i) / rate));
        }
    }
    return proben;
}

} // namespace morse
