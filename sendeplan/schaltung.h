#pragma once
// What a rule of the schedule switches, laid over the operator's own
// settings and given back when the rule ends. Each thing it switches is a
// field read and set as a value in words; a field the operator changed while
// a rule held is the operator's again: the rule's end leaves it as it is.

#include "sendeplan/regeln.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace sendeplan {

// In the order they are switched: the picture change stops before a picture
// is chosen.
enum class Was { Wechsel, Bild, Text, Zuspielung, Video };
constexpr int felder = 5;

// The picture change's value: "0" stopped, "SEKUNDEN" over the usual
// pictures, "SEKUNDEN MUSTER" over a pattern's.
QString wechselWert(int sekunden, const QString &muster);
struct Wechsel
{
    int sekunden = 0;
    QString muster; // empty: the usual pictures
};
Wechsel wechselLesen(const QString &wert);
// A picture change's interval where a rule names its pictures alone.
constexpr int wechselVorgabe = 30;

// What r sets, field by field (none: r leaves it).
std::array<std::optional<QString>, felder> werte(const Regel &r);

class Schaltung
{
public:
    struct Feld
    {
        std::function<QString()> lesen;
        std::function<void(const QString &)> setzen;
    };
    explicit Schaltung(std::array<Feld, felder> f) : m_felder(std::move(f)) {}

    // From what holds now to what r sets (none: the operator's own).
    void umschalten(const Regel *r);
    // The operator's own value of w: the one a rule replaced, else the one now.
    QString eigener(Was w) const;

private:
    struct Stand
    {
        bool aktiv = false;
        QString eigener, gesetzt;
    };
    std::array<Feld, felder> m_felder;
    std::array<Stand, felder> m_stand;
};

} // namespace sendeplan
