#pragma once
// A font as the chooser, the record and the controls exchange it.

#include <QString>

struct Schrift
{
    QString name;
    float groesse = 0;  // points
    bool fett = false;
    bool kursiv = false;

    bool operator==(const Schrift &o) const
    {
        return name == o.name && groesse == o.groesse && fett == o.fett && kursiv == o.kursiv;
    }
};
