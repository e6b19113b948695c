#include "dekodierung.h"

#include "video/kodierer_teile.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace dekodierung {
namespace {

using kodierteile::avText;

// The stream to show: the first video stream of the programme asked for
// (by service id or name), or of the first programme, or the first of all.
int stromWaehlen(AVFormatContext *fc, const QString &dienst, QString *fehler)
{
    const auto ersterVideostrom = [&](const unsigned *indizes, unsigned anzahl) {
        for (unsigned i = 0; i < anzahl; ++i)
            if (fc->streams[indizes[i]]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                return int(indizes[i]);
        return -1;
    };
    if (!dienst.isEmpty()) {
        bool zahl = false;
        const int id = dienst.toInt(&zahl);
        for (unsigned p = 0; p < fc->nb_programs; ++p) {
            const AVProgram *prog = fc->programs[p];
            const AVDictionaryEntry *name = av_dict_get(prog->metadata, "service_name", nullptr, 0);
            if ((zahl && prog->id == id) || (name && QString::fromUtf8(name->value) == dienst)) {
                const int s = ersterVideostrom(prog->stream_index, prog->nb_stream_indexes);
                if (s < 0)
                    *fehler = QStringLiteral("Das Programm „%1“ der Zuspielung hat kein Bild.").arg(dienst);
                return s;
            }
        }
        *fehler = QStringLiteral("In der Zuspielung gibt es kein Programm „%1“ (%2 Programme).").arg(dienst).arg(fc->nb_programs);
        return -1;
    }
    int s = -1;
    if (fc->nb_programs > 0)
        s = ersterVideostrom(fc->programs[0]->stream_index, fc->programs[0]->nb_stream_indexes);
    for (unsigned i = 0; s < 0 && i < fc->nb_streams; ++i)
        if (fc->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            s = int(i);
    if (s < 0)
        *fehler = QStringLiteral("Die Zuspielung hat kein Bild.");
    return s;
}

bool zuGross(int breite, int hoehe)
{
    return breite > breitesteQuelle || hoehe > hoechsteQuelle;
}

QString zuGrossText(int breite, int hoehe)
{
    return QStringLiteral("Das Bild der Zuspielung ist mit %1 x %2 Punkten größer als die größten %3 x %4.")
        .arg(breite)
        .arg(hoehe)
        .arg(breitesteQuelle)
        .arg(hoechsteQuelle);
}

// FNV-1a over every eighth row of the first plane's visible bytes, every
// fourth: the
// same picture gives the same digest, a moving one almost never does.
quint64 kennung(const AVFrame &f)
{
    quint64 h = 1469598103934665603ULL;
    const int sichtbar = av_image_get_linesize(AVPixelFormat(f.format), f.width, 0);
    const int bytes = std::min(f.linesize[0] > 0 ? f.linesize[0] : 0, std::max(0, sichtbar));
    for (int y = 0; y < f.height; y += 8) {
        const uint8_t *zeile = f.data[0] + ptrdiff_t(y) * f.linesize[0];
        for (int x = 0; x < bytes; x += 4) {
            h ^= zeile[x];
            h *= 1099511628211ULL;
        }
    }
    return h;
}

struct Speicher
{
    const uint8_t *daten;
    size_t laenge, ab = 0;

    static int lesen(void *selbst, uint8_t *ziel, int groesse)
    {
        auto *s = static_cast<Speicher *>(selbst);
        const size_t n = std::min(size_t(std::max(groesse, 0)), s->laenge - s->ab);
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(ziel, s->daten + s->ab, n);
        s->ab += n;
        return int(n);
    }
};

} // namespace

Quelle::~Quelle()
{
    for (SwsContext *s : m_skalierer)
        sws_freeContext(s);
    swr_free(&m_wandler);
}

void Quelle::tonOeffnen()
{
    // The first sound of the picture's programme; a sound that cannot be
    // decoded leaves the picture without one, never the input.
    AVFormatContext *fc = m_demux.get();
    int s = -1;
    for (unsigned p = 0; p < fc->nb_programs && s < 0; ++p) {
        const AVProgram *prog = fc->programs[p];
        const unsigned *anfang = prog->stream_index;
        const unsigned *ende = anfang + prog->nb_stream_indexes;
        if (std::find(anfang, ende, unsigned(m_strom)) == ende)
            continue;
        for (const unsigned *i = anfang; i < ende && s < 0; ++i)
            if (fc->streams[*i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
                s = int(*i);
    }
    if (s < 0 && fc->nb_programs == 0)
        s = av_find_best_stream(fc, AVMEDIA_TYPE_AUDIO, -1, m_strom, nullptr, 0);
    if (s < 0)
        return;
    const AVCodec *codec = avcodec_find_decoder(fc->streams[s]->codecpar->codec_id);
    avbesitz::Codec c(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!c || avcodec_parameters_to_context(c.get(), fc->streams[s]->codecpar) < 0)
        return;
    c->pkt_timebase = fc->streams[s]->time_base;
    if (avcodec_open2(c.get(), codec, nullptr) < 0)
        return;
    m_tonCodec = std::move(c);
    m_tonStrom = s;
    fc->streams[s]->discard = AVDISCARD_DEFAULT;
}

void Quelle::tonWandeln(const AVFrame &f, const Ton &ton)
{
    if (!m_wandler) {
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        if (swr_alloc_set_opts2(&m_wandler, &mono, AV_SAMPLE_FMT_FLT, Bildausgang::tonProbenrate, const_cast<AVChannelLayout *>(&f.ch_layout),
                                AVSampleFormat(f.format), f.sample_rate, 0, nullptr) < 0
            || swr_init(m_wandler) < 0) {
            swr_free(&m_wandler);
            m_tonStrom = -1; // no sound rather than one converted wrongly
            return;
        }
    }
    // At most a second's samples from one frame of sound.
    m_proben.resize(Bildausgang::tonProbenrate);
    uint8_t *aus[1] = {reinterpret_cast<uint8_t *>(m_proben.data())};
    const int n = swr_convert(m_wandler, aus, int(m_proben.size()), const_cast<const uint8_t **>(f.extended_data),
                              f.nb_samples);
    if (n > 0)
        ton(m_proben.data(), n);
}

QString Quelle::oeffnen(avbesitz::Demux demux, const QByteArray &url, const char *format, const char *protokolle,
                        const QString &dienst)
{
    avbesitz::Optionen o;
    o.setzen("protocol_whitelist", protokolle);
    o.setzen("probesize", probeBytes);
    o.setzen("analyzeduration", probeMikros);
    o.setzen("max_streams", hoechstensStroeme);
    // A datagram input is read in the input's own thread, with the kernel's
    // buffer for the decoder's pauses (a second and more of a DATV stream):
    // libavformat's own receiving thread is cancelled at the end, which
    // leaves a little of its memory behind each time.
    o.setzen("fifo_size", int64_t(0));
    o.setzen("buffer_size", int64_t(4 * 1024 * 1024));
    if (o.mangel)
        return QStringLiteral("Kein Speicher für die Zuspielung.");
    const AVInputFormat *f = format ? av_find_input_format(format) : nullptr;
    if (format && !f)
        return QStringLiteral("Die Bibliotheken können kein %1 lesen.").arg(QString::fromLatin1(format));
    AVFormatContext *fc = demux.release();
    // On failure avformat_open_input frees the context itself.
    if (const int r = avformat_open_input(&fc, url.constData(), f, &o.d); r < 0)
        return QStringLiteral("Die Zuspielung lässt sich nicht öffnen (%1).").arg(avText(r));
    m_demux.reset(fc);
    if (const int r = avformat_find_stream_info(fc, nullptr); r < 0)
        return QStringLiteral("In der Zuspielung ist kein lesbarer Strom (%1).").arg(avText(r));
    QString fehler;
    m_strom = stromWaehlen(fc, dienst, &fehler);
    if (m_strom < 0)
        return fehler;
    for (unsigned i = 0; i < fc->nb_streams; ++i)
        if (int(i) != m_strom)
            fc->streams[i]->discard = AVDISCARD_ALL;
    const AVStream *st = fc->streams[m_strom];
    const AVCodecParameters *par = st->codecpar;
    const AVCodecDescriptor *art = avcodec_descriptor_get(par->codec_id);
    const QString name = art ? QString::fromLatin1(art->name).toUpper() : QStringLiteral("?");
    if (zuGross(par->width, par->height))
        return zuGrossText(par->width, par->height);
    const AVCodec *codec = avcodec_find_decoder(par->codec_id);
    if (!codec)
        return QStringLiteral("Die Zuspielung ist in %1 kodiert; das dekodieren die installierten Bibliotheken nicht.").arg(name);
    m_codec.reset(avcodec_alloc_context3(codec));
    m_paket.reset(av_packet_alloc());
    m_bild.reset(av_frame_alloc());
    if (!m_codec || !m_paket || !m_bild || avcodec_parameters_to_context(m_codec.get(), par) < 0)
        return QStringLiteral("Kein Speicher für den Dekoder der Zuspielung.");
    m_codec->pkt_timebase = st->time_base;
    m_codec->max_pixels = int64_t(breitesteQuelle) * hoechsteQuelle;
    // Two threads: enough for a 1080p stream in real time, few frames held.
    m_codec->thread_count = 2;
    if (const int r = avcodec_open2(m_codec.get(), codec, nullptr); r < 0)
        return QStringLiteral("Der Dekoder für %1 startet nicht (%2).").arg(name, avText(r));
    const AVRational rate = av_guess_frame_rate(fc, const_cast<AVStream *>(st), nullptr);
    m_format = QStringLiteral("%1 %2x%3").arg(name).arg(par->width).arg(par->height);
    if (rate.num > 0 && rate.den > 0)
        m_format += QStringLiteral(" %1 Bilder/s").arg(QString::number(av_q2d(rate), 'g', 4));
    tonOeffnen();
    if (m_tonCodec)
        if (const AVCodecDescriptor *t = avcodec_descriptor_get(m_tonCodec->codec_id))
            m_format += QStringLiteral(", Ton %1").arg(QString::fromLatin1(t->name).toUpper());
    return {};
}

int Quelle::schritt(const std::function<void(const AVFrame &)> &bild, QString *fehler, const Ton &ton)
{
    const int r = av_read_frame(m_demux.get(), m_paket.get());
    if (r < 0) {
        if (r != AVERROR_EOF)
            *fehler = QStringLiteral("Die Zuspielung ist abgerissen (%1).").arg(avText(r));
        return r;
    }
    {
        // Packets that make no picture for a while (a source that now sends
        // pictures too large for the decoder's limit, another codec, or its
        // picture under another stream after a new programme map): the
        // source is opened anew, and the opening says why.
        const qint64 jetzt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
        // Counted from the first packet after the last picture, or after a
        // silence: a source that was quiet has not failed meanwhile.
        if (m_fehlerSeit < 0 || jetzt - m_letztesPaket > fehlerMs)
            m_fehlerSeit = jetzt;
        m_letztesPaket = jetzt;
        if (jetzt - m_fehlerSeit >= fehlerMs) {
            av_packet_unref(m_paket.get());
            *fehler = QStringLiteral("Von der Zuspielung kommt seit %1 s kein Bild.").arg(fehlerMs / 1000);
            return AVERROR_INVALIDDATA;
        }
    }
    if (m_paket->stream_index == m_tonStrom && m_tonStrom >= 0) {
        const int gesendet = avcodec_send_packet(m_tonCodec.get(), m_paket.get());
        av_packet_unref(m_paket.get());
        while (gesendet >= 0 && avcodec_receive_frame(m_tonCodec.get(), m_bild.get()) == 0) {
            if (ton && m_tonStrom >= 0)
                tonWandeln(*m_bild, ton);
            av_frame_unref(m_bild.get());
        }
        return 0;
    }
    const bool unserer = m_paket->stream_index == m_strom;
    // A broken packet costs its picture, never the input.
    const int gesendet = unserer ? avcodec_send_packet(m_codec.get(), m_paket.get()) : -1;
    av_packet_unref(m_paket.get());
    if (gesendet < 0 && gesendet != AVERROR(EAGAIN))
        return 0;
    while (avcodec_receive_frame(m_codec.get(), m_bild.get()) == 0) {
        if (zuGross(m_bild->width, m_bild->height)) {
            *fehler = zuGrossText(m_bild->width, m_bild->height);
            av_frame_unref(m_bild.get());
            return AVERROR_INVALIDDATA;
        }
        // A decoder that refused the picture's size hands out empty frames.
        if (m_bild->width > 0 && m_bild->height > 0) {
            m_fehlerSeit = -1;
            bild(*m_bild);
        }
        av_frame_unref(m_bild.get());
    }
    return 0;
}

bool Quelle::vonVorn()
{
    avcodec_flush_buffers(m_codec.get());
    if (m_tonCodec)
        avcodec_flush_buffers(m_tonCodec.get());
    return avformat_seek_file(m_demux.get(), -1, INT64_MIN, 0, 0, 0) >= 0
           || av_seek_frame(m_demux.get(), m_strom, 0, AVSEEK_FLAG_BACKWARD) >= 0;
}

double Quelle::sekunden(const AVFrame &f) const
{
    const int64_t t = f.best_effort_timestamp;
    return t == AV_NOPTS_VALUE ? -1.0 : t * av_q2d(m_demux->streams[m_strom]->time_base);
}

std::optional<Zuspielbild> Quelle::umrechnen(const AVFrame &f, const QList<QSize> &groessen)
{
    if (f.width < 1 || f.height < 1 || !f.data[0])
        return std::nullopt;
    // The picture as it is seen: its pixels' own shape applied.
    const AVRational sar = f.sample_aspect_ratio.num > 0 && f.sample_aspect_ratio.den > 0 ? f.sample_aspect_ratio
                                                                                           : AVRational{1, 1};
    const double breit = std::clamp(f.width * av_q2d(sar), 1.0, 2.0 * breitesteQuelle);
    const QSize gesehen(std::max(1, int(std::lround(breit))), f.height);
    QList<QSize> ziele;
    for (const QSize &g : groessen)
        if (g.width() >= 2 && g.height() >= 2 && g.width() <= 8192 && g.height() <= 8192)
            ziele << g;
    if (ziele.isEmpty())
        ziele << gesehen;
    // The first fitted into the first size; the rest fitted to it, as the
    // picture box fits a picture.
    QList<QSize> masse;
    masse << gesehen.scaled(ziele.first(), Qt::KeepAspectRatio);
    for (qsizetype i = 1; i < ziele.size(); ++i)
        masse << masse.first().scaled(ziele[i], Qt::KeepAspectRatio);
    m_skalierer.resize(std::max(m_skalierer.size(), size_t(masse.size())), nullptr);
    Zuspielbild ergebnis;
    ergebnis.kennung = kennung(f);
    for (qsizetype i = 0; i < masse.size(); ++i) {
        const QSize m = masse[i].expandedTo(QSize(1, 1));
        SwsContext *&s = m_skalierer[size_t(i)];
        s = sws_getCachedContext(s, f.width, f.height, AVPixelFormat(f.format), m.width(), m.height(), AV_PIX_FMT_RGB32,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
        QImage bild(m, QImage::Format_RGB32);
        if (!s || bild.isNull())
            return std::nullopt;
        uint8_t *ziel[4] = {bild.bits(), nullptr, nullptr, nullptr};
        const int zeile[4] = {int(bild.bytesPerLine()), 0, 0, 0};
        if (sws_scale(s, f.data, f.linesize, 0, f.height, ziel, zeile) != m.height())
            return std::nullopt;
        if (i == 0)
            ergebnis.bild = bild;
        else
            ergebnis.weitere << bild;
    }
    return ergebnis;
}

int probe(const char *daten, size_t laenge)
{
    av_log_set_level(AV_LOG_QUIET);
    Speicher s{reinterpret_cast<const uint8_t *>(daten), laenge};
    constexpr int puffer = 32768;
    auto *p = static_cast<unsigned char *>(av_malloc(puffer));
    avbesitz::Eigen io(p ? avio_alloc_context(p, puffer, 0, &s, &Speicher::lesen, nullptr, nullptr) : nullptr);
    if (!io) {
        av_free(p);
        return 0;
    }
    avbesitz::Demux demux(avformat_alloc_context());
    if (!demux)
        return 0;
    demux->pb = io.get();
    demux->flags |= AVFMT_FLAG_CUSTOM_IO;
    dekodierung::Quelle quelle;
    if (!quelle.oeffnen(std::move(demux), QByteArray(), nullptr, "none", QString()).isEmpty())
        return 0;
    int bilder = 0;
    QString fehler;
    // As many packets as the bytes could hold: the input ends.
    for (size_t n = 0; n < laenge + 16; ++n)
        if (quelle.schritt([&](const AVFrame &f) { bilder += quelle.umrechnen(f, {QSize(720, 576), QSize(320, 240)}) ? 1 : 0; },
                           &fehler, [](const float *, int) {})
            < 0)
            break;
    return bilder;
}

} // namespace dekodierung
