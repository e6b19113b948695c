#include "kodierer.h"

#include "video/kodierer_teile.h"
#include "video/pcrvorzug.h"
#include "video/serverwache.h"
#include "video/videoausgang.h"

#include <QThread>
#include <QUrl>

#include <array>
#include <cmath>
#include <cstring>

using namespace kodierteile;
using sendeweg::Art;
using sendeweg::Codec;
using sendeweg::Ton;

namespace {

constexpr int tonProbenrate = 48000;
constexpr double sparsamBitsProPunkt = 0.06;
constexpr double knappBitsProPunkt = 0.025;
constexpr double sdPunkteJeSekunde = 704.0 * 576 * 25;
// The RTMP server's own buffering is what counts there.
constexpr int rtmpVerzugUs = 700000;

// The service's type in the SDT, as EN 300 468 has it for the codec and size:
// MPEG-2 SD and HD, advanced codec (H.264) SD and HD, HEVC.
const char *diensttyp(const sendeweg::Weg &w)
{
    switch (w.codec) {
    case Codec::Mpeg2:
        return w.format.hd() ? "mpeg2_digital_hdtv" : "digital_tv";
    case Codec::H264:
        return w.format.hd() ? "advanced_codec_digital_hdtv" : "advanced_codec_digital_sdtv";
    case Codec::H265:
        return "hevc_digital_hdtv";
    }
    return "digital_tv";
}

} // namespace

struct Kodierer::Lauf
{
    Kodierer &k;
    const sendeweg::Weg &w;
    sendeweg::Raten raten;
    const AVOutputFormat *format = nullptr;
    AVFormatContext *mux = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *ton = nullptr;
    AVStream *videoStrom = nullptr;
    AVStream *tonStrom = nullptr;
    AVFrame *bild = nullptr;
    AVFrame *tonBild = nullptr;
    AVPacket *paket = nullptr;
    AVIOContext *eigen = nullptr; // the multiplexer's bytes, through tsSchreiben
    AVIOContext *netz = nullptr;  // UDP or SRT
    std::unique_ptr<Videoausgang> datei;
    bool kopfGeschrieben = false;
    bool neuerSchluessel = true;
    qint64 erste = -1;
    qint64 tonProben = 0;
    // The multiplexer's piece of the stream since it was last started (a
    // reader that stalled ends a piece): where it began in frames and sound
    // samples, and the bytes it wrote.
    qint64 abschnittBild = 0;
    qint64 abschnittTon = 0;
    qint64 abschnittBytes = 0;
    QByteArray rest;    // a packet begun but not ended
    std::optional<PcrVorzug> pcrVorzug;
    QByteArray stueck;  // a frame's packets for the file or pipe
    QByteArray name;    // the SDT's service name as it goes out
    QByteArray muxName; // as the multiplexer writes it
    int sdtVersion = 0;    // of the renamed SDT
    int eigeneVersion = 0; // of the multiplexer's own
    // The continuity counters as they go out, by PID (-1: none sent yet): a
    // new piece's multiplexer starts its own anew, the stream's run on.
    std::array<int, 8192> zaehler;
    qint64 tsBytes = 0;   // that left the machine
    qint64 unterwegs = 0; // in the datagram being filled
    QString stoerungText;       // why packets stay on the machine
    QElapsedTimer stoerungSeit; // since the last one that stayed
    static constexpr qint64 stoerungHaltMs = 2000;
    qint64 videoBytes = 0;
    QElapsedTimer uhr;
    std::deque<std::tuple<qint64, qint64, qint64>> proben; // ms, TS bytes, video bytes

    Lauf(Kodierer &kodierer) : k(kodierer), w(kodierer.m_weg) { zaehler.fill(-1); }
    ~Lauf()
    {
        av_frame_free(&bild);
        av_frame_free(&tonBild);
        av_packet_free(&paket);
        avcodec_free_context(&video);
        avcodec_free_context(&ton);
        muxFreigeben();
        if (eigen) {
            av_freep(&eigen->buffer);
            avio_context_free(&eigen);
        }
        avio_closep(&netz);
    }

    bool ts() const { return w.art == Art::Ts; }

