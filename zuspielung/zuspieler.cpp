// The live input's thread: it opens the source, decodes it, keeps its newest
// picture, and when the source fails or ends tries it again after a pause
// that grows to a minute (a run that lasted resets it).

#include "dekodierung.h"
#include "zuspielung/zuspieltafel.h"
#include "zuspielung/zuspielweg.h"

#include "video/kodierer_teile.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <limits>
#include <thread>

namespace {

using Uhr = std::chrono::steady_clock;

qint64 jetztMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now().time_since_epoch()).count();
}

// How long opening a source may take, and how long an open server's stream
// may send nothing before it counts as failed and is opened anew.
constexpr qint64 oeffnenMs = 10000;
constexpr qint64 stilleMs = 5000;
// A run this long makes the next failure's pause short again.
constexpr qint64 guterLaufMs = 30000;

class Lauf final : public Zuspieler
{
public:
    Lauf(const Zuspielangaben &angaben, const QList<QSize> &groessen, std::function<void()> neu)
        : m_angaben(angaben), m_groessen(groessen), m_neu(std::move(neu))
    {
        m_faden = std::thread([this] { laufen(); });
    }

    ~Lauf() override
    {
        {
            std::lock_guard<std::mutex> sperre(m_schutz);
            m_ende = true;
        }
        m_wecker.notify_all();
        m_faden.join();
    }

    std::optional<Zuspielbild> abholen() override
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        return std::exchange(m_bild, std::nullopt);
    }

    QByteArray abholenTon() override
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        return std::exchange(m_ton, QByteArray());
    }

    Zuspiellage lage() const override
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        return m_lage;
    }

    void setzeGroessen(const QList<QSize> &groessen) override
    {
        std::lock_guard<std::mutex> sperre(m_schutz);
        m_groessen = groessen;
    }

