#include "bildweg.h"

#include <QThreadPool>

#include <condition_variable>
#include <cstdio>
#include <optional>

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

Ladeergebnis ladenUndZeichnen(const QString &pfad, const QList<QSize> &groessen)
{
    Ladeergebnis e = bilddatei_laden(pfad);
    if (e.ok())
        for (const QSize &s : groessen)
            e.bild.gezeichnet(s);
    return e;
}

} // namespace

Bildweg::Bildweg(std::function<void(const QString &)> kasten, QObject *eltern, int wartezeitMs)
    : QObject(eltern), m_kasten(std::move(kasten)), m_faden(new QThreadPool),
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
        emit gewechselt(m_bild);
        return;
    }
    if (anlass == Anlass::Start) {
        m_start = std::make_shared<Startbild>();
        m_start->pfad = pfad;
        m_faden->start([start = m_start, groessen = m_groessen] {
            Ladeergebnis e = ladenUndZeichnen(start->pfad, groessen);
            const std::lock_guard<std::mutex> gesperrt(start->sperre);
            start->ergebnis = std::move(e);
            start->da.notify_all();
        });
        return;
    }
    const quint64 nr = m_auftrag;
    m_offen = true;
    m_faden->start([briefkasten = m_briefkasten, nr, pfad, anlass, groessen = m_groessen] {
        const Ladeergebnis e = ladenUndZeichnen(pfad, groessen);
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
    m_offen = false;
    m_faden->clear();
}

void Bildweg::ankommen(const QString &pfad, const Ladeergebnis &e, Anlass anlass)
{
    if (e.ok() || anlass != Anlass::Gewechselt) {
        // The picture, or at the start and the operator's choice none, with a note saying why.
        m_bild = e.bild;
        emit gewechselt(m_bild);
        if (!e.ok() && anlass != Anlass::Fern)
            m_kasten(e.fehler);
    } else {
        // The change goes on; one line names the file, nothing covers the picture.
        std::fprintf(stderr, "%s\n", qPrintable(QString(e.fehler).replace(u'\n', u' ')));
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