    static int unterbrechen(void *kodierer) { return static_cast<Kodierer *>(kodierer)->ende(); }
    static int rtmpUnterbrechen(void *lauf)
    {
        auto *l = static_cast<Lauf *>(lauf);
        return l->k.ende() || l->serverwache.zuViel();
    }

    Serverwache serverwache; // of an RTMP connection

    quint16 rtmpPort() const
    {
        const QUrl url(w.ziel);
        return quint16(url.port(url.scheme() == QLatin1String("rtmps") ? 443 : 1935));
    }

    static int tsSchreiben(void *lauf, uint8_t *daten, int laenge)
    {
        return static_cast<Lauf *>(lauf)->tsPakete(reinterpret_cast<const char *>(daten), laenge);
    }

    // The multiplexer's packets on their way out: a renamed SDT in place of
    // its own once the call sign changed, and the stream's own continuity
    // counters.
    int tsPakete(const char *daten, int laenge)
    {
        rest.append(daten, laenge);
        qsizetype i = 0;
        for (; i + sdt::paketBytes <= rest.size(); i += sdt::paketBytes) {
            QByteArray paket = rest.mid(i, sdt::paketBytes);
            if (name != muxName)
                if (const auto neu = sdt::umbenennen(paket, name, sdtVersion))
                    paket = *neu;
            weiterzaehlen(paket);
            for (const QByteArray &p : pcrVorzug->weiter(paket))
                if (const int fehler = aussenden(p))
                    return fehler;
        }
        rest.remove(0, i);
        return laenge;
    }

    // One packet on its way: into the frame's bytes for a file or pipe, or
    // into the datagram being filled; 0, or libav's error that ends it.
    int aussenden(const QByteArray &paket)
    {
        abschnittBytes += sdt::paketBytes;
        if (!netz) {
            stueck += paket;
            tsBytes += sdt::paketBytes;
            return 0;
        }
        // Counted as sent once its datagram went out.
        unterwegs += sdt::paketBytes;
        avio_write(netz, reinterpret_cast<const unsigned char *>(paket.constData()), sdt::paketBytes);
        if (netz->error < 0) {
            // SRT's connection lost ends the stream. A UDP receiver that is
            // not there is no fault; anything else keeps the datagram on the
            // machine, and the operator is told.
            if (w.ziel.startsWith(QLatin1String("srt://")))
                return netz->error;
            const int fehler = netz->error;
            netz->error = 0;
            if (fehler != AVERROR(ECONNREFUSED)) {
                stoeren(sendefehlerText(fehler));
                unterwegs = 0;
                return 0;
            }
        }
        if (netz->buf_ptr == netz->buffer) {
            tsBytes += unterwegs;
            unterwegs = 0;
            if (!stoerungText.isEmpty() && stoerungSeit.elapsed() > stoerungHaltMs)
                stoeren(QString());
        }
        return 0;
    }

    // A send error is said as long as it came within the last moment.
    void stoeren(const QString &warum)
    {
        if (!warum.isEmpty())
            stoerungSeit.start();
        if (warum == stoerungText)
            return;
        stoerungText = warum;
        std::lock_guard<std::mutex> sperre(k.m_schutz);
        k.m_stoerung = warum;
    }

    // A packet's counter: one on from the last of its PID when it carries a
    // payload, the same when it carries only an adaptation field.
    void weiterzaehlen(QByteArray &paket)
    {
        auto *b = reinterpret_cast<unsigned char *>(paket.data());
        const int pid = ((b[1] & 0x1F) << 8) | b[2];
        if (pid == 0x1FFF)
            return;
        int &z = zaehler[size_t(pid)];
        if (z < 0)
            z = b[3] & 15;
        else if (b[3] & 0x10)
            z = (z + 1) & 15;
        b[3] = static_cast<unsigned char>((b[3] & 0xF0) | z);
    }

