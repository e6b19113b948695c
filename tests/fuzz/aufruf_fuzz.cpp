// libFuzzer target: any command line (arguments split at NUL bytes). Either
// it is refused with a reason, or what it asks for is a stream the program
// can make: a size from 16x16 to 1920x1080, 1 to 60 frames, a picture
// change the menu offers or 0 (off for this run), and a header of one line
// that a frame of that size follows.

#include "fuzz_hilfen.h"
#include "gemeinsam/takte.h"
#include "aufruf/aufruf.h"

#include <QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    QStringList argumente;
    for (const QByteArray &teil : alsBytes(daten, laenge).split('\0'))
        argumente << QString::fromUtf8(teil);
    const Aufruf a = aufrufLesen(argumente);
    if (!a.fehler.isEmpty())
        return 0;
    const y4m::Format &f = a.weg.format;
    if (f.breite < 16 || f.breite > 1920 || f.hoehe < 16 || f.hoehe > 1080 || f.bilder < 1 || f.bilder > 60)
        std::abort();
    if (a.bildwechsel && !takte::enthaelt(takte::bildwechselOderAus, *a.bildwechsel))
        std::abort();
    // An encoded stream has all it needs: a rate that leaves enough for the
    // video, PIDs apart and in range.
    if (a.video && a.weg.art != sendeweg::Art::Y4m) {
        const auto r = sendeweg::raten(a.weg, nullptr);
        if (!r || r->video <= 0 || (a.weg.art == sendeweg::Art::Ts && (r->ts < 10000 || r->ts > 200000000)))
            std::abort();
        const sendeweg::Weg &w = a.weg;
        for (int pid : {w.pmtPid, w.videoPid, w.audioPid})
            if (pid < 32 || pid > 8190)
                std::abort();
        if (w.pmtPid == w.videoPid || w.pmtPid == w.audioPid || w.videoPid == w.audioPid || w.dienst < 1 || w.dienst > 65535)
            std::abort();
    }
    const QByteArray kopf = y4m::kopf(f);
    if (!kopf.startsWith("YUV4MPEG2 ") || kopf.indexOf('\n') != kopf.size() - 1)
        std::abort();
    // A frame of that size converts without touching anything outside it.
    QImage bild(f.breite, f.hoehe, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    QByteArray rahmen(f.bytes(), '\0');
    y4m::umwandeln(bild, f, rahmen, 0, f.hoehe);
    return 0;
}
