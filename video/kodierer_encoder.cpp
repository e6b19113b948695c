// The encoders of a stream: the video's, set for the channel's rate (its
// key frames, its buffer, the preset a starved encoder needs), and the
// sound's (silence or a tone), each with the frame it is fed from.

#include "video/kodierer_lauf.h"

#include "video/kodierer_teile.h"

using namespace kodierteile;
using sendeweg::Art;
using sendeweg::Codec;
using sendeweg::Ton;

namespace {

constexpr double sparsamBitsProPunkt = 0.06;
constexpr double knappBitsProPunkt = 0.025;
constexpr double sdPunkteJeSekunde = 704.0 * 576 * 25;

const QString keinSpeicher = QStringLiteral("Kein Speicher für den Encoder.");

// The installed encoder of that name with a context for it in kontext;
// a German reason (was: "Der Codec", "Der Ton-Codec") when there is none.
QString encoderHolen(const char *name, const char *was, const AVCodec *&codec, avbesitz::Codec &kontext)
{
    codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        return QStringLiteral("%1 %2 fehlt im installierten libavcodec.").arg(QLatin1String(was), QLatin1String(name));
    kontext.reset(avcodec_alloc_context3(codec));
    return kontext ? QString() : keinSpeicher;
}

} // namespace

using Lauf = Kodierer::Lauf;

QString Lauf::encoderOeffnen()
{
    const AVCodec *codec = nullptr;
    if (const QString warum = encoderHolen(videoEncoder(w.codec), "Der Codec", codec, video); !warum.isEmpty())
        return warum;
    const y4m::Format &f = w.format;
    video->width = f.breite;
    video->height = f.hoehe;
    video->time_base = {1, f.bilder};
    video->framerate = {f.bilder, 1};
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    const auto [px, py] = f.pixelSeiten();
    video->sample_aspect_ratio = {px, py};
    video->color_range = AVCOL_RANGE_MPEG;
    video->colorspace = f.hd() ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG;
    video->color_primaries = f.hd() ? AVCOL_PRI_BT709 : AVCOL_PRI_BT470BG;
    video->color_trc = f.hd() ? AVCOL_TRC_BT709 : AVCOL_TRC_GAMMA28;
    // A receiver tuning in finds a whole picture within a second; in the
    // narrowest channels within two, where a key frame every second would
    // take more than the channel gives the video.
    const double bitsProPunkt = double(raten.video) / (double(f.breite) * f.hoehe * f.bilder);
    video->gop_size = f.bilder * (bitsProPunkt < knappBitsProPunkt ? 2 : 1);
    video->max_b_frames = 0;
    // x265 runs a few percent above its rate in the narrow channels: it is
    // asked for less, so that the stream keeps its spare room.
    const qint64 rate = w.codec == Codec::H265 ? raten.video * 95 / 100 : raten.video;
    video->bit_rate = rate;
    video->rc_max_rate = rate;
    video->rc_buffer_size = int(rate * (w.art == Art::Rtmp ? 0.5 : raten.mux.vbvSekunden));
    if (format->flags & AVFMT_GLOBALHEADER)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    avbesitz::Optionen optionen;
    if (w.codec != Codec::Mpeg2) {
        // A starved H.264 encoder (the narrow DATV channels, well under a
        // tenth of a bit per pixel) gains a dB by looking harder at the few
        // bits it has, for little CPU at such rates; otherwise fast.
        optionen.setzen("preset", w.codec == Codec::H264 && bitsProPunkt < sparsamBitsProPunkt ? "fast" : "veryfast");
        optionen.setzen("tune", "zerolatency");
    }
    if (w.codec == Codec::H265) {
        // From SD up x265's cheapest preset, with its sample-adaptive
        // offset back on and coarser blocks: within twice H.264's CPU,
        // 1.5 dB short of its veryfast on the ticker line at 333 kS/s.
        const bool gross = double(f.breite) * f.hoehe * f.bilder >= sdPunkteJeSekunde;
        if (gross)
            optionen.setzen("preset", "ultrafast");
        optionen.setzen("x265-params", gross ? "log-level=error:sao=1:ctu=64:min-cu-size=16" : "log-level=error");
    }
    if (optionen.mangel)
        return keinSpeicher;
    const int r = avcodec_open2(video.get(), codec, &optionen.d);
    if (r < 0)
        return QStringLiteral("Der Codec %1 lässt sich so nicht öffnen (%2).").arg(QLatin1String(codec->name), avText(r));
    bild.reset(av_frame_alloc());
    if (!bild)
        return QStringLiteral("Kein Speicher für ein Bild des Videos.");
    bild->format = video->pix_fmt;
    bild->width = f.breite;
    bild->height = f.hoehe;
    if (av_frame_get_buffer(bild.get(), 0) < 0)
        return QStringLiteral("Kein Speicher für ein Bild des Videos.");
    return w.ton == Ton::Kein ? QString() : tonOeffnen();
}

QString Lauf::tonOeffnen()
{
    const AVCodec *codec = nullptr;
    if (const QString warum = encoderHolen(tonEncoder(w.art), "Der Ton-Codec", codec, ton); !warum.isEmpty())
        return warum;
    ton->sample_rate = tonProbenrate;
    ton->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&ton->ch_layout, 1);
    ton->bit_rate = raten.audio;
    ton->time_base = {1, tonProbenrate};
    if (format->flags & AVFMT_GLOBALHEADER)
        ton->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (ton->sample_fmt != AV_SAMPLE_FMT_S16 && ton->sample_fmt != AV_SAMPLE_FMT_FLTP && ton->sample_fmt != AV_SAMPLE_FMT_FLT)
        return QStringLiteral("Der Ton-Codec %1 will Proben, die es hier nicht gibt.").arg(QLatin1String(codec->name));
    const int r = avcodec_open2(ton.get(), codec, nullptr);
    if (r < 0)
        return QStringLiteral("Der Ton-Codec %1 lässt sich so nicht öffnen (%2).").arg(QLatin1String(codec->name), avText(r));
    tonBild.reset(av_frame_alloc());
    if (!tonBild)
        return QStringLiteral("Kein Speicher für den Ton.");
    tonBild->format = ton->sample_fmt;
    tonBild->nb_samples = ton->frame_size > 0 ? ton->frame_size : 1024;
    tonBild->sample_rate = tonProbenrate;
    if (av_channel_layout_copy(&tonBild->ch_layout, &ton->ch_layout) < 0 || av_frame_get_buffer(tonBild.get(), 0) < 0)
        return QStringLiteral("Kein Speicher für den Ton.");
    return {};
}