    QString oeffnen()
    {
        QString fehler;
        raten = *sendeweg::raten(w, &fehler);
        format = av_guess_format(ts() ? "mpegts" : "flv", nullptr, nullptr);
        if (!format)
            return QStringLiteral("Der Multiplexer fehlt im installierten libavformat.");
        if (const QString warum = encoderOeffnen(); !warum.isEmpty())
            return warum;
        if (ts()) {
            if (netzZiel(w.ziel)) {
                AVIOInterruptCB unterbrechung{&Lauf::unterbrechen, &k};
                const int r = avio_open2(&netz, netzUrl(w.ziel).constData(), AVIO_FLAG_WRITE, &unterbrechung, nullptr);
                if (r < 0)
                    return QStringLiteral("„%1“ lässt sich nicht öffnen (%2).").arg(w.ziel, avText(r));
            } else {
                // A second of packets may wait for a slow reader; then the
                // encoder waits, and frames are left out before they are
                // encoded, never packets after.
                datei = std::make_unique<Videoausgang>(w.ziel, QByteArray(), -1, QByteArray(), size_t(w.format.bilder));
                // A named pipe's stream begins when its reader comes, with
                // the frames from then on.
                while (!datei->offen() && datei->fehler().isEmpty() && !k.ende())
                    QThread::msleep(20);
                if (!datei->fehler().isEmpty())
                    return datei->fehler();
                std::lock_guard<std::mutex> sperre(k.m_schutz);
                k.m_warteschlange.clear();
            }
            pcrVorzug.emplace(w.pmtPid, raten.ts, raten.mux.pcrGrenzeMs);
            auto *puffer = static_cast<unsigned char *>(av_malloc(datagrammBytes));
            eigen = avio_alloc_context(puffer, datagrammBytes, 1, this, nullptr, &Lauf::tsSchreiben, nullptr);
        }
        paket = av_packet_alloc();
        uhr.start();
        return muxOeffnen(false);
    }

    // The multiplexer for the next piece of the stream; a piece after the
    // first marks its first packets discontinuous (its clock starts anew).
    QString muxOeffnen(bool diskontinuitaet)
    {
        if (avformat_alloc_output_context2(&mux, format, nullptr, nullptr) < 0)
            return QStringLiteral("Der Multiplexer fehlt im installierten libavformat.");
        mux->interrupt_callback = {&Lauf::unterbrechen, &k};
        mux->max_delay = ts() ? raten.mux.verzugMs * 1000 : rtmpVerzugUs;
        videoStrom = avformat_new_stream(mux, nullptr);
        videoStrom->id = w.videoPid;
        videoStrom->time_base = video->time_base;
        videoStrom->sample_aspect_ratio = video->sample_aspect_ratio;
        avcodec_parameters_from_context(videoStrom->codecpar, video);
        if (ton) {
            tonStrom = avformat_new_stream(mux, nullptr);
            tonStrom->id = w.audioPid;
            tonStrom->time_base = ton->time_base;
            avcodec_parameters_from_context(tonStrom->codecpar, ton);
        }
        AVDictionary *optionen = nullptr;
        if (!ts()) {
            AVDictionary *io = nullptr;
            av_dict_set(&io, "rw_timeout", "5000000", 0);
            mux->interrupt_callback = {&Lauf::rtmpUnterbrechen, this};
            serverwache.beginnen(rtmpPort());
            const int r = avio_open2(&mux->pb, w.ziel.toUtf8().constData(), AVIO_FLAG_WRITE, &mux->interrupt_callback, &io);
            av_dict_free(&io);
            if (r < 0)
                return !serverwache.grund().isEmpty()
                           ? serverwache.grund()
                           : QStringLiteral("Der Streaming-Server nimmt das Video nicht an (%1).").arg(avText(r));
            av_dict_set(&optionen, "flvflags", "no_duration_filesize", 0);
        } else {
            mux->pb = eigen;
            mux->flags |= AVFMT_FLAG_CUSTOM_IO;
            const sendeweg::Multiplex &m = raten.mux;
            av_dict_set_int(&optionen, "muxrate", raten.ts, 0);
            av_dict_set_int(&optionen, "pcr_period", m.pcrPeriodeMs, 0);
            av_dict_set(&optionen, "pat_period", QByteArray::number(m.patPeriodeS).constData(), 0);
            av_dict_set(&optionen, "sdt_period", QByteArray::number(m.sdtPeriodeS).constData(), 0);
            av_dict_set(&optionen, "mpegts_service_type", diensttyp(w), 0);
            if (m.tonRahmenJePes)
                av_dict_set_int(&optionen, "pes_payload_size", m.tonRahmenJePes * 144 * raten.audio / tonProbenrate, 0);
            av_dict_set_int(&optionen, "mpegts_pmt_start_pid", w.pmtPid, 0);
            av_dict_set_int(&optionen, "mpegts_service_id", w.dienst, 0);
            {
                std::lock_guard<std::mutex> sperre(k.m_schutz);
                name = sdt::dvbText(k.m_name);
            }
            // The tables go on in the version the SDT had, so that a new
            // piece tells receivers nothing new where nothing is.
            eigeneVersion = name == muxName || muxName.isNull() ? eigeneVersion : sdtVersion;
            muxName = name;
            av_dict_set_int(&optionen, "tables_version", eigeneVersion, 0);
            if (diskontinuitaet)
                av_dict_set(&optionen, "mpegts_flags", "+initial_discontinuity", 0);
            av_dict_set(&mux->metadata, "service_name", name.constData(), 0);
            av_dict_set(&mux->metadata, "service_provider", sdt::dvbText(w.anbieter).constData(), 0);
        }
        const int r = avformat_write_header(mux, &optionen);
        av_dict_free(&optionen);
        if (r < 0)
            return QStringLiteral("Der Multiplexer lässt sich nicht starten (%1).").arg(avText(r));
        kopfGeschrieben = true;
        return {};
    }

