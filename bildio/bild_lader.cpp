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

void BildLader::laden(const QString &pfad, const QSize &groesse, int anlass)
{
    const quint64 nr = ++m_auftrag;
    m_offen = true;
    m_faden.clear();
    m_faden.start([this, nr, pfad, groesse, anlass] {
        const Ladeergebnis e = bilddatei_laden(pfad);
        const QImage gezeichnet = e.ok() ? e.bild.zeichnen(groesse) : QImage();
        QMetaObject::invokeMethod(
            this,
            [this, nr, pfad, e, gezeichnet, anlass] {
                if (nr != m_auftrag)
                    return;
                m_offen = false;
                emit fertig(pfad, e.bild, gezeichnet, e.fehler, anlass);
            },
            Qt::QueuedConnection);
    });
}

void BildLader::abbrechen()
{
    ++m_auftrag;
    m_offen = false;
    m_faden.clear();
}
