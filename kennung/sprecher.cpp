// The speech module: espeak-ng's German voice, its samples brought to the
// stream's rate by libswresample.

#include "kennung/sprechtafel.h"

#include <espeak-ng/speak_lib.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>
#include <mutex>
#include <vector>

namespace {

// Held by sprechen for its whole run, conversion included, because espeakRate and gesammelt are
// shared by all calls and umrechnen reads gesammelt by reference.
std::mutex schutz;
int espeakRate = 0;        // 0: not yet started; -1: failed
std::vector<short> gesammelt;

// espeak-ng calls this with one block after another and, at the end, with a null pointer;
// returning 0 lets the synthesis go on.
int sammeln(short *proben, int anzahl, espeak_EVENT *)
{
    if (proben && anzahl > 0)
        gesammelt.insert(gesammelt.end(), proben, proben + anzahl);
    return 0;
}

QByteArray umrechnen(const std::vector<short> &roh, int von, int nach, QString *fehler)
{
    SwrContext *kontext = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&kontext, &mono, AV_SAMPLE_FMT_FLT, nach, &mono, AV_SAMPLE_FMT_S16, von, 0, nullptr) < 0
        || swr_init(kontext) < 0) {
        // The owner below doesn't exist yet, so a context that was allocated but not initialised
        // is freed by hand; a null one is fine here.
        swr_free(&kontext);
        *fehler = QStringLiteral("Die gesprochene Kennung lässt sich nicht auf %1 Hz bringen.").arg(nach);
        return {};
    }
    const std::unique_ptr<SwrContext, void (*)(SwrContext *)> frei(kontext, [](SwrContext *k) { swr_free(&k); });
    // An upper bound with some room to spare; the buffer is cut at the end to the samples really
    // written.
    const int platz = swr_get_out_samples(kontext, int(roh.size())) + 64;
    QByteArray aus(qsizetype(platz) * qsizetype(sizeof(float)), Qt::Uninitialized);
    uint8_t *ziel = reinterpret_cast<uint8_t *>(aus.data());
    const uint8_t *quelle = reinterpret_cast<const uint8_t *>(roh.data());
    int n = swr_convert(kontext, &ziel, platz, &quelle, int(roh.size()));
    if (n < 0) {
        *fehler = QStringLiteral("Die gesprochene Kennung lässt sich nicht auf %1 Hz bringen.").arg(nach);
        return {};
    }
    // What the resampler still holds.
    uint8_t *rest = ziel + qsizetype(n) * qsizetype(sizeof(float));
    // Null input drains the resampler, whose filter keeps back some samples; without this the end
    // of the speech would be missing.
    const int m = swr_convert(kontext, &rest, platz - n, nullptr, 0);
    if (m > 0)
        n += m;
    aus.truncate(qsizetype(n) * qsizetype(sizeof(float)));
    return aus;
}

QByteArray sprechen(const QString &text, int rate, QString *fehler)
{
    const std::lock_guard<std::mutex> sperre(schutz);
    if (espeakRate == 0) {
        // Tried once in the life of the process: a failure is kept as -1, and each later call
        // returns the same reason at once.
        espeakRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (espeakRate <= 0 || espeak_SetVoiceByName("de") != EE_OK)
            espeakRate = -1;
        else
            espeak_SetSynthCallback(sammeln);
    }
    if (espeakRate < 0) {
        *fehler = QStringLiteral("espeak-ng spricht nicht Deutsch (Stimme „de“ fehlt?); die Kennung wird gemorst.");
        return {};
    }
    gesammelt.clear();
    const QByteArray utf8 = text.toUtf8();
    // In synchronous mode the call returns after sammeln has had its blocks, so gesammelt is
    // complete here; the size includes the closing zero byte.
    if (espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr)
            != EE_OK
        || gesammelt.empty()) {
        *fehler = QStringLiteral("espeak-ng hat die Kennung nicht gesprochen; sie wird gemorst.");
        return {};
    }
    return umrechnen(gesammelt, espeakRate, rate, fehler);
}

} // namespace

// The module's one entry: what the program calls through (sprechmodul.cpp).
extern "C" Q_DECL_EXPORT const modul::Kopf *flimmrix_sprechtafel()
{
    static const Sprechtafel tafel{modul::kopf<Sprechtafel>(sizeof(Sprechtafel)), sprechen};
    return &tafel.kopf;
}
