#include "bildweg.h"

#include "bildio/testkarte.h"

#include <QThreadPool>

#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <optional>
#include <utility>

// What a job may still reach of its pipeline: nothing once it is gone.
struct Bildweg::Briefkasten
{
    std::mutex sperre;
    Bildweg *weg = nullptr;

    // was runs on the pipeline's thread, if the pipeline is still there.
    template <class Was> void melden(Was was)
    {
        const std::lock_guard<std::mutex> gesperrt(sperre);
        if (Bildweg *w = weg)
            QMetaObject::invokeMethod(w, [w, was] { was(*w); }, Qt::QueuedConnection);
    }
};

// The start's picture, handed from the pipeline's thread to the start that waits for it.
struct Bildweg::Startbild
{
    QString pfad;
    std::mutex sperre;
    std::condition_variable da;
    std::optional<Ladeergebnis> ergebnis;
};

namespace {

// The test card's size: a full HD frame, stretched like any picture.
constexpr int testkarteBreite = 1920;
constexpr int testkarteHoehe = 1080;

// How a picture is read and drawn: the further formats or not, fitted or
// stretched, at these sizes of the box.
struct Auftrag
{
    QList<QSize> groessen;
    QSize hoechstens;
    bool weitereFormate = false;
    bool einpassen = false;
};

// The picture, drawn at every size asked for. At a start, a picture that
// cannot be shown brings the test card along, for when nothing is on air yet.
Ladeart ladeartFuer(const Auftrag &a)
{
    Ladeart art;
    art.weitereFormate = a.weitereFormate;
    for (const QSize &s : a.groessen)
        art.ziel = art.ziel.expandedTo(s);
    if (a.groessen.isEmpty())
        art.ziel = a.hoechstens;
    return art;
}

Ladeergebnis ladenUndZeichnen(const QString &pfad, const Auftrag &a, bool mitTestkarte = false)
{
    Ladeergebnis e = bilddatei_laden(pfad, ladeartFuer(a));
    if (!e.ok() && mitTestkarte)
        e.bild = Bild::ausRaster(testkarte(testkarteBreite, testkarteHoehe), Bild::Art::Bitmap);
    if (!e.bild.leer())
        for (const QSize &s : a.groessen)
            e.bild.gezeichnet(a.einpassen ? einpassen(QRect(QPoint(), s), e.bild.groesse()).size() : s);
    // A large picture's buffers are freed on this thread by now; without
    // this the allocator would keep tens of megabytes of them for the next.
    malloc_trim(0);
    return e;
}

} // namespace

Ladeart Bildweg::ladeart() const
{
    return ladeartFuer({m_groessen, m_hoechstens, m_weitereFormate, m_einpassen});
}

Bildweg::Bildweg(QObject *eltern, int wartezeitMs)
    : QObject(eltern), m_faden(new QThreadPool),
      m_briefkasten(std::make_shared<Briefkasten>()), m_wartezeitMs(wartezeitMs)
{
    m_faden->setMaxThreadCount(1);
    m_faden->setObjectName(QStringLiteral("Bildweg"));
    m_briefkasten->weg = this;
}

Bildweg::~Bildweg()
{
    {
        // Nothing may announce itself to a pipeline that is gone.
        const std::lock_guard<std::mutex> gesperrt(m_briefkasten->sperre);
        m_briefkasten->weg = nullptr;
    }
    m_faden->clear();
    if (m_faden->waitForDone(m_wartezeitMs)) {
        delete m_faden;
        return;
    }
    // A picture that does not come (a file on a share that hangs) must not
    // hold up the end: its thread is left to the end of the process.
    std::fprintf(stderr, "flimmrix: Ein Bild wird nach %d ms noch geladen; das Programm endet ohne es.\n",
                 m_wartezeitMs);
}

void Bildweg::anfordern(const QString &pfad, Anlass anlass)
{
    abbrechen();
    if (pfad.isEmpty()) {
        m_bild = Bild();
        m_pfad.clear();
        emit gewechselt(m_bild);
        return;
    }
    if (anlass == Anlass::Start) {
        m_start = std::make_shared<Startbild>();
        m_start->pfad = pfad;
        m_faden->start([start = m_start, auftrag = Auftrag{m_groessen, m_hoechstens, m_weitereFormate, m_einpassen}] {
            Ladeergebnis e = ladenUndZeichnen(start->pfad, auftrag, true);
            const std::lock_guard<std::mutex> gesperrt(start->sperre);
            start->ergebnis = std::move(e);
            start->da.notify_all();
        });
        return;
    }
    const quint64 nr = m_auftrag;
    m_offen = true;
    m_offenerPfad = pfad;
    m_offenerAnlass = anlass;
    m_faden->start([briefkasten = m_briefkasten, nr, pfad, anlass,
                    auftrag = Auftrag{m_groessen, m_hoechstens, m_weitereFormate, m_einpassen}] {
        const Ladeergebnis e = ladenUndZeichnen(pfad, auftrag);
        briefkasten->melden([nr, pfad, e, anlass](Bildweg &weg) {
            if (nr != weg.m_auftrag)
                return;
            weg.m_offen = false;
            weg.ankommen(pfad, e, anlass);
        });
    });
}

void Bildweg::starten()
{
    if (!m_start)
        return;
    const std::shared_ptr<Startbild> start = std::move(m_start);
    std::unique_lock<std::mutex> gesperrt(start->sperre);
    start->da.wait(gesperrt, [&] { return start->ergebnis.has_value(); });
    const Ladeergebnis e = std::move(*start->ergebnis);
    gesperrt.unlock();
    ankommen(start->pfad, e, Anlass::Start);
}

void Bildweg::abbrechen()
{
    // A start's picture not yet waited for is not shown either.
    m_start.reset();
    ++m_auftrag;
    const bool warOffen = std::exchange(m_offen, false);
    m_faden->clear();
    if (warOffen)
        emit verworfen(m_offenerPfad, m_offenerAnlass);
}

void Bildweg::ankommen(const QString &pfad, const Ladeergebnis &e, Anlass anlass)
{
    // Only a picture loaded whole replaces the one on air. At a start with
    // nothing on air, the test card takes its place.
    const bool ersatz = !e.ok() && anlass == Anlass::Start && m_bild.leer() && !e.bild.leer();
    if (e.ok() || ersatz) {
        m_bild = e.bild;
        m_pfad = e.ok() ? pfad : QString();
        emit gewechselt(m_bild);
    }
    emit erledigt(pfad, e.fehler, anlass);
}

void Bildweg::nachzeichnen(const QSize &groesse)
{
    if (m_bild.leer() || m_nachzuzeichnen.contains(groesse))
        return;
    m_nachzuzeichnen << groesse;
    // Not through the queue of requests: a size for the picture shown never
    // drops a picture on its way.
    QThreadPool::globalInstance()->start([briefkasten = m_briefkasten, bild = m_bild, groesse] {
        bild.gezeichnet(groesse);
        briefkasten->melden([groesse](Bildweg &weg) {
            weg.m_nachzuzeichnen.removeAll(groesse);
            emit weg.nachgezeichnet();
        });
    });
}