    // The multiplexer's end: what it still holds goes out.
    void muxSchliessen()
    {
        if (kopfGeschrieben)
            av_write_trailer(mux);
        kopfGeschrieben = false;
        if (eigen) {
            avio_flush(eigen);
            // The tables that still wait.
            for (const QByteArray &p : pcrVorzug->rest())
                aussenden(p);
        }
        muxFreigeben();
    }

    void muxFreigeben()
    {
        if (mux && !ts())
            avio_closep(&mux->pb);
        avformat_free_context(mux);
        mux = nullptr;
        videoStrom = tonStrom = nullptr;
    }

    // The reader was away (a stalled pipe): what was due meanwhile is gone,
    // and the stream goes on from now, its clock's jump flagged; its
    // continuity counters run on. The encoders run on too: their time is
    // counted from the piece's beginning.
    QString neuerAbschnitt(qint64 nummer)
    {
        muxSchliessen();
        abschnittBild = nummer - erste;
        abschnittTon = tonProben;
        abschnittBytes = 0;
        neuerSchluessel = true;
        return muxOeffnen(true);
    }

    QString encoderOeffnen()
    {
        const AVCodec *codec = avcodec_find_encoder_by_name(videoEncoder(w.codec));
        if (!codec)
            return QStringLiteral("Der Codec %1 fehlt im installierten libavcodec.").arg(QLatin1String(videoEncoder(w.codec)));
        video = avcodec_alloc_context3(codec);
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
        // narrowest channels within two, where a key frame every second
        // would take more than the channel gives the video.
        const double bitsProPunkt = double(raten.video) / (double(f.breite) * f.hoehe * f.bilder);
        video->gop_size = f.bilder * (bitsProPunkt < knappBitsProPunkt ? 2 : 1);
        video->max_b_frames = 0;
        // x265 runs a few percent above its rate in the narrow channels: it
        // is asked for less, so that the stream keeps its spare room.
        const qint64 rate = w.codec == Codec::H265 ? raten.video * 95 / 100 : raten.video;
        video->bit_rate = rate;
        video->rc_max_rate = rate;
        video->rc_buffer_size = int(rate * (w.art == Art::Rtmp ? 0.5 : raten.mux.vbvSekunden));
        if (format->flags & AVFMT_GLOBALHEADER)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary *optionen = nullptr;
        if (w.codec != Codec::Mpeg2) {
            // A starved H.264 encoder (the narrow DATV channels, well under a
            // tenth of a bit per pixel) gains a dB by looking harder at the few
            // bits it has, for little CPU at such rates; otherwise fast.
            av_dict_set(&optionen, "preset", w.codec == Codec::H264 && bitsProPunkt < sparsamBitsProPunkt ? "fast" : "veryfast", 0);
            av_dict_set(&optionen, "tune", "zerolatency", 0);
        }
        if (w.codec == Codec::H265) {
            // From SD up x265's cheapest preset, with its sample-adaptive
            // offset back on and coarser blocks: within twice H.264's CPU,
            // 1.5 dB short of its veryfast on the ticker line at 333 kS/s.
            const bool gross = double(f.breite) * f.hoehe * f.bilder >= sdPunkteJeSekunde;
            if (gross)
                av_dict_set(&optionen, "preset", "ultrafast", 0);
            av_dict_set(&optionen, "x265-params", gross ? "log-level=error:sao=1:ctu=64:min-cu-size=16" : "log-level=error", 0);
        }
        int r = avcodec_open2(video, codec, &optionen);
        av_dict_free(&optionen);
        if (r < 0)
            return QStringLiteral("Der Codec %1 lässt sich so nicht öffnen (%2).").arg(QLatin1String(codec->name), avText(r));
        bild = av_frame_alloc();
        bild->format = video->pix_fmt;
        bild->width = f.breite;
        bild->height = f.hoehe;
        if (av_frame_get_buffer(bild, 0) < 0)
            return QStringLiteral("Kein Speicher für ein Bild des Videos.");
        return w.ton == Ton::Kein ? QString() : tonOeffnen();
    }