private:
    static int unterbrechen(void *selbst)
    {
        auto *l = static_cast<Lauf *>(selbst);
        if (l->m_ende)
            return 1;
        if (jetztMs() <= l->m_frist)
            return 0;
        l->m_verstummt = true;
        return 1;
    }

    void laufen()
    {
        kodierteile::libavProtokoll();
        avdevice_register_all();
        avformat_network_init();
        int versuch = 0;
        while (!m_ende) {
            const qint64 beginn = jetztMs();
            const QString grund = einLauf();
            if (m_ende)
                break;
            versuch = jetztMs() - beginn >= guterLaufMs ? 1 : versuch + 1;
            {
                std::unique_lock<std::mutex> sperre(m_schutz);
                m_lage.verbunden = false;
                m_lage.fehler = grund;
                ++m_lage.verluste;
            }
            m_neu();
            std::unique_lock<std::mutex> sperre(m_schutz);
            m_wecker.wait_for(sperre, std::chrono::milliseconds(zuspielweg::pauseMs(versuch)), [this] { return bool(m_ende); });
        }
    }

    // One opening of the source, until it fails or ends; why, in German.
    QString einLauf()
    {
        const zuspielweg::Geprueft g = zuspielweg::pruefen(m_angaben.adresse);
        if (!g.quelle)
            return g.fehler;
        const zuspielweg::Quelle &q = *g.quelle;
        avbesitz::Demux demux(avformat_alloc_context());
        if (!demux)
            return QStringLiteral("Kein Speicher für die Zuspielung.");
        demux->interrupt_callback = {&Lauf::unterbrechen, this};
        m_frist = jetztMs() + oeffnenMs;
        m_verstummt = false;
        dekodierung::Quelle quelle;
        if (QString f = quelle.oeffnen(std::move(demux), q.url.toUtf8(), q.format, q.protokolle, m_angaben.dienst);
            !f.isEmpty())
            return m_verstummt ? QStringLiteral("Von der Zuspielung kommt nichts (%1 s lang gewartet).").arg(oeffnenMs / 1000) : f;
        {
            std::lock_guard<std::mutex> sperre(m_schutz);
            m_lage.format = quelle.format();
        }
        // A file is played at its own pace, and from the start again at its
        // end; every other source sets the pace itself.
        const bool datei = q.art == zuspielweg::Art::Datei;
        qint64 takt = -1;     // when the pace's first picture was shown
        double taktAb = -1.0; // that picture's time
        // A server that stalls is opened anew; a datagram input, a device or
        // SRT only waits: closing it would miss the signal when it comes
        // back (the test card is on air meanwhile, the switch sees to that).
        const bool stummEndet = q.art == zuspielweg::Art::Server;
        while (!m_ende) {
            m_frist = stummEndet ? jetztMs() + stilleMs : std::numeric_limits<qint64>::max();
            QString fehler;
            const int r = quelle.schritt(
                [&](const AVFrame &f) {
                    if (datei) {
                        const double t = quelle.sekunden(f);
                        if (takt < 0 || t < taktAb) {
                            takt = jetztMs();
                            taktAb = t;
                        } else if (t >= 0) {
                            const qint64 faellig = takt + qint64((t - taktAb) * 1000.0);
                            std::unique_lock<std::mutex> sperre(m_schutz);
                            m_wecker.wait_for(sperre, std::chrono::milliseconds(std::clamp<qint64>(faellig - jetztMs(), 0, 1000)),
                                              [this] { return bool(m_ende); });
                        }
                    }
                    zeigen(quelle, f);
                },
                &fehler, [this](const float *proben, int anzahl) { hoeren(proben, anzahl); });
            if (r == AVERROR_EOF && datei) {
                if (!quelle.vonVorn())
                    return QStringLiteral("Die Datei der Zuspielung lässt sich nicht von vorn abspielen.");
                takt = -1;
                continue;
            }
            if (r == AVERROR_EOF)
                return QStringLiteral("Die Zuspielung ist zu Ende.");
            if (r < 0)
                return m_verstummt ? QStringLiteral("Von der Zuspielung kommt seit %1 s nichts mehr.").arg(stilleMs / 1000)
                                   : fehler;
        }
        return {};
    }

    // Sound nobody fetched for a second is dropped, oldest first.
    void hoeren(const float *proben, int anzahl)
    {
        constexpr qsizetype hoechstens = Bildausgang::tonProbenrate * qsizetype(sizeof(float));
        std::lock_guard<std::mutex> sperre(m_schutz);
        m_ton.append(reinterpret_cast<const char *>(proben), qsizetype(anzahl) * qsizetype(sizeof(float)));
        if (m_ton.size() > hoechstens)
            m_ton.remove(0, m_ton.size() - hoechstens);
    }

    void zeigen(dekodierung::Quelle &quelle, const AVFrame &f)
    {
        QList<QSize> groessen;
        {
            std::lock_guard<std::mutex> sperre(m_schutz);
            groessen = m_groessen;
        }
        std::optional<Zuspielbild> b = quelle.umrechnen(f, groessen);
        if (!b)
            return;
        {
            std::lock_guard<std::mutex> sperre(m_schutz);
            m_bild = std::move(b);
            m_lage.verbunden = true;
            m_lage.fehler.clear();
            ++m_lage.bilder;
        }
        m_neu();
    }

    const Zuspielangaben m_angaben;
    mutable std::mutex m_schutz;
    std::condition_variable m_wecker;
    QList<QSize> m_groessen;
    std::optional<Zuspielbild> m_bild;
    QByteArray m_ton;
    Zuspiellage m_lage;
    std::function<void()> m_neu;
    std::atomic<bool> m_ende{false};
    std::atomic<qint64> m_frist{0};
    // The source was cut off for sending nothing until m_frist.
    std::atomic<bool> m_verstummt{false};
    std::thread m_faden;
};

} // namespace

// The module's one entry: what the program calls through (zuspielmodul.cpp).
extern "C" Q_DECL_EXPORT const modul::Kopf *flimmrix_zuspieltafel()
{
    static const Zuspieltafel tafel{
        modul::kopf<Zuspieltafel>(sizeof(Zuspielangaben)),
        [](const Zuspielangaben &a, const QList<QSize> &g, std::function<void()> neu) -> Zuspieler * {
            return new Lauf(a, g, std::move(neu));
        },
    };
    return &tafel.kopf;
}
