#pragma once
// The start of every module's table (modul.h), which the module and the
// program each compile: what the program checks before it uses the rest.
// A module's entry is extern "C" const modul::Kopf *NAME(), and returns its
// table's Kopf, the table's first member, so that the program calls it
// through the type it was made with.

#include <cstddef>

namespace modul {

struct Kopf
{
    const char *version; // FLIMMRIX_VERSION of the module's build
    size_t groesse;      // the size of a type both sides share, a check of their headers
};

} // namespace modul
