/*
 * Answers from the list in memory and renews it on the thread pool: dateien() compares the
 * folder's state and starts lesen() if needed, whose result comes back to the main thread and
 * replaces the list there.
 */
#include "ordnerleser.h"

#include "dateien/dateiliste.h"
#include "dateien/hintergrund.h"
#include "dateien/ordnerstand.h"

#include <QElapsedTimer>

namespace {
// A folder that changes all the time is read at most this often.
constexpr qint64 hoechstensJeMs = 1000;
} // namespace

// The folder last read, and whether a reading is on its way.
struct Ordnerleser::Lauf
{
    QString ordner;
    Ordnerstand stand;
    bool laeuft = false;
    QElapsedTimer zuletzt;
};

Ordnerleser::Ordnerleser(QString muster, Auswahl auswahl, QObject *eltern)
    : QObject(eltern), m_muster(std::move(muster)), m_auswahl(std::move(auswahl)), m_lauf(std::make_unique<Lauf>())
{
}

Ordnerleser::~Ordnerleser() = default;

const Ordnerleser::Liste &Ordnerleser::dateien(const QString &ordner)
{
    const Ordnerstand jetzt = Ordnerstand::von(ordner);
    Lauf &l = *m_lauf;
    const bool gleich = ordner == l.ordner && l.stand.gilt(jetzt);
    // The pause holds for the same folder only. A change 300 ms after a reading began is not lost:
    // the stored state stays old, so the first call after the full second reads again.
    const bool bald = l.zuletzt.isValid() && l.zuletzt.elapsed() < hoechstensJeMs && ordner == l.ordner;
    if (!gleich && !l.laeuft && !bald) {
        l.ordner = ordner;
        // The state from before the reading, so that a change during it still shows as one later.
        l.stand = jetzt;
        lesen(ordner);
    }
    return m_liste;
}

void Ordnerleser::lesen(const QString &ordner)
{
    m_lauf->laeuft = true;
    m_lauf->zuletzt.start();
    // The pool's thread works on copies, as this object may be gone before it finishes.
    hintergrund::ausfuehren(
        this, [ordner, muster = m_muster, auswahl = m_auswahl] { return auswahl(ordner, dateiliste::dateien(ordner, muster)); },
        [this](const Liste &liste) {
            // Cleared even when the list is the same; otherwise no further reading would ever
            // start.
            m_lauf->laeuft = false;
            if (m_liste == liste)
                return;
            m_liste = liste;
            emit neu();
        });
}