    QString tonOeffnen()
    {
        const AVCodec *codec = avcodec_find_encoder_by_name(tonEncoder(w.art));
        if (!codec)
            return QStringLiteral("Der Ton-Codec %1 fehlt im installierten libavcodec.").arg(QLatin1String(tonEncoder(w.art)));
        ton = avcodec_alloc_context3(codec);
        ton->sample_rate = tonProbenrate;
        ton->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&ton->ch_layout, 1);
        ton->bit_rate = raten.audio;
        ton->time_base = {1, tonProbenrate};
        if (format->flags & AVFMT_GLOBALHEADER)
            ton->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (ton->sample_fmt != AV_SAMPLE_FMT_S16 && ton->sample_fmt != AV_SAMPLE_FMT_FLTP && ton->sample_fmt != AV_SAMPLE_FMT_FLT)
            return QStringLiteral("Der Ton-Codec %1 will Proben, die es hier nicht gibt.").arg(QLatin1String(codec->name));
        const int r = avcodec_open2(ton, codec, nullptr);
        if (r < 0)
            return QStringLiteral("Der Ton-Codec %1 lässt sich so nicht öffnen (%2).").arg(QLatin1String(codec->name), avText(r));
        tonBild = av_frame_alloc();
        tonBild->format = ton->sample_fmt;
        tonBild->nb_samples = ton->frame_size > 0 ? ton->frame_size : 1024;
        tonBild->sample_rate = tonProbenrate;
        av_channel_layout_copy(&tonBild->ch_layout, &ton->ch_layout);
        if (av_frame_get_buffer(tonBild, 0) < 0)
            return QStringLiteral("Kein Speicher für den Ton.");
        return {};
    }

    // Encodes f (nullptr: the rest at the end) and multiplexes what comes out,
    // its time counted from the piece's beginning.
    QString kodieren(AVCodecContext *c, AVFrame *f, AVStream *strom)
    {
        int r = avcodec_send_frame(c, f);
        if (r < 0 && r != AVERROR_EOF)
            return QStringLiteral("Der Encoder versagt (%1).").arg(avText(r));
        const qint64 beginn = c == video ? abschnittBild : abschnittTon;
        while ((r = avcodec_receive_packet(c, paket)) >= 0) {
            if (paket->pts != AV_NOPTS_VALUE)
                paket->pts -= beginn;
            if (paket->dts != AV_NOPTS_VALUE)
                paket->dts -= beginn;
            av_packet_rescale_ts(paket, c->time_base, strom->time_base);
            paket->stream_index = strom->index;
            if (strom == videoStrom)
                videoBytes += paket->size;
            r = av_interleaved_write_frame(mux, paket);
            if (r < 0 && !serverwache.grund().isEmpty())
                return serverwache.grund();
            if (r < 0)
                return w.art == Art::Rtmp ? QStringLiteral("Der Streaming-Server ist nicht mehr erreichbar (%1).").arg(avText(r))
                                          : QStringLiteral("Der Transportstrom lässt sich nicht weiterschreiben (%1).").arg(avText(r));
        }
        return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? QString()
                                                        : QStringLiteral("Der Encoder versagt (%1).").arg(avText(r));
    }

    // The sound up to the end of video frame n: silence or a 1 kHz tone at
    // -20 dBFS, 48 samples to its period.
    QString tonBis(qint64 n)
    {
        if (!ton)
            return {};
        const qint64 bis = (n + 1) * tonProbenrate / w.format.bilder;
        while (tonProben + tonBild->nb_samples <= bis) {
            if (av_frame_make_writable(tonBild) < 0)
                return QStringLiteral("Kein Speicher für den Ton.");
            for (int i = 0; i < tonBild->nb_samples; ++i) {
                const double wert =
                    w.ton == Ton::Ton1kHz ? 0.1 * std::sin(2 * M_PI * double((tonProben + i) % 48) / 48.0) : 0.0;
                if (ton->sample_fmt == AV_SAMPLE_FMT_S16)
                    reinterpret_cast<int16_t *>(tonBild->data[0])[i] = int16_t(std::lround(wert * 32767));
                else
                    reinterpret_cast<float *>(tonBild->data[0])[i] = float(wert);
            }
            tonBild->pts = tonProben;
            tonProben += tonBild->nb_samples;
            if (const QString warum = kodieren(ton, tonBild, tonStrom); !warum.isEmpty())
                return warum;
        }
        return {};
    }

    // How far the stream is ahead of frame n's decode time: the multiplexer
    // sends a frame up to its delay early, and falls behind when the channel
    // is over-full (an encoder above its rate) or the reader was away.
    double vorsprung(qint64 n) const
    {
        return raten.mux.verzugMs / 1000.0 + double(n - erste - abschnittBild) / w.format.bilder
               - double(abschnittBytes) * 8 / double(raten.ts);
    }

    QString bildKodieren(const QByteArray &rahmen, qint64 nummer)
    {
        {
            std::lock_guard<std::mutex> sperre(k.m_schutz);
            const QByteArray neu = sdt::dvbText(k.m_name);
            if (neu != name) {
                name = neu;
                // In turn, never the version of the one sent before, nor
                // that of the multiplexer's own SDT.
                do
                    sdtVersion = (sdtVersion + 1) & 31;
                while (sdtVersion == eigeneVersion);
            }
        }
        if (erste < 0)
            erste = nummer;
        if (ts()) {
            const double v = vorsprung(nummer);
            if (v > raten.mux.verzugMs / 1000.0 + 1.0) {
                if (QString warum = neuerAbschnitt(nummer); !warum.isEmpty())
                    return warum;
            } else if (v < std::min(raten.mux.verzugMs / 2000.0, raten.mux.vbvSekunden * raten.video / raten.ts)) {
                // The frame would come too late: it is left out, whole,
                // before it is encoded; the sound goes on.
                std::lock_guard<std::mutex> sperre(k.m_schutz);
                ++k.m_messung.ausgelassen;
                return tonBis(nummer - erste);
            }
        }
        const y4m::Format &f = w.format;
        if (av_frame_make_writable(bild) < 0)
            return QStringLiteral("Kein Speicher für ein Bild des Videos.");
        const char *quelle = rahmen.constData();
        const int breiten[3] = {f.breite, f.chromaBreite(), f.chromaBreite()};
        const int hoehen[3] = {f.hoehe, f.chromaHoehe(), f.chromaHoehe()};
        for (int ebene = 0; ebene < 3; ++ebene)
            for (int y = 0; y < hoehen[ebene]; ++y, quelle += breiten[ebene])
                std::memcpy(bild->data[ebene] + qsizetype(y) * bild->linesize[ebene], quelle, size_t(breiten[ebene]));
        bild->pts = nummer - erste;
        bild->pict_type = neuerSchluessel ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        neuerSchluessel = false;
        if (QString warum = kodieren(video, bild, videoStrom); !warum.isEmpty())
            return warum;
        if (QString warum = tonBis(nummer - erste); !warum.isEmpty())
            return warum;
        if (QString warum = ausgeben(); !warum.isEmpty())
            return warum;
        messen();
        return {};
    }

    // A frame's packets to the file or pipe: the encoder waits for room
    // rather than cut the stream.
    QString ausgeben()
    {
        if (!datei || stueck.isEmpty())
            return {};
        if (datei->platz([this] { return k.ende(); }))
            datei->schreiben(stueck);
        stueck.clear();
        return datei->fehler();
    }

    void messen()
    {
        const qint64 jetzt = uhr.elapsed();
        if (!proben.empty() && jetzt - std::get<0>(proben.back()) < 1000)
            return;
        proben.emplace_back(jetzt, tsBytes, videoBytes);
        while (proben.size() > 11)
            proben.pop_front();
        const auto &[t0, ts0, v0] = proben.front();
        const auto &[t1, ts1, v1] = proben.back();
        if (t1 <= t0)
            return;
        std::lock_guard<std::mutex> sperre(k.m_schutz);
        k.m_messung.ts = (ts1 - ts0) * 8000 / (t1 - t0);
        k.m_messung.video = (v1 - v0) * 8000 / (t1 - t0);
    }

    // The encoders' last frames and the multiplexer's end.
    void schliessen()
    {
        if (!kopfGeschrieben)
            return;
        kodieren(video, nullptr, videoStrom);
        if (ton)
            kodieren(ton, nullptr, tonStrom);
        muxSchliessen();
        if (netz)
            avio_flush(netz);
        ausgeben();
    }
};

