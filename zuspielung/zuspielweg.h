#pragma once
// Where a live input's pictures come from, as the input opens it: which kind
// of source an address is, the protocols libavformat may use for it (and
// nothing else: a stream's playlist names no file of the station), and the
// pause before the next try after a failure.

#include <QString>

#include <optional>

namespace zuspielweg {

enum class Art { Netz, Server, Geraet, Datei };

struct Quelle
{
    Art art = Art::Datei;
    // As libavformat opens it: the address, or the path of a file or device.
    QString url;
    // The protocols it may use, for libavformat's protocol_whitelist.
    const char *protokolle = "";
    // The input format to force ("video4linux2" for a device); none: probed.
    const char *format = nullptr;
};

// What adresse is, or why it is none (German). A file must exist and be a
// regular file, a device a character device.
struct Geprueft
{
    std::optional<Quelle> quelle;
    QString fehler;
};
Geprueft pruefen(const QString &adresse);

// The pause before try number versuch (1 for the first after a failure):
// one second, doubling up to a minute.
int pauseMs(int versuch);
constexpr int laengstePauseMs = 60000;

} // namespace zuspielweg
