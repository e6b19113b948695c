/*
 * Takes raw pictures and sound from callers and turns them into an encoded, multiplexed stream on
 * a thread of its own. Callers append to buffers guarded by m_schutz; laufen takes one picture
 * with the sound gathered so far and hands both to a Lauf, which must be opened before its first
 * picture and closed after its last. Picture numbers are the clock: sound is made up to the end of
 * the picture just handled, so gaps in the numbers become gaps in the video while the sound runs
 * through. A reason returned as text ends the loop; an empty string means success.
 */
#include "kodierer.h"

#include "video/kodierer_lauf.h"
#include "video/kodierer_teile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace kodierteile;
using sendeweg::Art;
using sendeweg::Ton;

using Lauf = Kodierer::Lauf;

// The order matters: the multiplexer copies its stream parameters from the opened encoders and,
// for a transport stream, writes through the output opened before it. The first step that fails
// returns its reason.
QString Lauf::oeffnen()
{
    QString fehler;
    const std::optional<sendeweg::Raten> r = sendeweg::raten(w, &fehler);
    if (!r)
        return fehler;
    raten = *r;
    format = av_guess_format(ts() ? "mpegts" : "flv", nullptr, nullptr);
    if (!format)
        return QStringLiteral("Der Multiplexer fehlt im installierten libavformat.");
    if (const QString warum = encoderOeffnen(); !warum.isEmpty())
        return warum;
    if (const QString warum = ausgangOeffnen(); !warum.isEmpty())
        return warum;
    paket.reset(av_packet_alloc());
    if (!paket)
        return QStringLiteral("Kein Speicher für den Encoder.");
    // messen takes its sample times from this clock.
    uhr.start();
    return muxOeffnen(false);
}

// Encodes f (nullptr: the rest at the end) and multiplexes what comes out,
// its time counted from the piece's beginning.
QString Lauf::kodieren(AVCodecContext *c, AVFrame *f, AVStream *strom)
{
    int r = avcodec_send_frame(c, f);
    if (r < 0 && r != AVERROR_EOF)
        return QStringLiteral("Der Encoder versagt (%1).").arg(avText(r));
    // The start of the piece is counted in pictures for video and in samples for sound, the units
    // of the encoders' time stamps, so it must be subtracted before the rescaling below.
    const qint64 beginn = c == video.get() ? abschnittBild : abschnittTon;
    while ((r = avcodec_receive_packet(c, paket.get())) >= 0) {
        if (paket->pts != AV_NOPTS_VALUE)
            paket->pts -= beginn;
        if (paket->dts != AV_NOPTS_VALUE)
            paket->dts -= beginn;
        av_packet_rescale_ts(paket.get(), c->time_base, strom->time_base);
        paket->stream_index = strom->index;
        if (strom == videoStrom)
            videoBytes += paket->size;
        r = av_interleaved_write_frame(mux.get(), paket.get());
        // The server watch can itself break off the write; its reason then says more than libav's
        // error code.
        if (r < 0 && !serverwache.grund().isEmpty())
            return serverwache.grund();
        if (r < 0)
            return w.art == Art::Rtmp ? QStringLiteral("Der Streaming-Server ist nicht mehr erreichbar (%1).").arg(avText(r))
                                      : QStringLiteral("Der Transportstrom lässt sich nicht weiterschreiben (%1).").arg(avText(r));
    }
    // EAGAIN means the encoder wants more input, EOF that it is drained; both are the normal way
    // out of the loop.
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? QString()
                                                    : QStringLiteral("Der Encoder versagt (%1).").arg(avText(r));
}

void Lauf::tonNehmen(const QByteArray &proben)
{
    // Half a second of samples. Beyond that the oldest go first, so the sound cannot fall further
    // and further behind the picture.
    constexpr qsizetype hoechstens = tonProbenrate / 2 * qsizetype(sizeof(float));
    tonVorrat.remove(0, tonAb);
    tonAb = 0;
    tonVorrat += proben;
    if (tonVorrat.size() > hoechstens)
        tonVorrat.remove(0, tonVorrat.size() - hoechstens);
}

// Unlike outside sound, an identification is not shortened here: what has sounded is cut off the
// front and the new one queues behind the remainder.
void Lauf::kennungNehmen(const QByteArray &proben)
{
    if (proben.isEmpty())
        return;
    // A new identification follows what still sounds of the last one.
    kennungVorrat.remove(0, kennungAb);
    kennungAb = 0;
    kennungVorrat += proben;
}

