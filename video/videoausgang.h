#pragma once
// Where the video stream goes: a file, a named pipe or standard output,
// written on a thread of its own so that a slow reader never holds up the
// program. At most a few frames wait; a frame that finds the queue full is
// dropped, so the stream keeps to real time. A reader that goes away or a
// full disk ends the stream: the writing stops and a German reason is kept.

#include "video/bildausgang.h"
#include "video/y4m.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class Videoausgang : public Bildausgang
{
public:
    // Checks that ziel ("-" for standard output) can take the stream; nothing
    // but a German reason when it cannot. Nothing is created or cut: that
    // happens when the stream starts. A named pipe is opened later, on the
    // writer's thread, once a reader is there.
    static std::optional<QString> pruefen(const QString &ziel);

    // Starts the writer; kopf is written first. fortsetzenAb: a file is not
    // begun anew but cut back to this many bytes (whole frames of an earlier
    // writer) and continued after them, without a second header. Each frame
    // goes out behind rahmenKopf ("FRAME" for y4m, nothing for bytes that
    // are a stream of their own); at most wartend wait.
    Videoausgang(const QString &ziel, const QByteArray &kopf, qint64 fortsetzenAb = -1,
                 const QByteArray &rahmenKopf = y4m::rahmenZeile, size_t wartend = maxWartend);
    ~Videoausgang() override;
    Videoausgang(const Videoausgang &) = delete;
    Videoausgang &operator=(const Videoausgang &) = delete;

    // Hands a frame over; false when it had to be dropped (the reader is behind).
    bool schreiben(const QByteArray &rahmen);
    // For a writer that must not drop (a transport stream is never cut
    // inside): waits until a frame finds room, the stream ended, or abbrechen
    // says so (asked every 100 ms). true when there is room.
    bool platz(const std::function<bool()> &abbrechen);
    // Whether its target is open: a named pipe only once a reader came.
    bool offen() const;
    bool bildSchreiben(const QByteArray &rahmen, qint64) override { return schreiben(rahmen); }

    // Why the stream ended; empty while it runs.
    QString fehler() const override;
    // Bytes of the header and of the frames written whole so far.
    qint64 ganzGeschrieben() const;
    qint64 fortsetzbarAb() const override { return ganzGeschrieben(); }

    static constexpr size_t maxWartend = 3;

private:
    void laufen(QString ziel, QByteArray kopf, qint64 fortsetzenAb);
    bool ende() const;
    bool alles(int fd, const char *daten, qsizetype laenge);

    const QByteArray m_rahmenKopf;
    const size_t m_maxWartend;

    mutable std::mutex m_schutz;
    std::condition_variable m_signal;
    std::condition_variable m_platz;
    std::deque<QByteArray> m_warteschlange;
    bool m_ende = false;
    bool m_offen = false;
    QString m_fehler;
    qint64 m_ganz = 0;
    std::thread m_faden;
};
