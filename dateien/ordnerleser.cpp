#include "ordnerleser.h"

#include "dateien/dateiliste.h"
#include "dateien/ordnerstand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>

namespace {
// A folder that changes all the time is read at most this often.
constexpr qint64 hoechstensJeMs = 1000;
} // namespace

// The state shared with the reading on its thread, which may outlive the reader.
struct Ordnerleser::Lauf
{
    QString ordner;
    Ordnerstand stand;
    bool laeuft = false;
    QElapsedTimer zuletzt;
};

Ordnerleser::Ordnerleser(QString muster, Auswahl auswahl, QObject *eltern)
    : QObject(eltern), m_muster(std::move(muster)), m_auswahl(std::move(auswahl)), m_lauf(std::make_shared<Lauf>())
{
}

Ordnerleser::~Ordnerleser() = default;

const Ordnerleser::Liste &Ordnerleser::dateien(const QString &ordner)
{
    const Ordnerstand jetzt = Ordnerstand::von(ordner);
    Lauf &l = *m_lauf;
    const bool gleich = ordner == l.ordner && l.stand.gilt(jetzt);
    const bool bald = l.zuletzt.isValid() && l.zuletzt.elapsed() < hoechstensJeMs && ordner == l.ordner;
    if (!gleich && !l.laeuft && !bald) {
        l.ordner = ordner;
        l.stand = jetzt;
        lesen(ordner);
    }
    return m_liste;
}

void Ordnerleser::lesen(const QString &ordner)
{
    m_lauf->laeuft = true;
    m_lauf->zuletzt.start();
    QPointer<Ordnerleser> selbst(this);
    QThreadPool::globalInstance()->start([selbst, lauf = m_lauf, ordner, muster = m_muster, auswahl = m_auswahl] {
        const Liste liste = auswahl(ordner, dateiliste::dateien(ordner, muster));
        // Back on the reader's own thread, if it is still there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [selbst, lauf, liste] {
                lauf->laeuft = false;
                if (!selbst || selbst->m_liste == liste)
                    return;
                selbst->m_liste = liste;
                emit selbst->neu();
            },
            Qt::QueuedConnection);
    });
}
