// The encoder's way out: the connection (UDP, SRT, the streaming server) or
// the file, the multiplexer, and the transport stream's packets after it:
// the renamed SDT, the stream's own continuity counters, the PCR kept within
// its limit, the datagrams and the send errors said.

#include "video/kodierer_lauf.h"

#include "video/kodierer_teile.h"
#include "video/tdt.h"

#include <QThread>

using namespace kodierteile;
using sendeweg::Codec;
using sendeweg::netzZiel;

namespace {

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

const QString keinSpeicher = QStringLiteral("Kein Speicher für den Multiplexer.");

} // namespace

using Lauf = Kodierer::Lauf;

int Lauf::unterbrechen(void *kodierer)
{
    return static_cast<Kodierer *>(kodierer)->ende();
}

int Lauf::rtmpUnterbrechen(void *lauf)
{
    auto *l = static_cast<Lauf *>(lauf);
    return l->k.ende() || l->serverwache.zuViel();
}

int Lauf::tsSchreiben(void *lauf, uint8_t *daten, int laenge)
{
    return static_cast<Lauf *>(lauf)->tsPakete(reinterpret_cast<const char *>(daten), laenge);
}

QString Lauf::ausgangOeffnen()
{
    if (!ts())
        return {}; // the multiplexer opens its own connection
    if (netzZiel(w.ziel)) {
        AVIOInterruptCB unterbrechung{&Lauf::unterbrechen, &k};
        AVIOContext *io = nullptr;
        const int r = avio_open2(&io, netzUrl(w.ziel).constData(), AVIO_FLAG_WRITE, &unterbrechung, nullptr);
        netz.reset(io);
        if (r < 0)
            return QStringLiteral("„%1“ lässt sich nicht öffnen (%2).").arg(w.ziel, avText(r));
    } else {
        // A second of packets may wait for a slow reader; then the encoder
        // waits, and frames are left out before they are encoded, never
        // packets after.
        datei = std::make_unique<Videoausgang>(w.ziel, QByteArray(), -1, QByteArray(), size_t(w.format.bilder));
        // A named pipe's stream begins when its reader comes, with the
        // frames from then on.
        while (!datei->offen() && datei->fehler().isEmpty() && !k.ende())
            QThread::msleep(20);
        if (!datei->fehler().isEmpty())
            return datei->fehler();
        std::lock_guard<std::mutex> sperre(k.m_schutz);
        k.m_warteschlange.clear();
    }
    pcrVorzug.emplace(w.pmtPid, raten.ts, raten.mux.pcrGrenzeMs);
    auto *puffer = static_cast<unsigned char *>(av_malloc(datagrammBytes));
    if (!puffer)
        return keinSpeicher;
    eigen.reset(avio_alloc_context(puffer, datagrammBytes, 1, this, nullptr, &Lauf::tsSchreiben, nullptr));
    if (!eigen) {
        av_free(puffer);
        return keinSpeicher;
    }
    return {};
}

QString Lauf::muxOeffnen(bool diskontinuitaet)
{
    {
        AVFormatContext *m = nullptr;
        if (avformat_alloc_output_context2(&m, format, nullptr, nullptr) < 0 || !m)
            return keinSpeicher;
        mux.reset(m);
    }
    mux->interrupt_callback = {&Lauf::unterbrechen, &k};
    mux->max_delay = ts() ? raten.mux.verzugMs * 1000 : rtmpVerzugUs;
    videoStrom = avformat_new_stream(mux.get(), nullptr);
    if (!videoStrom || avcodec_parameters_from_context(videoStrom->codecpar, video.get()) < 0)
        return keinSpeicher;
    videoStrom->id = w.videoPid;
    videoStrom->time_base = video->time_base;
    videoStrom->sample_aspect_ratio = video->sample_aspect_ratio;
    if (ton) {
        tonStrom = avformat_new_stream(mux.get(), nullptr);
        if (!tonStrom || avcodec_parameters_from_context(tonStrom->codecpar, ton.get()) < 0)
            return keinSpeicher;
        tonStrom->id = w.audioPid;
        tonStrom->time_base = ton->time_base;
    }
    avbesitz::Optionen optionen;
    if (!ts()) {
        avbesitz::Optionen io;
        io.setzen("rw_timeout", "5000000");
        if (io.mangel)
            return keinSpeicher;
        mux->interrupt_callback = {&Lauf::rtmpUnterbrechen, this};
        serverwache.beginnen(sendeweg::rtmpPort(w.ziel));
        AVIOContext *verbindung = nullptr;
        const int r = avio_open2(&verbindung, w.ziel.toUtf8().constData(), AVIO_FLAG_WRITE, &mux->interrupt_callback, &io.d);
        rtmp.reset(verbindung);
        if (r < 0)
            return !serverwache.grund().isEmpty()
                       ? serverwache.grund()
                       : QStringLiteral("Der Streaming-Server nimmt das Video nicht an (%1).").arg(avText(r));
        mux->pb = rtmp.get();
        optionen.setzen("flvflags", "no_duration_filesize");
    } else {
        mux->pb = eigen.get();
        mux->flags |= AVFMT_FLAG_CUSTOM_IO;
        const sendeweg::Multiplex &m = raten.mux;
        optionen.setzen("muxrate", raten.ts);
        optionen.setzen("pcr_period", m.pcrPeriodeMs);
        optionen.setzen("pat_period", QByteArray::number(m.patPeriodeS).constData());
        optionen.setzen("sdt_period", QByteArray::number(m.sdtPeriodeS).constData());
        optionen.setzen("mpegts_service_type", diensttyp(w));
        if (m.tonRahmenJePes)
            optionen.setzen("pes_payload_size", m.tonRahmenJePes * 144 * raten.audio / tonProbenrate);
        optionen.setzen("mpegts_pmt_start_pid", w.pmtPid);
        optionen.setzen("mpegts_service_id", w.dienst);
        {
            std::lock_guard<std::mutex> sperre(k.m_schutz);
            name = sdt::dvbText(k.m_name);
        }
        // The tables go on in the version the SDT had, so that a new piece
        // tells receivers nothing new where nothing is.
        eigeneVersion = name == muxName || muxName.isNull() ? eigeneVersion : sdtVersion;
        muxName = name;
        optionen.setzen("tables_version", eigeneVersion);
        if (diskontinuitaet)
            optionen.setzen("mpegts_flags", "+initial_discontinuity");
        if (av_dict_set(&mux->metadata, "service_name", name.constData(), 0) < 0
            || av_dict_set(&mux->metadata, "service_provider", sdt::dvbText(w.anbieter).constData(), 0) < 0)
            return keinSpeicher;
    }
    if (optionen.mangel)
        return keinSpeicher;
    const int r = avformat_write_header(mux.get(), &optionen.d);
    if (r < 0)
        return QStringLiteral("Der Multiplexer lässt sich nicht starten (%1).").arg(avText(r));
    kopfGeschrieben = true;
    return {};
}

