#pragma once
// The encoder (kodierer.h) lives in a module of its own, flimmrix-kodierer.so,
// with FFmpeg's libraries behind it: linked into the program, their hundred
// and more shared libraries would be loaded and bound at every start, about
// 50 ms and 20 MB, for a stream most starts never ask for. The program loads
// the module (dateien/modul.h) the first time an encoded stream is checked
// or started.

#include "video/bildausgang.h"
#include "video/sendeweg.h"

#include <QString>

#include <memory>
#include <optional>

namespace kodiermodul {

// As Kodierer::pruefen; also a German reason when the module is missing or
// does not fit this program.
std::optional<QString> pruefen(const sendeweg::Weg &w);
// The encoder for w, as Kodierer(w, name); without the module, an output
// that has ended at once, with pruefen's reason.
std::unique_ptr<Bildausgang> neu(const sendeweg::Weg &w, const QString &name);

} // namespace kodiermodul