// The sound up to the end of video frame n: what came from outside, else
// silence or a 1 kHz tone at -20 dBFS, 48 samples to its period; the
// identification over it, or in its place while it sounds.
QString Lauf::tonBis(qint64 n)
{
    if (!ton)
        return {};
    // Counted from the first picture each time rather than added up, so rounding does not
    // accumulate. At 25 pictures and 48000 samples a second, picture 0 ends at sample 1920: with
    // 1024 samples to a sound frame one is encoded, as a second would end at 2048. Picture 1 ends
    // at 3840 and brings two more.
    const qint64 bis = (n + 1) * tonProbenrate / w.format.bilder;
    while (tonProben + tonBild->nb_samples <= bis) {
        // The encoder may still hold a reference to the buffer sent last; writing into it would
        // alter sound not yet encoded.
        if (av_frame_make_writable(tonBild.get()) < 0)
            return QStringLiteral("Kein Speicher für den Ton.");
        for (int i = 0; i < tonBild->nb_samples; ++i) {
            double wert = w.ton == Ton::Ton1kHz ? 0.1 * std::sin(2 * M_PI * double((tonProben + i) % 48) / 48.0) : 0.0;
            // Decided sample by sample: when the supply runs dry within a frame, the test tone or
            // silence fills the remainder.
            if (tonAb + qsizetype(sizeof(float)) <= tonVorrat.size()) {
                float probe;
                std::memcpy(&probe, tonVorrat.constData() + tonAb, sizeof probe);
                tonAb += sizeof probe;
                wert = std::clamp(double(probe), -1.0, 1.0);
            }
            if (kennungAb + qsizetype(sizeof(float)) <= kennungVorrat.size()) {
                float probe;
                std::memcpy(&probe, kennungVorrat.constData() + kennungAb, sizeof probe);
                kennungAb += sizeof probe;
                // The sum is limited again, since two valid samples can exceed full scale: 0.8 and
                // 0.5 give 1.0, not 1.3.
                wert = std::clamp((w.kennton.allein ? 0.0 : wert) + double(probe), -1.0, 1.0);
            }
            if (ton->sample_fmt == AV_SAMPLE_FMT_S16)
                reinterpret_cast<int16_t *>(tonBild->data[0])[i] = int16_t(std::lround(wert * 32767));
            else
                reinterpret_cast<float *>(tonBild->data[0])[i] = float(wert);
        }
        // An identification that has sounded is let go.
        if (kennungAb > 0 && kennungAb >= kennungVorrat.size()) {
            kennungVorrat.clear();
            kennungAb = 0;
        }
        tonBild->pts = tonProben;
        tonProben += tonBild->nb_samples;
        if (const QString warum = kodieren(ton.get(), tonBild.get(), tonStrom); !warum.isEmpty())
            return warum;
    }
    return {};
}

// How far the stream is ahead of frame n's decode time: the multiplexer
// sends a frame up to its delay early, and falls behind when the channel
// is over-full (an encoder above its rate) or the reader was away.
double Lauf::vorsprung(qint64 n) const
{
    // With a delay of 700 ms, 50 pictures into the piece at 25 a second and 1.9 s worth of bytes
    // sent, the lead is 0.7 + 2.0 - 1.9 = 0.8 s. Sending bytes lowers it, passing time raises it.
    return raten.mux.verzugMs / 1000.0 + double(n - erste - abschnittBild) / w.format.bilder
           - double(abschnittBytes) * 8 / double(raten.ts);
}

