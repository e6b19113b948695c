#pragma once
// The start of every module's table (modul.h), which the module and the
// program each compile: what the program checks before it uses the rest.
// A module's entry is extern "C" const modul::Kopf *NAME(), and returns its
// table's Kopf, the table's first member, so that the program calls it
// through the type it was made with. A module of another build, or of this
// version with another table, is refused: the version alone stays the same
// from commit to commit.

#include "flimmrix_version.h"

#include <cstddef>
#include <cstring>

namespace modul {

struct Kopf
{
    const char *version; // FLIMMRIX_VERSION of the module's build
    size_t groesse;      // the size of a type both sides share, a check of their headers
    // Added after the first two, so that a module from before them is read
    // no further than a Kopf of its own reaches, and refused.
    size_t tafelGroesse;    // the whole table's
    unsigned schnittstelle; // the table's interface number (Tafel::schnittstelle)

    // Whether a module with this Kopf is of this build: every field the same.
    bool passt(const Kopf &erwartet) const
    {
        return std::strcmp(version, erwartet.version) == 0 && groesse == erwartet.groesse
               && tafelGroesse == erwartet.tafelGroesse && schnittstelle == erwartet.schnittstelle;
    }
};

// The Kopf of a table of type Tafel in this build; groesse: the size of the
// type both sides share. Tafel::schnittstelle is raised whenever an entry
// of the table changes its meaning, even where its size stays.
template <class Tafel> constexpr Kopf kopf(size_t groesse)
{
    return {FLIMMRIX_VERSION, groesse, sizeof(Tafel), Tafel::schnittstelle};
}

} // namespace modul
