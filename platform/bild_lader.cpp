/*
 * Loads and draws picture files on one background thread and announces a result through fertig,
 * but only for the latest request.
 */
#include "bild_lader.h"

BildLader::BildLader(QObject *eltern) : QObject(eltern)
{
    m_faden.setMaxThreadCount(1);
    m_faden.setObjectName(QStringLiteral("BildLader"));
}

BildLader::~BildLader()
{
    // Nothing may announce itself to a loader that is gone.
    m_faden.clear();
    m_faden.waitForDone();
}

void BildLader::laden(const QString &pfad, const QSize &groesse)
{
    const quint64 nr = ++m_auftrag;
    m_faden.clear();
    m_faden.start([this, nr, pfad, groesse] {
        const Ladeergebnis e = bilddatei_laden(pfad);
        const QImage gezeichnet = e.ok() ? e.bild.zeichnen(groesse) : QImage();
        QMetaObject::invokeMethod(
            this,
            [this, nr, pfad, e, gezeichnet] {
                // Runs in the loader's own thread, where laden and abbrechen also change
                // m_auftrag, so no lock is needed; a later call to either has raised the number
                // and this result is dropped.
                if (nr == m_auftrag)
                    emit fertig(pfad, e.bild, gezeichnet, e.fehler);
            },
            Qt::QueuedConnection);
    });
}

void BildLader::abbrechen()
{
    ++m_auftrag;
    m_faden.clear();
}