Kodierer::Kodierer(const sendeweg::Weg &w, const QString &name) : m_weg(w), m_name(name)
{
    // What goes wrong is said in German by whoever runs the stream; the
    // libraries' own lines would only repeat it in English.
    av_log_set_level(AV_LOG_FATAL);
    avformat_network_init();
    m_faden = std::thread(&Kodierer::laufen, this);
}

Kodierer::~Kodierer()
{
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        m_ende = true;
    }
    m_signal.notify_all();
    if (m_faden.joinable())
        m_faden.join();
}

bool Kodierer::ende() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_ende;
}

void Kodierer::laufen()
{
    Lauf lauf(*this);
    QString warum = lauf.oeffnen();
    while (warum.isEmpty()) {
        std::pair<QByteArray, qint64> bild;
        {
            std::unique_lock<std::mutex> sperre(m_schutz);
            m_signal.wait(sperre, [this] { return m_ende || !m_warteschlange.empty(); });
            if (m_warteschlange.empty())
                break;
            bild = std::move(m_warteschlange.front());
            m_warteschlange.pop_front();
        }
        warum = lauf.bildKodieren(bild.first, bild.second);
    }
    if (warum.isEmpty())
        lauf.schliessen();
    std::lock_guard<std::mutex> sperre(m_schutz);
    if (!warum.isEmpty() && !m_ende)
        m_fehler = warum.startsWith(QLatin1String("Das Video endet.")) ? warum : QStringLiteral("Das Video endet. ") + warum;
}

