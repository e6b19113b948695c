#pragma once
// The program's modules: parts with libraries behind them that a start need
// not load (FFmpeg for the encoder, Qt's network and HTTP server for the
// remote control, Qt's print support for the key sheet), loaded the first
// time they are needed. Each module has one entry, a function that hands over
// a table of what it offers; the table begins with a Kopf (modulkopf.h),
// checked against the program's own build before use. A module is looked for
// beside the program, in ../lib/<architecture>/flimmrix (installed) and one
// folder up (the build's tests and benchmarks).

#include "dateien/modulkopf.h"

#include <QString>

namespace modul {

struct Geladen
{
    const Kopf *tafel = nullptr;
    // Why not, in German: missing, not loadable, or of another build.
    QString grund;
};

// The module datei's table from its entry eingang, if its Kopf is the one
// expected; was names the module in the reasons ("Der Video-Kodierer"),
// ohne says what the station lacks without it.
Geladen laden(const QString &datei, const char *eingang, const QString &was, const QString &ohne, const Kopf &erwartet);

// A loaded module as the program uses it: its table as the type Tafel (whose
// first member is the Kopf), or none and why; groesse as for kopf().
template <class Tafel> class Modul
{
public:
    Modul(const QString &datei, const char *eingang, const QString &was, const QString &ohne, size_t groesse)
        : m_geladen(laden(datei, eingang, was, ohne, kopf<Tafel>(groesse)))
    {
    }
    const Tafel *tafel() const { return reinterpret_cast<const Tafel *>(m_geladen.tafel); }
    const QString &grund() const { return m_geladen.grund; }

private:
    Geladen m_geladen;
};

} // namespace modul
