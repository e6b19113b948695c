#pragma once
// A picture loaded ahead on a thread of its own, while the window that will
// show it is still being built. Whoever asks for it later gets it once, when
// it is the picture asked for; until then it waits for the thread.

#include "bildio/bild.h"

#include <functional>
#include <future>
#include <optional>

class BildVorab
{
public:
    // pfad runs on the thread too: it names the picture (absolute), or
    // nothing when there is none to load ahead.
    explicit BildVorab(std::function<QString()> pfad);
    ~BildVorab();

    BildVorab(const BildVorab &) = delete;
    BildVorab &operator=(const BildVorab &) = delete;

    // The picture at pfad, if that is the one loaded ahead and it has not
    // been taken yet.
    std::optional<Ladeergebnis> nehmen(const QString &pfad);

private:
    struct Ergebnis
    {
        QString pfad;
        Ladeergebnis geladen;
    };
    std::future<Ergebnis> m_ergebnis;
};