bool Kodierer::bildSchreiben(const QByteArray &rahmen, qint64 nummer)
{
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        if (!m_fehler.isEmpty() || m_warteschlange.size() >= maxWartend)
            return false;
        m_warteschlange.emplace_back(rahmen, nummer);
    }
    m_signal.notify_one();
    return true;
}

QString Kodierer::fehler() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_fehler;
}

void Kodierer::dienstName(const QString &name)
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    m_name = name;
}

QString Kodierer::stoerung() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_stoerung;
}

Kodierer::Messung Kodierer::messung() const
{
    std::lock_guard<std::mutex> sperre(m_schutz);
    return m_messung;
}

QString Kodierer::stand() const
{
    const Messung m = messung();
    if (m_weg.art == Art::Rtmp)
        return QStringLiteral("RTMP, Video %1").arg(sendeweg::rateText(m.video));
    const QString stand = QStringLiteral("TS %1 (Soll %2), Video %3")
                              .arg(sendeweg::rateText(m.ts), sendeweg::rateText(sendeweg::muxRate(m_weg)), sendeweg::rateText(m.video));
    const QString ausgelassen = m.ausgelassen ? stand + QStringLiteral(", %1 Bilder ausgelassen").arg(m.ausgelassen) : stand;
    const QString warum = stoerung();
    return warum.isEmpty() ? ausgelassen : ausgelassen + QStringLiteral(", nicht gesendet: ") + warum;
}
