#pragma once
// FFmpeg's objects owned as C++ owns: each with the function that frees it,
// so that whatever path a stream ends on (an error halfway through its
// set-up included) gives back all it took. Only for the modules with FFmpeg
// behind them (the encoder, the live input).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

#include <memory>

namespace avbesitz {

struct CodecFrei
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct BildFrei
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PaketFrei
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
// A connection libavformat opened (avio_open2): closed.
struct VerbindungFrei
{
    void operator()(AVIOContext *io) const { avio_closep(&io); }
};
// A context over our own write function (avio_alloc_context), with its buffer.
struct EigenFrei
{
    void operator()(AVIOContext *io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
// A multiplexer; its connection is owned apart.
struct MuxFrei
{
    void operator()(AVFormatContext *m) const { avformat_free_context(m); }
};

// A demuxer avformat_open_input opened, with its connection.
struct DemuxFrei
{
    void operator()(AVFormatContext *d) const { avformat_close_input(&d); }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFrei>;
using Bild = std::unique_ptr<AVFrame, BildFrei>;
using Paket = std::unique_ptr<AVPacket, PaketFrei>;
using Verbindung = std::unique_ptr<AVIOContext, VerbindungFrei>;
using Eigen = std::unique_ptr<AVIOContext, EigenFrei>;
using Mux = std::unique_ptr<AVFormatContext, MuxFrei>;
using Demux = std::unique_ptr<AVFormatContext, DemuxFrei>;

// Options for an open call: freed with whatever the call left in them. An
// option that found no memory is remembered, for the caller to refuse the
// call rather than open with less than asked.
struct Optionen
{
    AVDictionary *d = nullptr;
    bool mangel = false;
    Optionen() = default;
    Optionen(const Optionen &) = delete;
    Optionen &operator=(const Optionen &) = delete;
    ~Optionen() { av_dict_free(&d); }
    void setzen(const char *schluessel, const char *wert) { mangel |= av_dict_set(&d, schluessel, wert, 0) < 0; }
    void setzen(const char *schluessel, int64_t wert) { mangel |= av_dict_set_int(&d, schluessel, wert, 0) < 0; }
};

} // namespace avbesitz