QString Lauf::bildKodieren(const QByteArray &rahmen, qint64 nummer)
{
    {
        // The name is set from another thread, so it is read under the lock; the block releases it
        // before encoding begins.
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
    // The first picture to arrive defines time zero, whatever its number.
    if (erste < 0)
        erste = nummer;
    if (ts()) {
        // More than a second above the configured delay means the output stood still while
        // pictures went on, so a new piece begins. The lower bound is the smaller of half the
        // delay and the time the channel needs for a full VBV buffer: 0.5 s of video at 4 Mbit/s
        // takes 0.4 s at 5 Mbit/s.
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
    if (av_frame_make_writable(bild.get()) < 0)
        return QStringLiteral("Kein Speicher für ein Bild des Videos.");
    // The source planes lie packed without gaps, while libav's rows may be padded, hence the copy
    // row by row. rahmen must hold all three planes in the size of w.format.
    const char *quelle = rahmen.constData();
    const int breiten[3] = {f.breite, f.chromaBreite(), f.chromaBreite()};
    const int hoehen[3] = {f.hoehe, f.chromaHoehe(), f.chromaHoehe()};
    for (int ebene = 0; ebene < 3; ++ebene)
        for (int y = 0; y < hoehen[ebene]; ++y, quelle += breiten[ebene])
            std::memcpy(bild->data[ebene] + qsizetype(y) * bild->linesize[ebene], quelle, size_t(breiten[ebene]));
    bild->pts = nummer - erste;
    // A new piece asks for an intra picture, so that a receiver can begin decoding there. The
    // frame object is reused, so the type must be set back for the next one.
    bild->pict_type = neuerSchluessel ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    neuerSchluessel = false;
    if (QString warum = kodieren(video.get(), bild.get(), videoStrom); !warum.isEmpty())
        return warum;
    if (QString warum = tonBis(nummer - erste); !warum.isEmpty())
        return warum;
    if (QString warum = ausgeben(); !warum.isEmpty())
        return warum;
    messen();
    return {};
}

void Lauf::messen()
{
    const qint64 jetzt = uhr.elapsed();
    // Samples lie at least a second apart and eleven are kept, so the rates span ten intervals.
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
    // Bytes times 8000 over milliseconds gives bit/s: 1250000 bytes in 10000 ms are 1000000 bit/s.
    k.m_messung.ts = (ts1 - ts0) * 8000 / (t1 - t0);
    k.m_messung.video = (v1 - v0) * 8000 / (t1 - t0);
}

// The encoders' last frames and the multiplexer's end.
void Lauf::schliessen()
{
    // Without a written header there is no multiplexer to take the last packets.
    if (!kopfGeschrieben)
        return;
    kodieren(video.get(), nullptr, videoStrom);
    if (ton)
        kodieren(ton.get(), nullptr, tonStrom);
    // The trailer follows the drained encoders, and the flushes follow the trailer, as each step
    // can still produce bytes for the next.
    muxSchliessen();
    if (netz)
        avio_flush(netz.get());
    ausgeben();
}

Kodierer::Kodierer(const sendeweg::Weg &w, const QString &name) : m_weg(w), m_name(name)
{
    // What goes wrong is said in German by whoever runs the stream; the
    // libraries' own lines go to stderr beside it, for whoever looks closer.
    libavProtokoll();
    avformat_network_init();
    // Started last, when the members the thread uses are all constructed.
    m_faden = std::thread(&Kodierer::laufen, this);
}

Kodierer::~Kodierer()
{
    {
        // Set under the lock so that the thread cannot miss the signal between testing its
        // condition and going to sleep. Blocked libav calls learn of the end through ende().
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
        QByteArray ton, kennung;
        {
            std::unique_lock<std::mutex> sperre(m_schutz);
            // After the end is asked for, pictures still waiting are encoded first; the loop
            // leaves once the queue is empty.
            m_signal.wait(sperre, [this] { return m_ende || !m_warteschlange.empty(); });
            if (m_warteschlange.empty())
                break;
            bild = std::move(m_warteschlange.front());
            m_warteschlange.pop_front();
            // Taken out under the lock and encoded without it, so callers do not wait for the
            // encoder.
            ton = std::exchange(m_ton, QByteArray());
            kennung = std::exchange(m_kennung, QByteArray());
        }
        lauf.tonNehmen(ton);
        lauf.kennungNehmen(kennung);
        warum = lauf.bildKodieren(bild.first, bild.second);
    }
    if (warum.isEmpty())
        lauf.schliessen();
    std::lock_guard<std::mutex> sperre(m_schutz);
    // Errors that come once the end was asked for are not reported. The prefix is added only where
    // the reason lacks it.
    if (!warum.isEmpty() && !m_ende)
        m_fehler = warum.startsWith(QLatin1String("Das Video endet.")) ? warum : QStringLiteral("Das Video endet. ") + warum;
}

void Kodierer::tonSchreiben(const QByteArray &proben)
{
    // One second at most, the oldest samples giving way.
    constexpr qsizetype hoechstens = tonProbenrate * qsizetype(sizeof(float));
    std::lock_guard<std::mutex> sperre(m_schutz);
    m_ton += proben;
    if (m_ton.size() > hoechstens)
        m_ton.remove(0, m_ton.size() - hoechstens);
}

void Kodierer::kennungSchreiben(const QByteArray &proben)
{
    // A minute at most: an identification is a few seconds.
    constexpr qsizetype hoechstens = 60 * tonProbenrate * qsizetype(sizeof(float));
    std::lock_guard<std::mutex> sperre(m_schutz);
    // A block that does not fit is refused whole, as cutting it would garble the identification.
    if (m_kennung.size() + proben.size() <= hoechstens)
        m_kennung += proben;
}

// True means queued, not yet encoded. False means the picture was dropped, because the queue is
// full or the stream has ended with an error.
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
    // messung() and stoerung() each take the lock themselves; holding it here would block, as the
    // mutex is not recursive.
    const Messung m = messung();
    if (m_weg.art == Art::Rtmp)
        return QStringLiteral("RTMP, Video %1").arg(sendeweg::rateText(m.video));
    const QString stand = QStringLiteral("TS %1 (Soll %2), Video %3")
                              .arg(sendeweg::rateText(m.ts), sendeweg::rateText(sendeweg::muxRate(m_weg)), sendeweg::rateText(m.video));
    const QString ausgelassen = m.ausgelassen ? stand + QStringLiteral(", %1 Bilder ausgelassen").arg(m.ausgelassen) : stand;
    const QString warum = stoerung();
    return warum.isEmpty() ? ausgelassen : ausgelassen + QStringLiteral(", nicht gesendet: ") + warum;
}