void Lauf::muxSchliessen()
{
    if (kopfGeschrieben)
        av_write_trailer(mux.get());
    kopfGeschrieben = false;
    if (eigen) {
        avio_flush(eigen.get());
        // The tables that still wait.
        for (const QByteArray &p : pcrVorzug->rest())
            aussenden(p);
    }
    muxFreigeben();
}

void Lauf::muxFreigeben()
{
    mux.reset();
    rtmp.reset();
    videoStrom = tonStrom = nullptr;
}

QString Lauf::neuerAbschnitt(qint64 nummer)
{
    // What was due meanwhile is gone, and the stream goes on from now, its
    // clock's jump flagged; its continuity counters run on. The encoders
    // run on too: their time is counted from the piece's beginning.
    muxSchliessen();
    abschnittBild = nummer - erste;
    abschnittTon = tonProben;
    abschnittBytes = 0;
    neuerSchluessel = true;
    return muxOeffnen(true);
}

int Lauf::tsPakete(const char *daten, int laenge)
{
    // The multiplexer's packets on their way out: a renamed SDT in place of
    // its own once the call sign changed, the date and time in place of a
    // null packet when they are due, and the stream's own continuity
    // counters.
    rest.append(daten, laenge);
    qsizetype i = 0;
    for (; i + sdt::paketBytes <= rest.size(); i += sdt::paketBytes) {
        QByteArray paket = rest.mid(i, sdt::paketBytes);
        if (name != muxName)
            if (const auto neu = sdt::umbenennen(paket, name, sdtVersion))
                paket = *neu;
        const auto *b = reinterpret_cast<const unsigned char *>(paket.constData());
        if ((((b[1] & 0x1F) << 8) | b[2]) == 0x1FFF) {
            const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
            if (totDran || jetzt >= zeitFaelligMs) {
                const QDateTime utc = QDateTime::currentDateTimeUtc();
                paket = totDran ? tdt::totPaket(utc, QTimeZone::systemTimeZone()) : tdt::tdtPaket(utc);
                if (totDran)
                    zeitFaelligMs = jetzt + tdt::abstandMs;
                totDran = !totDran;
            }
        }
        weiterzaehlen(paket);
        for (const QByteArray &p : pcrVorzug->weiter(paket))
            if (const int fehler = aussenden(p))
                return fehler;
    }
    rest.remove(0, i);
    return laenge;
}

void Lauf::weiterzaehlen(QByteArray &paket)
{
    // A packet's counter: one on from the last of its PID when it carries a
    // payload, the same when it carries only an adaptation field.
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

int Lauf::aussenden(const QByteArray &paket)
{
    // One packet on its way: into the frame's bytes for a file or pipe, or
    // into the datagram being filled; 0, or libav's error that ends it.
    abschnittBytes += sdt::paketBytes;
    if (!netz) {
        stueck += paket;
        tsBytes += sdt::paketBytes;
        return 0;
    }
    // Counted as sent once its datagram went out.
    unterwegs += sdt::paketBytes;
    avio_write(netz.get(), reinterpret_cast<const unsigned char *>(paket.constData()), sdt::paketBytes);
    if (netz->error < 0) {
        // SRT's connection lost ends the stream. A UDP receiver that is not
        // there is no fault; anything else keeps the datagram on the
        // machine, and the operator is told.
        if (sendeweg::srtZiel(w.ziel))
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

void Lauf::stoeren(const QString &warum)
{
    // A send error is said as long as it came within the last moment.
    if (!warum.isEmpty())
        stoerungSeit.start();
    if (warum == stoerungText)
        return;
    stoerungText = warum;
    std::lock_guard<std::mutex> sperre(k.m_schutz);
    k.m_stoerung = warum;
}

QString Lauf::ausgeben()
{
    // The encoder waits for room rather than cut the stream.
    if (!datei || stueck.isEmpty())
        return {};
    if (datei->platz([this] { return k.ende(); }))
        datei->schreiben(stueck);
    stueck.clear();
    return datei->fehler();
}
