#pragma once
// A folder's state as far as its list of files goes: its modification time
// moves whenever a file is added, removed or renamed in it. File systems
// that keep coarse times (whole or even two seconds) cannot tell a change
// from the moment before it: a state that recent is no safe ground for
// keeping an earlier reading.

#include <QString>

#include <sys/types.h>

struct Ordnerstand
{
    dev_t geraet = 0;
    ino_t knoten = 0;
    qint64 sekunden = -1;
    qint64 nanosekunden = 0;
    bool sicher = false; // old enough to tell the next change from it

    // The state of ordner now; an invalid one when it cannot be looked at.
    static Ordnerstand von(const QString &ordner);
    // Whether a reading made at this state still holds at jetzt.
    bool gilt(const Ordnerstand &jetzt) const
    {
        return sicher && geraet == jetzt.geraet && knoten == jetzt.knoten && sekunden == jetzt.sekunden
               && nanosekunden == jetzt.nanosekunden;
    }
};
