#pragma once
// Work beside the window's thread (a server that takes seconds to answer, a
// key that takes a fifth of a second to derive, a folder of thousands of
// files) whose result goes back to one object on the program's main thread,
// and only while that object lives: an answer for an object that is gone is
// dropped, never delivered into freed memory.
//
//   hintergrund::ausfuehren(this, [] { return arbeit(); },
//                           [this](const Ergebnis &e) { … });
//
// Where only the newest of several requests counts (a choice the operator
// made again meanwhile), Auftraege numbers them: the answer to one that a
// newer request overtook is dropped as well, so that it cannot undo the
// newer one when it happens to come later.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <utility>

namespace hintergrund {

// arbeit() on the thread pool; fertig(result) afterwards on the main
// thread, if empfaenger (an object of the main thread) is still there.
template <class Arbeit, class Fertig>
void ausfuehren(QObject *empfaenger, Arbeit arbeit, Fertig fertig)
{
    // Made here, on empfaenger's thread; the pool's thread only carries it
    // and never looks at what it points to.
    QPointer<QObject> ziel(empfaenger);
    QThreadPool::globalInstance()->start(
        [ziel = std::move(ziel), arbeit = std::move(arbeit), fertig = std::move(fertig)]() mutable {
            auto ergebnis = arbeit();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [ziel = std::move(ziel), fertig = std::move(fertig), ergebnis = std::move(ergebnis)]() mutable {
                    if (ziel)
                        fertig(ergebnis);
                },
                Qt::QueuedConnection);
        });
}

// Requests of which only the newest is answered.
class Auftraege
{
public:
    explicit Auftraege(QObject *empfaenger) : m_empfaenger(empfaenger) {}

    // As ausfuehren(), and fertig only while no newer request came and
    // vergessen() was not called since.
    template <class Arbeit, class Fertig>
    void neu(Arbeit arbeit, Fertig fertig)
    {
        const quint64 nummer = ++*m_nummer;
        ausfuehren(m_empfaenger, std::move(arbeit),
                   [stand = m_nummer, nummer, fertig = std::move(fertig)](const auto &ergebnis) mutable {
                       if (*stand == nummer)
                           fertig(ergebnis);
                   });
    }

    // No answer still on its way is delivered.
    void vergessen() { ++*m_nummer; }

private:
    QObject *m_empfaenger;
    // Shared with the answers on their way: read and written on the main thread alone.
    std::shared_ptr<quint64> m_nummer = std::make_shared<quint64>(0);
};

} // namespace hintergrund
