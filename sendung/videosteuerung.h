#pragma once
// The video stream as the main window works it: started by the start (from
// the command line or the side file) and by "Sendeweg …", started again by
// "Video neu starten" or by itself, and its state in a few German words. A
// target chosen in "Sendeweg …" is checked beside the window's thread (a
// server may take seconds to answer); the stream that runs goes on until
// the new one can start, and keeps running when it cannot (the reason is
// said). Only the newest choice is started and kept in the side file: the
// check of an older one that answers later is dropped.

#include "dateien/hintergrund.h"
#include "einstellungen/seitendatei.h"
#include "video/sendeweg.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

class Hauptfenster;
class QAction;
class Sendebild;
class Sendung;

class Videosteuerung : public QObject
{
    Q_OBJECT
public:
    struct Teile
    {
        Hauptfenster &fenster;
        QAction *sendeweg; // "Sendeweg …"
        QAction *videoNeu; // "Video neu starten", enabled while a stream has ended
        // The air picture, made when first needed.
        std::function<Sendebild &()> sendebild;
        // A note that covers nothing (caption, stderr, the remote page).
        std::function<void(const QString &)> notiz;
        // The side file as read, and a change of it (kept only when the
        // operator made it).
        const seitendatei::Daten &seite;
        std::function<void(const std::function<void(seitendatei::Daten &)> &)> seiteAendern;
    };
    Videosteuerung(const Teile &teile, QObject *eltern);
    ~Videosteuerung() override;

    // The air picture as a video stream to weg, from now on.
    Sendung *starten(const sendeweg::Weg &weg);
    // "Sendeweg …" or the remote chose a stream (its options; none: no
    // stream). fertig hears, once the stream runs or cannot, nothing or why
    // not in German; without it the reason is said over the window.
    void uebernehmen(const QStringList &argumente, std::function<void(const QString &)> fertig = {});
    // "Video neu starten": an ended stream started again; a German reason
    // when it cannot be.
    QString neuStarten();
    // The stream's state in a few German words.
    QString zustand() const;
    // The frames' size while a stream runs.
    std::optional<QSize> groesse() const;
    // Whether a stream is there (running, or waiting to start again).
    bool an() const { return !m_sendung.isNull(); }
    // The schedule's "video=aus": the stream ends, and "video=an" starts it
    // again as it was (else the one the side file keeps); the side file is
    // not touched.
    void planSchalten(bool an);
    // The identification in the sound of the stream that runs, as its
    // options say: Morse, spoken (morsed when it cannot be, and said why)
    // or none.
    void kennungSenden(const QString &rufzeichen, const QString &qth);
    // Sound for the stream that runs (the live input's).
    void tonSchreiben(const QByteArray &proben);

private:
    // A newer choice or start: the check on its way is dropped.
    void ueberholen();

    Teile m_teile;
    QPointer<Sendung> m_sendung; // whoever ends the stream may delete it
    // The stream the schedule ended, to start again.
    std::optional<sendeweg::Weg> m_ruhend;
    hintergrund::Auftraege m_pruefungen{this};
    // Who waits for the answer to the check on its way.
    std::function<void(const QString &)> m_wartet;
};
