#include "bild_lader.h"

#include <cstdio>

// What a job may still reach of its loader: nothing once the loader is gone.
struct BildLader::Briefkasten
{
    std::mutex sperre;
    BildLader *lader = nullptr;
};

BildLader::BildLader(QObject *eltern, int wartezeitMs)
    : QObject(eltern), m_faden(new QThreadPool), m_briefkasten(std::make_shared<Briefkasten>()),
      m_wartezeitMs(wartezeitMs)
{
    m_faden->setMaxThreadCount(1);
    m_faden->setObjectName(QStringLiteral("BildLader"));
    m_briefkasten->lader = this;
}

BildLader::~BildLader()
{
    {
        // Nothing may announce itself to a loader that is gone.
        const std::lock_guard<std::mutex> gesperrt(m_briefkasten->sperre);
        m_briefkasten->lader = nullptr;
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

void BildLader::laden(const QString &pfad, const QSize &groesse, int anlass, const QList<QSize> &weitere)
{
    const quint64 nr = ++m_auftrag;
    m_offen = true;
    m_faden->clear();
    m_faden->start([briefkasten = m_briefkasten, nr, pfad, groesse, anlass, weitere] {
        const Ladeergebnis e = bilddatei_laden(pfad);
        if (e.ok())
            for (const QSize &s : weitere)
                if (s != groesse)
                    e.bild.gezeichnet(s);
        const QImage gezeichnet = e.ok() ? e.bild.zeichnen(groesse) : QImage();
        const std::lock_guard<std::mutex> gesperrt(briefkasten->sperre);
        BildLader *lader = briefkasten->lader;
        if (!lader)
            return;
        QMetaObject::invokeMethod(
            lader,
            [lader, nr, pfad, e, gezeichnet, anlass] {
                if (nr != lader->m_auftrag)
                    return;
                lader->m_offen = false;
                emit lader->fertig(pfad, e.bild, gezeichnet, e.fehler, anlass);
            },
            Qt::QueuedConnection);
    });
}

void BildLader::abbrechen()
{
    ++m_auftrag;
    m_offen = false;
    m_faden->clear();
}
